// The page lists loaded through the real data supplier from user files on disk.
#include "reporttestsupport.h"
#include "statfixtures.h"

#include "platform/lasterror.h"
#include "platform/localeform.h"
#include "platform/utf.h"
#include "reports/reportvalues.h"
#include "reports/statdatatypes.h"
#include "reports/statgridrows.h"
#include "reports/stathistorylist.h"
#include "reports/statprogressdata.h"
#include "reports/statranklist.h"
#include "users/pump_typingdata.h"
#include "users/suppliermessagesink.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace kf {
namespace {

using test::RatingProfile;
using test::StatResult;

class CapturingSink : public SupplierMessageSink
{
public:
    std::vector<std::u16string> keys;
    void ShowSupplierError(std::u16string_view key, std::u16string_view, uint32_t) override
    {
        keys.emplace_back(key);
    }
};

class StatListsTest : public ::testing::Test
{
protected:
    test::StatDataFolder data;
    CapturingSink sink;
    CPump_TypingData pump;

    void SetUp() override
    {
        pump.SetDataFolder(data.Folder());
        pump.SetMessageSink(&sink);
        pump.SetTexts({u"", u"", u"Free typing"});
    }
    void Login(std::string_view account)
    {
        ASSERT_TRUE(pump.Store().AttachUserFile(data.UserPath(account)));
    }
};

TEST_F(StatListsTest, HistoryKeepsTheNewest1000WithDerivedFigures)
{
    std::vector<CResultRecord> records;
    // 1001 tests whose gross strokes count them from the oldest, among lessons and free typing.
    for (uint32_t i = 0; i < 1001; ++i) {
        records.push_back(StatResult(stat::kTypeTest, 60000, 100 + i, 100 + i - 19));
        if (i % 100 == 0)
            records.push_back(StatResult(stat::kTypeLesson, 1000, 5, 5));
    }
    ASSERT_TRUE(data.AddUser("ann", RatingProfile(0, false), records));
    Login("ann");

    CStatHistoryList history;
    ASSERT_TRUE(history.Load(pump, stat::kTypeTest, 0, false));
    ASSERT_EQ(history.Count(), 1000u);
    const CHistoryItem& newest = history.Items().front();
    EXPECT_EQ(newest.GrossStrokes(), 1100);
    EXPECT_EQ(history.Items().back().GrossStrokes(), 101); // the oldest one is left out
    // Factor 0 reads as 5: 19 errors weigh 95.
    EXPECT_EQ(newest.NetStrokes(), 1100 - 95);
    EXPECT_FLOAT_EQ(newest.GrossSpeed(), 1100.f);
    EXPECT_FLOAT_EQ(newest.Accuracy(), 1005.f * 100 / 1100);
    EXPECT_TRUE(history.DiplomaPossible());

    // The diploma's record is the stored result behind the row.
    CResultRecord r;
    ASSERT_TRUE(history.LoadResult(pump, 0, r));
    EXPECT_EQ(r.CharsTyped(), 1100u);
    EXPECT_FALSE(history.LoadResult(pump, 1000, r));

    // Lessons never offer a diploma; a type without results has no rows.
    ASSERT_TRUE(history.Load(pump, stat::kTypeLesson, 5, false));
    EXPECT_EQ(history.Count(), 11u);
    EXPECT_FALSE(history.DiplomaPossible());
    ASSERT_TRUE(history.Load(pump, stat::kTypeOriginalCopyTest, 5, false));
    EXPECT_EQ(history.Count(), 0u);
    EXPECT_FALSE(history.DiplomaPossible());
    EXPECT_TRUE(sink.keys.empty());
}

TEST_F(StatListsTest, HistoryAndDiplomaReadTheSameUnsignedCounts)
{
    // Counts are stored unsigned: the top of the range is no negative number and no clamp.
    constexpr uint32_t kTop = 4294967295u;
    ASSERT_TRUE(data.AddUser("ann", RatingProfile(5, false),
                             {StatResult(stat::kTypeTest, kTop, kTop, kTop - 3)}));
    Login("ann");
    CStatHistoryList history;
    ASSERT_TRUE(history.Load(pump, stat::kTypeTest, 5, false));
    ASSERT_EQ(history.Count(), 1u);
    const CHistoryItem& item = history.Items().front();
    EXPECT_EQ(item.GrossStrokes(), kTop);
    EXPECT_EQ(item.ErrorStrokes(), 3u);
    EXPECT_EQ(item.NetStrokes(), kTop - 15);
    EXPECT_EQ(item.Duration(), kTop / 1000);

    ReportContext context;
    context.strings = &test::TestStrings();
    context.errorFactor = 5;
    context.dateTimeText = [](int64_t) { return std::u16string(u"t"); };
    PlaceholderValues listed;
    PlaceholderValues diploma;
    DetailFigures f;
    f.seconds = item.Duration();
    f.grossStrokes = item.GrossStrokes();
    f.netStrokes = item.NetStrokes();
    f.errorStrokes = item.ErrorStrokes();
    AddDetailValues(f, context, listed);
    CResultRecord r;
    ASSERT_TRUE(history.LoadResult(pump, 0, r));
    AddDiplomaValues(r, context, diploma);
    for (const char16_t* name : {u"GROSS_HITS", u"NET_HITS", u"ERROR_STROKES", u"ERROR_HITS"}) {
        ASSERT_TRUE(listed.Find(name) && diploma.Find(name));
        EXPECT_EQ(*listed.Find(name), *diploma.Find(name)) << ToUtf8(name);
    }
    EXPECT_EQ(*listed.Find(u"GROSS_HITS"), u"4294967295");
    EXPECT_EQ(*listed.Find(u"NET_HITS"), u"4294967280");

    // The page's grid shows the same number.
    CSimpleGridData grid;
    StatCellTexts cells;
    cells.texts = [](std::u16string_view key) { return std::u16string(key); };
    FillHistoryGrid(grid, history, cells);
    ASSERT_EQ(grid.RowCount(), 1);
    EXPECT_EQ(grid.CellText(0, 5), u"4294967295");
}

// The grids' speeds and accuracies read as the learner writes decimals.
TEST(StatCellTexts, DecimalsInTheLearnersForm)
{
    StatCellTexts cells;
    cells.texts = [](std::u16string_view) { return std::u16string(u"WpM"); };
    cells.wordsPerMinute = true;
    EXPECT_EQ(cells.Speed(69.0f), u"69.0 WpM");
    EXPECT_EQ(cells.Accuracy(92.75f), u"92.75% ");
    SetLocaleForm(u"de");
    EXPECT_EQ(cells.Speed(69.0f), u"69,0 WpM");
    EXPECT_EQ(cells.Accuracy(92.75f), u"92,75% ");
    // The language's percent form, as its panel writes one decimal ("%.1f %%"), with two.
    cells.texts = [](std::u16string_view key) {
        return std::u16string(key == u"IDS_TYPINGINFO_ACCURACYVALUE" ? u"%.1f %%" : u"WpM");
    };
    EXPECT_EQ(cells.Accuracy(92.75f), u"92,75 % ");
    SetLocaleForm(u"en");
}

TEST_F(StatListsTest, HistoryFailureKeepsTheRows)
{
    ASSERT_TRUE(data.AddUser("ann", RatingProfile(5, true), {StatResult(30, 0, 100, 90)}));
    Login("ann");
    CStatHistoryList history;
    ASSERT_TRUE(history.Load(pump, stat::kTypeTest, 5, true));
    ASSERT_EQ(history.Count(), 1u);
    EXPECT_FLOAT_EQ(history.Items()[0].GrossSpeed(), 0.f); // duration 0
    EXPECT_EQ(history.Items()[0].NetStrokes(), 50);
    pump.Store().CloseUserFile();
    EXPECT_FALSE(history.Load(pump, stat::kTypeTest, 5, true));
    EXPECT_EQ(history.Count(), 1u);
    ASSERT_EQ(sink.keys.size(), 1u);
    EXPECT_EQ(sink.keys[0], u"IDS_ERR_LOADHISTORY");
}

TEST_F(StatListsTest, ProgressPointsInWordsPerMinuteAndTheOldest800)
{
    std::vector<CResultRecord> records;
    // 62 characters a minute become 12 words; then 1500 tests, of which the oldest 800 count.
    records.push_back(StatResult(stat::kTypeTest, 60000, 62, 62));
    for (uint32_t i = 0; i < 1500; ++i)
        records.push_back(StatResult(stat::kTypeTest, 60000, 100 + i, 100 + i));
    records.push_back(StatResult(stat::kTypeFreeTyping, 30000, 100, 90));
    ASSERT_TRUE(data.AddUser("bob", RatingProfile(5, true), records));
    Login("bob");

    CStatProgressData progress;
    progress.SetOptions(5, true);
    EXPECT_FALSE(progress.Series(stat::kTypeTest).Loaded());
    ASSERT_TRUE(progress.Load(pump, stat::kTypeTest));
    const ProgressSeries& tests = progress.Series(stat::kTypeTest);
    ASSERT_EQ(tests.count, 800);
    EXPECT_EQ(tests.points[0].speed, 12);
    EXPECT_EQ(tests.points[0].accuracy, 100);
    EXPECT_EQ(tests.points[799].speed, 180); // 898 characters: 179.6 words round to 180
    EXPECT_EQ(tests.largestSpeed, 180);

    // Free typing: 200 characters a minute are 40 words; 10 errors at factor 5 leave 50 %.
    ASSERT_TRUE(progress.EnsureLoaded(pump, stat::kTypeFreeTyping));
    const ProgressSeries& free = progress.Series(stat::kTypeFreeTyping);
    ASSERT_EQ(free.count, 1);
    EXPECT_EQ(free.points[0].speed, 40);
    EXPECT_EQ(free.points[0].accuracy, 50);

    // A failed request leaves the chart empty with count 0; a loaded type is not asked again.
    pump.Store().CloseUserFile();
    EXPECT_TRUE(progress.EnsureLoaded(pump, stat::kTypeTest));
    EXPECT_FALSE(progress.Load(pump, stat::kTypeOriginalCopyTest));
    EXPECT_EQ(progress.Series(stat::kTypeOriginalCopyTest).count, 0);
    EXPECT_TRUE(progress.Series(stat::kTypeOriginalCopyTest).points.empty());
    EXPECT_FALSE(progress.Load(pump, 42)); // not a chart type
}

TEST_F(StatListsTest, RankOfEveryAccountAndItsFailureRule)
{
    ASSERT_TRUE(data.AddUser("ann", CUserProfile(),
                             {StatResult(30, 60000, 300, 300), StatResult(30, 60000, 100, 90)}));
    ASSERT_TRUE(data.AddUser("bob", CUserProfile(), {StatResult(30, 30000, 200, 199)}));
    ASSERT_TRUE(data.AddUser("cyd", CUserProfile(), {StatResult(99, 30000, 200, 199)}));

    CStatRankList rank;
    EXPECT_EQ(rank.Capacity(), 256u);
    ASSERT_TRUE(rank.Load(pump, stat::kTypeTest, 5, false));
    ASSERT_EQ(rank.Count(), 3u);
    // ann: 400 strokes, 10 errors, 120 s -> net 350, 200 / 175 per minute.
    // bob: 200 strokes, 1 error, 30 s -> net 195, 400 / 390 per minute. cyd has no test.
    const auto& e = rank.Entries();
    EXPECT_EQ(e[0].AccountName(), u"bob");
    EXPECT_FLOAT_EQ(e[0].NetSpeed(), 390.f);
    EXPECT_EQ(e[1].AccountName(), u"ann");
    EXPECT_EQ(e[1].NetStrokes(), 350);
    EXPECT_EQ(e[1].ErrorStrokes(), 10);
    EXPECT_FLOAT_EQ(e[1].GrossSpeed(), 200.f);
    EXPECT_EQ(e[2].AccountName(), u"cyd");
    EXPECT_EQ(e[2].Position(), 3);

    rank.Sort(rank_method::kDuration);
    EXPECT_EQ(rank.Entries()[0].AccountName(), u"ann");
    EXPECT_EQ(rank.Method(), rank_method::kDuration);

    // What a load does before it asks: after a failed request the rows keep their names
    // and positions and show zeros.
    rank.ClearFigures();
    ASSERT_EQ(rank.Count(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        const CRankEntry& x = rank.Entries()[i];
        EXPECT_EQ(x.Position(), int32_t(i + 1));
        EXPECT_FALSE(x.AccountName().empty());
        EXPECT_EQ(x.Duration() | x.GrossStrokes() | x.NetStrokes() | x.ErrorStrokes(), 0);
        EXPECT_EQ(x.GrossSpeed(), 0.f);
        EXPECT_EQ(x.NetSpeed(), 0.f);
    }

    // An answer larger than the buffer makes it grow; a cut last entry is left out.
    Bytes big(300 * CRankEntry::kSize + 40, 0);
    rank.TakeAnswer(big, 5, false);
    EXPECT_EQ(rank.Count(), 300u);
    EXPECT_EQ(rank.Capacity(), 300u);
    EXPECT_EQ(rank.Entries()[299].Position(), 300);
}

} // namespace
} // namespace kf
