/*
 * Small desk rules: rounding exercise times to whole seconds, the time limits of lessons, tests,
 * reviews and games, and the string keys of phase notices.
 */
#include "session/deskrules.h"

#include "platform/codes.h"

namespace kf::desk {

uint32_t RoundExerciseTime(uint32_t elapsedMs)
{
    uint64_t t = elapsedMs;
    // Milliseconds above 500 round up: 1500 stays 1000, 1501 becomes 2000.
    if (t % 1000 > 500)
        t += 500;
    t -= t % 1000;
    // The result is capped at the largest whole-second value a uint32_t holds.
    return static_cast<uint32_t>(std::min<uint64_t>(t, UINT32_MAX / 1000 * 1000));
}

uint32_t LessonLimitSeconds(uint32_t trainTimeMinutes)
{
    // Zero minutes means the 3-minute default; tests default to 12, while games have no default,
    // so 0 gives 0.
    return (trainTimeMinutes == 0 ? 3 : trainTimeMinutes) * 60;
}

uint32_t TestLimitSeconds(uint32_t testTimeMinutes)
{
    return (testTimeMinutes == 0 ? 12 : testTimeMinutes) * 60;
}

uint32_t ReviewLimitSeconds(uint32_t durationMinutes)
{
    return (durationMinutes == 0 ? 3 : durationMinutes) * 60;
}

uint32_t GameLimitSeconds(uint32_t gameTimingMinutes)
{
    return gameTimingMinutes * 60;
}

std::array<std::u16string, 3> PhaseNoticeKeys(int phase)
{
    static constexpr const char16_t* kStems[kPhaseCount] = {
        u"IDS_PRE_TRAIN_BASIC", u"IDS_PRE_TRAIN_BASICS", u"IDS_PRE_TRAIN_WORD",
        u"IDS_PRE_TRAIN_LOCA",  u"IDS_PRE_TRAIN_WORDS",  u"IDS_PRE_TRAIN_SENTENCE",
    };
    // An out-of-range phase uses the first stem; phase 2 gives IDS_PRE_TRAIN_WORD_T, _D and _F.
    const std::u16string stem = kStems[(phase >= 0 && phase < kPhaseCount) ? phase : 0];
    return {stem + u"_T", stem + u"_D", stem + u"_F"};
}

void SplitPrenotice(std::u16string_view message, std::u16string& title, std::u16string& description)
{
    // Text before "/d" is the title and after it the description; without the marker the whole
    // message becomes the description.
    const size_t cut = message.find(u"/d");
    if (cut == std::u16string_view::npos) {
        title.clear();
        description.assign(message);
        return;
    }
    title.assign(message.substr(0, cut));
    description.assign(message.substr(cut + 2));
}

} // namespace kf::desk
