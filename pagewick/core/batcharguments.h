#pragma once

#include "core/conversionoptions.h"

#include <string>
#include <vector>

namespace pw {

/// The usage text of the batch mode, in the language of the interface.
const char* BatchUsage();

/// What `pagewick --batch` was asked to do.
struct BatchArguments
{
    bool help = false;
    std::string outputFolder;
    /// How many conversions run at once; 0 means one per processor.
    int jobs = 0;
    ConversionOptions options;
    std::vector<std::string> paths;
};

/// Reads the batch mode's arguments (those after "--batch"):
///   --output DIR  [--first N] [--last N|ALL] [--no-page-breaks] [--password PW] [--jobs N] PATH...
/// "--" ends the options; "--help" asks for the usage. Page numbers are digits only and go up
/// to 2147483647 (the converter's own limit). Returns
/// false with `error` set, in the language of the interface, when the arguments are wrong.
bool ParseBatchArguments(const std::vector<std::string>& arguments, BatchArguments& parsed,
                         std::string& error);

} // namespace pw
