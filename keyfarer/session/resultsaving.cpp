/*
 * Completes and stores a finished exercise through a ResultStore. The record is appended first,
 * then the profile's time totals and key-delay table are updated and saved, and then the practice
 * insight is added. PumpResultStore forwards each request to the supplier.
 */
#include "session/resultsaving.h"

#include "platform/lasterror.h"
#include "platform/codes.h"
#include "users/pump_typingdata.h"

#include <algorithm>
#include <limits>

namespace kf {

uint32_t RoundExerciseTime(uint32_t elapsedMs)
{
    uint64_t t = elapsedMs;
    // The arithmetic is done in 64 bits so that adding 500 cannot wrap; the clamp keeps the
    // largest whole second a uint32_t holds, 4294967000.
    if (t % 1000 > 500)
        t += 500;
    t -= t % 1000;
    return static_cast<uint32_t>(
        std::min<uint64_t>(t, std::numeric_limits<uint32_t>::max() / 1000 * 1000));
}

void CompleteResultRecord(CResultRecord& record, const ExerciseEnd& end)
{
    record.SetEndReason(static_cast<uint8_t>(end.abortType));
    record.SetTypingTime(RoundExerciseTime(end.elapsedMs));
    record.SetCharsTyped(end.totalHits);
    record.SetCharsCorrect(end.freeTyping ? end.totalHits : end.correctHits);
}

bool IsWriteDenied(uint32_t platformError)
{
    return platformError == err::AccessDenied || platformError == err::WriteProtect ||
           platformError == err::FileReadOnly;
}

namespace {

uint32_t AddSaturating(uint32_t total, uint32_t add)
{
    // Summing in 64 bits and clamping holds a long total at 4294967295 instead of wrapping it.
    const uint64_t sum = uint64_t{total} + add;
    return static_cast<uint32_t>(std::min<uint64_t>(sum, std::numeric_limits<uint32_t>::max()));
}

SaveOutcome Failed(SaveOutcome::Status status)
{
    SaveOutcome out;
    out.status = status;
    out.error = GetLastError();
    out.denied = IsWriteDenied(out.error);
    // Set because a failing request has already told the user.
    out.reported = true;
    return out;
}

} // namespace

void PumpResultStore::SetErrorKey(std::u16string_view key)
{
    m_pump.SetErrorKey(key);
}

bool PumpResultStore::SaveProfile(const CUserProfile& profile)
{
    return m_pump.SaveProfile(profile);
}

bool PumpResultStore::AppendResult(const CResultRecord& record, const KeyDelayBlock& block)
{
    return m_pump.AppendResult(record, block.bytes());
}

bool PumpResultStore::AddPracticeInsight(const InsightSample& sample)
{
    return m_pump.AddPracticeInsight(sample);
}

bool PumpResultStore::WriteDenied() const
{
    const CUserData& file = m_pump.Store().UserFile();
    // A file that is not open does not count as denied.
    return file.IsOpen() && file.IsReadOnly();
}

SaveOutcome SaveExerciseResult(ResultStore& store, CUserProfile& profile, CResultRecord& record,
                               const KeyDelayBlock& keyDelays, int deskMode,
                               const InsightSample& insight)
{
    if (record.CharsTyped() == 0)
        return {};
    // A read-only file is refused before any request, with AccessDenied and reported left false,
    // so the caller shows the denied message.
    if (store.WriteDenied()) {
        SaveOutcome out;
        out.status = SaveOutcome::Status::ResultFailed;
        out.error = err::AccessDenied;
        out.denied = true;
        SetLastError(out.error);
        return out;
    }

    // The desk mode goes into a copy, and record takes it over only after a successful append.
    CResultRecord stored = record;
    stored.SetDeskMode(static_cast<uint8_t>(deskMode));
    store.SetErrorKey(u"IDS_ERR_SAVEACTION");
    if (!store.AppendResult(stored, keyDelays))
        return Failed(SaveOutcome::Status::ResultFailed);
    record = stored;

    if (deskMode == desk_mode::kTest)
        profile.SetTestTypingTime(AddSaturating(profile.TestTypingTime(), record.TypingTime()));
    else
        profile.SetOtherTypingTime(AddSaturating(profile.OtherTypingTime(), record.TypingTime()));
    // The block's kSize entries overwrite the start of the profile's table.
    std::copy(keyDelays.data(), keyDelays.data() + KeyDelayBlock::kSize,
              profile.KeyDelayTable().begin());

    store.SetErrorKey(u"IDS_ERR_SAVEACTION");
    SaveOutcome out;
    if (!store.SaveProfile(profile))
        out = Failed(SaveOutcome::Status::ProfileFailed);
    else
        out.status = SaveOutcome::Status::Saved;

    // The insight is added whatever the profile save returned; its failure only sets
    // insightFailed.
    if (!insight.Empty()) {
        store.SetErrorKey(u"IDS_ERR_SAVEINSIGHT");
        out.insightFailed = !store.AddPracticeInsight(insight);
    }
    return out;
}

} // namespace kf
