#pragma once

#include "core/conversionoptions.h"

#include <string>

// The converter's command line for one file:
//
//   PROGRAM/data/pdftotext "INPUT" - -f FIRST [-l LAST] [-opw PASSWORD -upw PASSWORD] [-nopgbrk]
//
// The text goes to the converter's standard output ("-"), not to the text file: the run
// writes the file OUTPUT/BASE.txt itself (`OutputPathFor`), so that it sees every write that
// fails and never writes through a link planted at that name.
//
// with one space after every part (the line ends in one). "-f" is always present, FIRST as it
// stands; "-l" only when LAST is not "ALL PAGES"; the password only when it is not blank, as
// both owner and user password so that either opens the document;
// "-nopgbrk" only when page breaks are "NO". The options follow the two file names; no
// encoding, layout or end-of-line option is passed.
//
// Two things keep the line safe, and leave it unchanged for ordinary names. A path that holds a
// double quote or ends in a backslash is escaped inside its quotes so that it splits back to
// exactly itself, and a relative path that starts with "-" gets "./" in front so that it can
// never be read as an option. A password that holds blanks or quotes is quoted as one argument;
// without quotes it would fall apart into pieces and the right password would be refused.

namespace pw {

/// Where the converter lives: `programFolder` followed by "/data/pdftotext".
std::string ConverterPath(const std::string& programFolder);

/// `folder` with one trailing "/" (added when missing).
std::string WithTrailingSlash(const std::string& folder);

/// The text file the converter writes for `input`: the output folder with its trailing "/",
/// the base name of `input`, and ".txt".
std::string OutputPathFor(const std::string& input, const std::string& outputFolder);

/// True when `password` holds something besides spaces and tabs, that is when "-opw" is passed.
bool HasPassword(const std::string& password);

/// The text-file argument that sends the text to the converter's standard output.
inline constexpr const char* kTextToStandardOutput = "-";

/// The command line that converts `input` with `options`: the converter's path, one space,
/// and `BuildArgumentLine`. The runner is told the converter's path as well, so that blanks
/// in the program folder cannot split it.
std::string BuildCommandLine(const std::string& programFolder, const std::string& input,
                             const ConversionOptions& options);

/// The part of the command line after the converter's path.
std::string BuildArgumentLine(const std::string& input, const ConversionOptions& options);

} // namespace pw
