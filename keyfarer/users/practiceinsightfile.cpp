/*
 * Finds, reads, writes and sets aside the practice-insight file that sits beside a user file.
 * ReadInsightFile empties the caller's PracticeInsight first, then sorts the result into missing,
 * damaged (with a reason), failed or loaded. Only a fully decoded image replaces that empty
 * object.
 */
#include "users/practiceinsightfile.h"

#include "platform/lasterror.h"
#include "platform/path.h"

namespace kf {

std::u16string InsightPathFor(std::u16string_view userFile)
{
    const std::u16string_view name = FileNamePart(userFile);
    const size_t dot = name.rfind(u'.');
    // Only the extension of the file-name part is cut, so a dot in a folder name is ignored. For
    // example, "Account\NAME.dat" has the name "NAME.dat" with its dot at 4, so the cut drops 8 -
    // 4 = 4 characters. With no dot, the whole path is kept.
    const size_t cut = dot == std::u16string_view::npos ? userFile.size()
                                                        : userFile.size() - (name.size() - dot);
    return std::u16string(userFile.substr(0, cut)) + u".insight";
}

std::u16string InsightSetAsidePathFor(std::u16string_view insightFile)
{
    return std::u16string(insightFile) + u".bad";
}

InsightLoad ReadInsightFile(std::u16string_view path, PracticeInsight& out, std::string& reason)
{
    // Reset first, so every return other than kLoaded leaves out empty.
    out = PracticeInsight();
    if (!FileExists(path)) {
        if (PathExists(path)) {
            reason = "not a file";
            return InsightLoad::kDamaged;
        }
        return InsightLoad::kMissing;
    }
    Bytes bytes;
    // One byte more than the largest image tells an oversized file from a whole one.
    if (!ReadWholeFile(path, bytes, PracticeInsight::kMaxFileSize + 1)) {
        // With this size limit, NotEnoughMemory is taken as a file too large to be an insight
        // image, so it counts as damaged rather than unreadable.
        if (GetLastError() == err::NotEnoughMemory) {
            reason = "the file is larger than any practice-insight file";
            return InsightLoad::kDamaged;
        }
        return InsightLoad::kFailed;
    }
    // Decoding into a separate object means a half-read image never reaches out.
    PracticeInsight decoded;
    if (!decoded.Decode(bytes, reason))
        return InsightLoad::kDamaged;
    out = std::move(decoded);
    return InsightLoad::kLoaded;
}

bool WriteInsightFile(std::u16string_view path, const PracticeInsight& insight)
{
    const Bytes image = insight.Encode();
    return WriteFileAtomic(path, image);
}

bool SetInsightFileAside(std::u16string_view path)
{
    return MoveFileTo(path, InsightSetAsidePathFor(path));
}

} // namespace kf
