#pragma once

// The practice-insight file of an account: "Account\NAME.insight" beside "NAME.dat". Only the
// program holding the account's user file (and with it the account lock) writes it, always
// whole: the new image replaces the old one atomically, so a crash leaves one or the other.
// A file that cannot be decoded is set aside as "NAME.insight.bad" (replacing an older one)
// and the insight starts again empty: the user loses the old counts, never a login.

#include "users/practiceinsight.h"

#include <string>
#include <string_view>

namespace kf {

// The insight file of a user file: the same name with ".insight" for its extension.
std::u16string InsightPathFor(std::u16string_view userFile);
// Where a damaged insight file is set aside.
std::u16string InsightSetAsidePathFor(std::u16string_view insightFile);

enum class InsightLoad {
    kLoaded,  // read and decoded
    kMissing, // no file yet: an empty insight
    kDamaged, // the file is not a valid insight image (reason given); out is empty
    kFailed,  // the file exists but cannot be read (last error set); out is empty
};

// Reads an insight file without changing anything on disk.
InsightLoad ReadInsightFile(std::u16string_view path, PracticeInsight& out, std::string& reason);

// Writes the image whole and replaces the file atomically; false with the last error set.
bool WriteInsightFile(std::u16string_view path, const PracticeInsight& insight);

// Moves a damaged file out of the way; false with the last error set.
bool SetInsightFileAside(std::u16string_view path);

} // namespace kf
