// What the judging teaches beyond the delay per character: confusions and pair delays, with
// the engine judging the keys and the desk's statistics recording them, as on the desk.
#include "session/practicerecorder.h"

#include "platform/clock.h"
#include "platform/codes.h"
#include "session/paradigmpump.h"
#include "session/typingstatistics.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kf {

// Printing a confusion as {expected,struck,count} lets gtest show readable values when two vectors
// differ; defining it in kf lets argument-dependent lookup find it.
inline std::ostream& operator<<(std::ostream& os, const InsightSample::Confusion& c)
{
    return os << "{" << int(c.expected) << "," << int(c.struck) << "," << c.count << "}";
}
// Pairs print in field order first, second, count, total milliseconds, the same order the case
// table uses.
inline std::ostream& operator<<(std::ostream& os, const InsightSample::Pair& p)
{
    return os << "{" << int(p.first) << "," << int(p.second) << "," << p.count << "," << p.totalMs << "}";
}

namespace {

// One keystroke of a script: after ms milliseconds, the key; '|' is a gap the desk reports
// (a page turn, a phase notice), '\b' a backspace.
struct Key
{
    // Milliseconds added to the fake clock before this key, so each entry is the gap since the
    // previous one rather than an absolute time.
    uint32_t ms;
    char16_t ch;
};

// One scripted run: allowErrorKey goes both to the pump and to the recorder, and mode is the desk
// mode passed with each keystroke.
struct Case
{
    const char* name;
    std::u16string sample;
    bool allowErrorKey;
    int mode;
    std::vector<Key> keys;
    std::vector<InsightSample::Confusion> confusions;
    // first, second, count, total ms
    std::vector<InsightSample::Pair> pairs;
};

// The fake tick source returns the local now by reference, so advancing now is the only thing that
// moves time. Each key is judged by the pump first, because the expected character it reports is
// what RecordKeyDelay compares against the struck key. A '|' skips judging and only calls
// BreakPairs.
InsightSample RunCase(const Case& c)
{
    uint32_t now = 1000;
    SetTickSourceForTesting([&now] { return now; });
    CParadigmPump pump;
    pump.SetAllowErrorKey(c.allowErrorKey);
    pump.InstallText(c.sample, kind::kLesson, 0);
    TypingStatistics stats;
    stats.PrepareExercise(pump.Sample(), false);
    for (const Key& k : c.keys) {
        now += k.ms;
        if (k.ch == u'|') {
            stats.BreakPairs();
            continue;
        }
        // JudgeKey fills all three outputs; only expected feeds the recording.
        char16_t expected = 0;
        uint32_t position = 0;
        bool error = false;
        pump.JudgeKey(k.ch, expected, position, error);
        stats.RecordKeyDelay(k.ch, expected, c.mode, c.allowErrorKey);
    }
    // Clearing the tick source before returning drops the closure, which refers to a local that is
    // about to go out of scope.
    SetTickSourceForTesting({});
    return stats.Practice().Sample();
}

TEST(PracticeRecorder, CountingRules)
{
    const int lesson = desk_mode::kLesson;
    // In the first case, a, then b after 100, a after 200 and b after 300 give a-b twice (100 +
    // 300 = 400) and b-a once (200). In the pause case a-b takes 3001 and is dropped, while b-c
    // takes exactly 3000 and is kept, so the limit is inclusive.
    const std::vector<Case> cases = {
        {"every pair of correct characters is timed; the first key only starts",
         u"abab", true, lesson, {{0, 'a'}, {100, 'b'}, {200, 'a'}, {300, 'b'}},
         {},
         {{'a', 'b', 2, 400}, {'b', 'a', 1, 200}}},
        {"a wrong key is a confusion and no pair on either side",
         u"abc", true, lesson, {{0, 'a'}, {100, 'x'}, {100, 'c'}},
         {{'b', 'x', 1}},
         {}},
        {"a wrong key repeated at new places counts each time",
         u"tttt", true, lesson, {{0, 'r'}, {100, 'r'}, {100, 't'}, {100, 't'}},
         {{'t', 'r', 2}},
         {{'t', 't', 1, 100}}},
        {"error key off: a refused key repeated at one place is one confusion",
         u"at", false, lesson, {{0, 'a'}, {100, 'r'}, {100, 'r'}, {100, 'e'}, {100, 'r'}, {100, 't'}},
         {{'t', 'e', 1}, {'t', 'r', 1}},
         {}},
        {"error key off: the same wrong key at the next place counts again",
         u"tt", false, lesson, {{0, 'r'}, {100, 't'}, {100, 'r'}, {100, 't'}},
         {{'t', 'r', 2}},
         {}},
        {"backspace: no confusion, and the retyped key starts no pair",
         u"abc", true, lesson, {{0, 'a'}, {100, 'x'}, {100, '\b'}, {100, 'b'}, {100, 'c'}},
         {{'b', 'x', 1}},
         {{'b', 'c', 1, 100}}},
        {"a page turn or a phase notice is a gap, not a pair delay",
         u"abcd", true, lesson, {{0, 'a'}, {100, 'b'}, {0, '|'}, {4000, 'c'}, {150, 'd'}},
         {},
         {{'a', 'b', 1, 100}, {'c', 'd', 1, 150}}},
        {"a pause longer than three seconds is no pair delay",
         u"abc", true, lesson, {{0, 'a'}, {3001, 'b'}, {3000, 'c'}},
         {},
         {{'b', 'c', 1, 3000}}},
        {"games teach nothing here",
         u"abc", true, desk_mode::kGame, {{0, 'a'}, {100, 'x'}, {100, 'c'}},
         {},
         {}},
        {"halves of a pair are neither confusions nor pairs",
         u"a\U0001F600b", true, lesson,
         {{0, 'a'}, {100, 0xD83D}, {100, 0xDE00}, {100, 'b'}, {0, '\b'}},
         {},
         {}},
    };
    for (const Case& c : cases) {
        // Tags every failure inside the loop with the case name, since all cases share one test.
        SCOPED_TRACE(c.name);
        const InsightSample s = RunCase(c);
        EXPECT_EQ(s.confusions, c.confusions);
        EXPECT_EQ(s.pairs, c.pairs);
    }
}

TEST(PracticeRecorder, QuestionAndNewExerciseBreakTheChain)
{
    uint32_t now = 1000;
    SetTickSourceForTesting([&now] { return now; });
    TypingStatistics stats;
    stats.PrepareExercise(u"abc", false);
    stats.RecordKeyDelay(u'a', u'a', desk_mode::kTest, true);
    now += 100;
    // With the last keystroke shifted by 5000 ms, the 100 ms a-b gap must not produce a pair.
    stats.ShiftLastKeystroke(5000); // the abort question was open
    stats.RecordKeyDelay(u'b', u'b', desk_mode::kTest, true);
    now += 120;
    // x struck where c was expected is a confusion, and it also keeps b-c from becoming a pair.
    stats.RecordKeyDelay(u'x', u'c', desk_mode::kTest, true);
    const InsightSample s = stats.Practice().Sample();
    EXPECT_TRUE(s.pairs.empty());
    ASSERT_EQ(s.confusions.size(), 1u);
    InsightSample::Confusion worst;
    // WorstConfusion reports through its return value whether any confusion exists and fills the
    // out-parameter only then.
    ASSERT_TRUE(stats.Practice().WorstConfusion(worst));
    EXPECT_EQ(worst.expected, u'c');
    EXPECT_EQ(worst.struck, u'x');

    // Preparing a new exercise empties the practice sample, so WorstConfusion then returns false.
    stats.PrepareExercise(u"abc", false);
    EXPECT_TRUE(stats.Practice().Sample().Empty());
    EXPECT_FALSE(stats.Practice().WorstConfusion(worst));
    SetTickSourceForTesting({});
}

} // namespace
} // namespace kf
