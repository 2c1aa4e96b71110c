// The practice insight beside the user file held open (see practiceinsightfile.h).
#include "localuserstore.h"

#include "platform/lasterror.h"

namespace kf {

// With no user file open this answers an empty path, so callers can test InsightPath().empty()
// instead of asking HasOpenUserFile first.
std::u16string LocalUserStore::InsightPath() const
{
    return m_file.IsOpen() ? InsightPathFor(m_file.Path()) : std::u16string();
}

bool LocalUserStore::LoadPracticeInsight(PracticeInsight& out, InsightLoad& how,
                                         std::string& reason)
{
    // Cleared first so that reason only ever holds what this read reported.
    reason.clear();
    if (!m_file.IsOpen()) {
        SetLastError(err::InvalidHandle);
        return false;
    }
    const std::u16string path = InsightPath();
    how = ReadInsightFile(path, out, reason);
    if (how == InsightLoad::kFailed)
        return false;
    // Only the holder of the account moves a file of the account.
    if (how == InsightLoad::kDamaged && (!StillOwner() || !SetInsightFileAside(path)))
        return false;
    // A damaged file that was set aside still answers true with Success; how and reason carry the
    // damage.
    SetLastError(err::Success);
    return true;
}

bool LocalUserStore::AddPracticeInsight(const InsightSample& sample, int64_t now, InsightLoad& how,
                                        std::string& reason)
{
    PracticeInsight insight;
    if (!LoadPracticeInsight(insight, how, reason))
        return false;
    if (m_file.IsReadOnly()) {
        SetLastError(err::AccessDenied);
        return false;
    }
    // Ownership is checked again just before writing, because another computer may have taken the
    // lock over since the read.
    if (!StillOwner())
        return false;
    // The file is written back whole, so the load above is what lets samples build up.
    insight.Add(sample, now);
    return WriteInsightFile(InsightPath(), insight);
}

} // namespace kf
