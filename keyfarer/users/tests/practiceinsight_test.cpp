// The practice insight: its counts and fading, its file image, and the file beside the user
// file (a damaged one set aside and rebuilt, one writer, a new account without the old one's).
#include "users/practiceinsight.h"

#include "kf_testpaths.h"

#include "platform/lasterror.h"
#include "platform/path.h"
#include "platform/utf.h"
#include "testsupport/resultfiles.h"
#include "testsupport/tempdir.h"
#include "users/localuserstore.h"
#include "users/practiceinsightfile.h"
#include "users/pump_typingdata.h"

#include <gtest/gtest.h>

namespace kf {
namespace {

// Seconds per day and a fixed start time; every Add and FadeTo gets its own time stamp built from
// these.
constexpr int64_t kDay = 86400;
constexpr int64_t kT0 = 1'800'000'000;

// Confusions are (key wanted, key struck, count) and pairs are (first key, second key, samples,
// total milliseconds), as the averages expected below show.
InsightSample Sample(std::vector<InsightSample::Confusion> c, std::vector<InsightSample::Pair> p = {})
{
    InsightSample s;
    s.confusions = std::move(c);
    s.pairs = std::move(p);
    return s;
}

TEST(PracticeInsight, ListsWorstFirstAndPairsNeedEnoughSamples)
{
    PracticeInsight in;
    in.Add(Sample({{'t', 'r', 14}, {'e', 'w', 3}, {'a', 's', 14}, {'t', 'y', 2}},
                  {{'t', 'h', 5, 1000}, {'q', 'u', 2, 2000}, {'e', 'r', 4, 1200}, {'o', 'n', 3, 300}}),
           kT0);
    // Most frequent first; a-s and t-r both count 14 and a-s comes first, so equal counts are
    // ordered by their characters.
    const std::vector<InsightConfusion> c = in.Confusions();
    const std::vector<InsightConfusion> wantC = {
        {'a', 's', 14}, {'t', 'r', 14}, {'e', 'w', 3}, {'t', 'y', 2}};
    EXPECT_EQ(c, wantC);
    // The optional argument caps how many entries come back.
    EXPECT_EQ(in.Confusions(1).size(), 1u);
    // Only confusions where 't' was wanted, in the same order.
    const std::vector<InsightConfusion> t = in.StruckInstead('t');
    const std::vector<InsightConfusion> wantT = {{'t', 'r', 14}, {'t', 'y', 2}};
    EXPECT_EQ(t, wantT);
    EXPECT_TRUE(in.StruckInstead('z').empty());
    // q-u has two samples only; the others are slowest first.
    const std::vector<InsightPair> p = in.SlowPairs();
    // Pairs come back as (average ms, samples): t-h 1000/5 = 200, e-r 1200/4 = 300, o-n 300/3 =
    // 100, sorted by that average.
    const std::vector<InsightPair> wantP = {{'e', 'r', 300, 4}, {'t', 'h', 200, 5}, {'o', 'n', 100, 3}};
    EXPECT_EQ(p, wantP);
    EXPECT_EQ(in.SlowPairs(2).size(), 2u);
}

TEST(PracticeInsight, OldSamplesFadeSoThatProgressShows)
{
    PracticeInsight in;
    // Starts with t-r at 16 and t-h as 8 samples of 400 ms each.
    in.Add(Sample({{'t', 'r', 16}}, {{'t', 'h', 8, 8 * 400}}), kT0);
    // Two half-lives later the old counts weigh a quarter.
    in.Add(Sample({{'e', 'w', 1}}, {{'t', 'h', 4, 4 * 100}}), kT0 + 2 * PracticeInsight::kHalfLifeDays * kDay);
    // 16 halved twice is 4; the new e-w enters at full weight.
    const std::vector<InsightConfusion> wantC = {{'t', 'r', 4}, {'e', 'w', 1}};
    EXPECT_EQ(in.Confusions(), wantC);
    // 2 faded samples at 400 ms and 4 new ones at 100 ms.
    const std::vector<InsightPair> wantP = {{'t', 'h', 200, 6}};
    // (2 × 400 + 4 × 100) / 6 = 1200 / 6 = 200 ms over 6 samples.
    EXPECT_EQ(in.SlowPairs(), wantP);
    // A clock set back fades nothing.
    in.FadeTo(kT0);
    EXPECT_EQ(in.Confusions(), wantC);
    // What fades below half a time is gone.
    in.FadeTo(in.Updated() + 10 * PracticeInsight::kHalfLifeDays * kDay);
    EXPECT_TRUE(in.Empty());
}

TEST(PracticeInsight, KeepsItsBounds)
{
    PracticeInsight in;
    InsightSample s;
    // Counts 1 to 300 (c - 0xFF), so the list must be trimmed to kMaxConfusions.
    for (char16_t c = 0x100; c < 0x100 + 300; ++c)
        s.confusions.push_back({c, u'x', uint32_t(c - 0xFF)});
    // 1100 pairs with 1 to 1100 samples, each totalling 100 ms.
    for (char16_t c = 0x100; c < 0x100 + 1100; ++c)
        s.pairs.push_back({c, u'y', uint32_t(c - 0xFF), 100});
    in.Add(s, kT0);
    const std::vector<InsightConfusion> c = in.Confusions();
    ASSERT_EQ(c.size(), PracticeInsight::kMaxConfusions);
    EXPECT_EQ(c.front().count, 300u); // the most frequent are kept
    // Keeping the top kMaxConfusions of counts 1..300 makes the smallest kept count 300 -
    // kMaxConfusions + 1.
    EXPECT_EQ(c.back().count, 300u - PracticeInsight::kMaxConfusions + 1);
    const Bytes image = in.Encode();
    // With both lists at their bounds the image is exactly kMaxFileSize, and decoding it gives
    // back the same bytes.
    EXPECT_EQ(image.size(), PracticeInsight::kMaxFileSize);
    PracticeInsight back;
    std::string reason;
    ASSERT_TRUE(back.Decode(image, reason)) << reason;
    EXPECT_EQ(back.Encode(), image);
    EXPECT_EQ(back.SlowPairs().size(), PracticeInsight::kMaxPairs);
}

TEST(PracticeInsight, ImageRoundTripAndDamage)
{
    PracticeInsight in;
    in.Add(Sample({{'t', 'r', 2}}, {{'t', 'h', 3, 900}}), kT0);
    const Bytes image = in.Encode();
    // The golden layout of this small image.
    ASSERT_EQ(image.size(), 32u + 8 + 12);
    EXPECT_EQ(std::string(image.begin(), image.begin() + 8), "KFINSGHT");
    EXPECT_EQ(LoadLe<uint32_t>(image.data() + 8), 1u);
    // The header keeps the time of the last update at offset 24.
    EXPECT_EQ(LoadLe<int64_t>(image.data() + 24), kT0);
    EXPECT_EQ(LoadLe<uint16_t>(image.data() + 32), u't');
    EXPECT_EQ(LoadLe<uint16_t>(image.data() + 34), u'r');
    // Weights are stored scaled by kWeightUnit, so a count of 2 is written as 2 × kWeightUnit.
    EXPECT_EQ(LoadLe<uint32_t>(image.data() + 36), 2u * PracticeInsight::kWeightUnit);
    EXPECT_EQ(LoadLe<uint32_t>(image.data() + 44), 3u * PracticeInsight::kWeightUnit);
    // The pair stores its average, not its total: 900 ms over 3 samples is stored as 300.
    EXPECT_EQ(LoadLe<uint32_t>(image.data() + 48), 300u);

    struct Damage
    {
        const char* name;
        size_t offset; // byte changed; SIZE_MAX: cut the last byte
        uint8_t value;
    };
    // Byte 13 is the high byte of the count read at offset 12, so 0x10 there pushes the count past
    // its bound, while 2 at offset 12 claims a second confusion the image does not hold.
    const std::vector<Damage> damages = {
        {"magic", 0, 'X'},        {"version", 8, 2},       {"count beyond the bound", 13, 0x10},
        {"count past the end", 12, 2}, {"content under the checksum", 33, 1}, {"cut short", SIZE_MAX, 0},
    };
    for (const Damage& d : damages) {
        SCOPED_TRACE(d.name);
        Bytes bad = image;
        if (d.offset == SIZE_MAX)
            bad.pop_back();
        else
            bad[d.offset] = d.value;
        // Decoding into a copy of a filled insight shows that a refused image leaves the object as
        // it was.
        PracticeInsight out = in;
        std::string reason;
        EXPECT_FALSE(out.Decode(bad, reason));
        EXPECT_FALSE(reason.empty());
        EXPECT_EQ(out.Encode(), image); // unchanged
    }
    // A valid checksum over invalid content (a confusion of a key with itself) is refused too.
    Bytes same = image;
    // Turns the confusion into t-t, which breaks the content rules but not the layout.
    StoreLe<uint16_t>(same.data() + 34, u't');
    PracticeInsight fixed;
    Bytes resealed = same;
    {
        // Recomputes the checksum over bytes 24 to the end and stores it at offset 20, so that
        // only the content check can refuse the image.
        uint32_t h = 2166136261u;
        for (size_t i = 24; i < resealed.size(); ++i)
            h = (h ^ resealed[i]) * 16777619u;
        StoreLe<uint32_t>(resealed.data() + 20, h);
    }
    std::string reason;
    EXPECT_FALSE(fixed.Decode(resealed, reason));
    // The reason names the index of the entry that failed.
    EXPECT_NE(reason.find("confusion 0"), std::string::npos) << reason;
}

TEST(PracticeInsight, GoldenFileReads)
{
    Bytes bytes;
    // A file kept with the sources must decode and re-encode byte for byte, which ties the layout
    // to data already on disk.
    ASSERT_TRUE(ReadWholeFile(FromUtf8(KF_SOURCE_DIR "/keyfarer/users/tests/fuzz/fuzz_insight/small.insight"), bytes));
    PracticeInsight in;
    std::string reason;
    ASSERT_TRUE(in.Decode(bytes, reason)) << reason;
    const std::vector<InsightConfusion> wantC = {{'t', 'r', 14}, {'e', 'w', 3}};
    EXPECT_EQ(in.Confusions(), wantC);
    const std::vector<InsightPair> wantP = {{'e', ' ', 400, 3}, {'t', 'h', 250, 5}};
    EXPECT_EQ(in.SlowPairs(), wantP);
    EXPECT_EQ(in.Encode(), bytes);
}

TEST(PracticeInsight, CharacterTexts)
{
    EXPECT_EQ(InsightCharacterText(u'r'), "r");
    EXPECT_EQ(InsightCharacterText(u'\u00e9'), "\u00e9");
    // Space, control characters, the no-break space and a lone surrogate are written as U+ with
    // four hex digits; other characters appear as themselves in UTF-8.
    EXPECT_EQ(InsightCharacterText(u' '), "U+0020");
    EXPECT_EQ(InsightCharacterText(u'\r'), "U+000D");
    EXPECT_EQ(InsightCharacterText(u'\u00a0'), "U+00A0");
    EXPECT_EQ(InsightCharacterText(char16_t(0xD83D)), "U+D83D");
}

// Keeps only the message keys the pump shows.
struct CapturingSink : SupplierMessageSink
{
    std::vector<std::u16string> keys;
    void ShowSupplierError(std::u16string_view key, std::u16string_view, uint32_t) override
    {
        keys.emplace_back(key);
    }
};

class InsightFileTest : public ::testing::Test
{
protected:
    // Each test starts with account anna created and held by this pump; insight is the path
    // derived from its user file.
    void SetUp() override
    {
        pump.SetDataFolder(dir.Folder());
        pump.SetMessageSink(&sink);
        ASSERT_TRUE(pump.CreateUserFile(u"anna", CUserProfile()));
        insight = InsightPathFor(pump.Store().UserFilePath(u"anna"));
    }
    test::TempDir dir;
    CapturingSink sink;
    CPump_TypingData pump;
    std::u16string insight;
};

TEST_F(InsightFileTest, BesideTheUserFileAndAddedUp)
{
    EXPECT_EQ(insight, dir.Folder() + u"Account\\anna.insight");
    PracticeInsight in;
    // A missing file loads as success with an empty insight.
    ASSERT_TRUE(pump.LoadPracticeInsight(in)); // none yet
    EXPECT_TRUE(in.Empty());
    ASSERT_TRUE(pump.AddPracticeInsight(Sample({{'t', 'r', 2}})));
    ASSERT_TRUE(pump.AddPracticeInsight(Sample({{'t', 'r', 3}})));
    ASSERT_TRUE(pump.LoadPracticeInsight(in));
    // The two saves add up: 2 + 3 = 5 for t-r, with no message shown.
    const std::vector<InsightConfusion> want = {{'t', 'r', 5}};
    EXPECT_EQ(in.Confusions(), want);
    EXPECT_TRUE(sink.keys.empty());
    // Saving leaves no temporary file behind.
    EXPECT_FALSE(FileExists(insight + u".tmp"));
}

TEST_F(InsightFileTest, DamagedFileIsSetAsideWithAMessageAndRebuilt)
{
    // The right magic with nothing valid after it.
    dir.Write("Account/anna.insight", "KFINSGHT garbage");
    PracticeInsight in;
    // Loading still succeeds empty, shows one message and moves the file to its set-aside path.
    ASSERT_TRUE(pump.LoadPracticeInsight(in));
    EXPECT_TRUE(in.Empty());
    ASSERT_EQ(sink.keys.size(), 1u);
    EXPECT_EQ(sink.keys[0], u"IDS_MES_INSIGHTSETASIDE");
    EXPECT_TRUE(FileExists(InsightSetAsidePathFor(insight)));
    EXPECT_FALSE(FileExists(insight));
    // A foreign file found while saving: set aside, and the exercise's counts start anew.
    dir.Write("Account/anna.insight", std::string(5000, 'x'));
    ASSERT_TRUE(pump.AddPracticeInsight(Sample({{'t', 'r', 1}})));
    // A second set-aside message; the rebuilt file holds only the new t-r, and reading it shows no
    // further message.
    EXPECT_EQ(sink.keys.size(), 2u);
    ASSERT_TRUE(pump.LoadPracticeInsight(in));
    EXPECT_EQ(in.Confusions().size(), 1u);
    EXPECT_EQ(sink.keys.size(), 2u);
}

TEST_F(InsightFileTest, OnlyTheHolderWritesAndANewAccountStartsEmpty)
{
    ASSERT_TRUE(pump.AddPracticeInsight(Sample({{'t', 'r', 2}})));
    // Another program that finds the account held may not write its insight.
    CPump_TypingData other;
    other.SetDataFolder(dir.Folder());
    // anna is held by the first pump, so this program cannot attach it, and a write of insight
    // through its store fails.
    EXPECT_FALSE(other.Store().AttachUserFile(other.Store().UserFilePath(u"anna")));
    InsightLoad how;
    std::string reason;
    EXPECT_FALSE(other.Store().AddPracticeInsight(Sample({{'e', 'w', 1}}), kT0, how, reason));
    PracticeInsight in;
    ASSERT_TRUE(pump.LoadPracticeInsight(in));
    // The holder's file still has only its t-r.
    EXPECT_EQ(in.Confusions().size(), 1u);
    // The account made again under its name starts without the old insight.
    pump.Store().CloseUserFile();
    ASSERT_TRUE(pump.CreateUserFile(u"anna", CUserProfile()));
    EXPECT_FALSE(FileExists(insight));
}

} // namespace
} // namespace kf
