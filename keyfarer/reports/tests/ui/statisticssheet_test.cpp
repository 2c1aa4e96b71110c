/*
 * Tests the statistics sheet against the staged look and string file: which pages and buttons it
 * builds from privileges and handlers, what the history, rank and progress pages show, the rank
 * list's CSV export, and the print request each page sends. The fixture writes two user files (ann
 * with 40 tests, one lesson and one free typing result; bob with one test), attaches ann's file to
 * the data supplier and fills the environment that every sheet is built from. Tests change that
 * environment, through WithHandlers, Deny or the options, before they construct a sheet. The sheet
 * remembers its last active page across instances, so SetUp resets it to the first page.
 */
#include "reports/ui/statisticssheet.h"
#include "kf_testpaths.h"

#include "../statfixtures.h"

#include "content/keyboardlayout.h"
#include "content/privileges.h"
#include "content/resstring.h"
#include "platform/textformat.h"
#include "platform/utf.h"
#include "reports/printpreview_history.h"
#include "reports/printpreview_rank.h"
#include "reports/printpreview_trendline.h"
#include "reports/statdatatypes.h"
#include "reports/ui/dlgstat_history.h"
#include "reports/ui/dlgstat_progress.h"
#include "reports/ui/dlgstat_rank.h"
#include "reports/ui/progresschartpainter.h"
#include "reports/ui/progresschartwnd.h"
#include "reports/ui/statisticsreports.h"
#include "skin/typingaspect.h"
#include "skin/ui/anibutton.h"
#include "skin/ui/kfcombox.h"
#include "skin/ui/skinpixmaps.h"
#include "skin/ui/tavrosimplegrid.h"
#include "users/pump_typingdata.h"
#include "testsupport/tempdir.h"
#include "users/suppliermessagesink.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QTest>

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace kf {
namespace {

using test::RatingProfile;
using test::StatResult;

// Loaded once through static locals; the EXPECT runs on every call, so a failed load is reported
// in each test that uses the look, not only the first.
const CTypingAspect& StageLook()
{
    static CTypingAspect look;
    static const bool loaded = look.Init(FromUtf8(std::string(KF_STAGE_DIR) + "/"));
    EXPECT_TRUE(loaded);
    return look;
}

// Same pattern as StageLook: the staged string file is read once and its load result is checked on
// every call.
const CResString& StageStrings()
{
    static CResString strings;
    static const bool loaded =
        strings.LoadStringFile(FromUtf8(std::string(KF_STAGE_DIR) + "/SysDat/StringRes.txt"));
    EXPECT_TRUE(loaded);
    return strings;
}

// Expectations built through Text compare against whatever the staged string file holds, so the
// tests do not depend on one language's wording.
QString Text(std::u16string_view key)
{
    return ToQString(StageStrings().Get(key));
}

// Counts supplier errors instead of showing them; tests expect zero to prove that no request to
// the data supplier failed.
class NoSink : public SupplierMessageSink
{
public:
    int shown = 0;
    void ShowSupplierError(std::u16string_view, std::u16string_view, uint32_t) override { ++shown; }
};

class StatisticsSheetTest : public ::testing::Test
{
protected:
    test::StatDataFolder data;
    NoSink sink;
    CPump_TypingData pump;
    // Error factor 5, words per minute, fullmark 180 and pass accuracy 85. The environment holds
    // this object's address, so a test may change it before it builds a sheet, as the rank test
    // does with the speed unit.
    CUserProfile options = RatingProfile(5, true, 180, 85);
    // Every privilege starts granted; Deny clears single bits by name.
    CPrivileges privileges = CPrivileges::GrantAll();
    StatisticsEnvironment env;
    std::vector<StatisticsPrintRequest> printed;
    std::vector<CResultRecord> diplomas;

    void SetUp() override
    {
        // The i-th test has 150 + 5i strokes with 5 errors in one minute, on days cycling 1 to 28;
        // the newest (i = 39) has 345 strokes and 340 correct.
        std::vector<CResultRecord> ann;
        for (uint32_t i = 0; i < 40; ++i)
            ann.push_back(StatResult(stat::kTypeTest, 60000, 150 + 5 * i, 145 + 5 * i,
                                     u"Tests\\Fables.txt", uint16_t(1 + i % 28)));
        ann.push_back(StatResult(stat::kTypeLesson, 60000, 100, 100, u"Home row"));
        ann.push_back(StatResult(stat::kTypeFreeTyping, 60000, 120, 110));
        // Shown on the progress page: 17 logins, and 2,400,000 ms of test typing, which reads as
        // 40 min.
        options.SetAccountCreated(1700000000);
        options.SetLoginCount(17);
        options.SetTestTypingTime(2400000);
        // AddUser takes its own copy of the profile, sets the account name on it and writes it
        // into ann's file.
        ASSERT_TRUE(data.AddUser("ann", options, ann));
        ASSERT_TRUE(data.AddUser("bob", RatingProfile(5, false),
                                 {StatResult(stat::kTypeTest, 30000, 400, 400)}));
        pump.SetDataFolder(data.Folder());
        pump.SetMessageSink(&sink);
        pump.SetTexts({u"", u"", u"Free typing"});
        // Attaching ann's file makes ann the user whose history and progress are shown; bob's file
        // is read only by the rank list.
        ASSERT_TRUE(pump.Store().AttachUserFile(data.UserPath("ann")));

        env.look = &StageLook();
        env.texts = [](std::u16string_view key) { return StageStrings().Get(key); };
        env.supplier = &pump;
        env.options = &options;
        env.privileges = &privileges;
        StatisticsSheet::SetLastActivePage(0);
    }
    // Without these handlers the sheet offers neither a Print button nor a visible diploma button,
    // as the first test checks.
    void WithHandlers()
    {
        env.printReport = [this](const StatisticsPrintRequest& r) { printed.push_back(r); };
        env.printDiploma = [this](const CResultRecord& r) { diplomas.push_back(r); };
    }
    // The name must be one CPrivileges knows, because FindBit's result is dereferenced directly.
    void Deny(const char* bit)
    {
        privileges.Set(*CPrivileges::FindBit(bit), false);
    }
};

TEST_F(StatisticsSheetTest, PagesAndPrintButtonFollowPrivilegesAndHandlers)
{
    {
        // Built before WithHandlers, so no print or diploma handler is set.
        StatisticsSheet sheet(env);
        EXPECT_EQ(sheet.windowTitle(), Text(u"IDS_WT_STATSTISTIC"));
        ASSERT_EQ(sheet.PageCount(), 3);
        EXPECT_EQ(sheet.Page(0), sheet.ProgressPage());
        EXPECT_EQ(sheet.Page(1), sheet.HistoryPage());
        EXPECT_EQ(sheet.Page(2), sheet.RankPage());
        // No desk takes the requests: no Print button, no diploma button.
        EXPECT_EQ(sheet.Button(StatisticsSheet::kIdPrint), nullptr);
        ASSERT_NE(sheet.Button(StatisticsSheet::kIdClose), nullptr);
        EXPECT_EQ(sheet.Button(StatisticsSheet::kIdClose)->text(), Text(u"IDS_CT_CLOSE"));
        EXPECT_TRUE(sheet.HistoryPage()->DiplomaButton()->isHidden());
        EXPECT_FALSE(sheet.PrintActivePage());
    }
    WithHandlers();
    {
        StatisticsSheet sheet(env);
        ASSERT_NE(sheet.Button(StatisticsSheet::kIdPrint), nullptr);
        EXPECT_FALSE(sheet.HistoryPage()->DiplomaButton()->isHidden());
        // The sheet opens on page 0, so Print sends a trend-line request that carries the progress
        // page.
        QTest::mouseClick(sheet.Button(StatisticsSheet::kIdPrint), Qt::LeftButton);
        ASSERT_EQ(printed.size(), 1u);
        EXPECT_EQ(printed[0].report, StatisticsPrintRequest::kTrendLine);
        EXPECT_EQ(printed[0].progress, sheet.ProgressPage());
        // After switching to the rank page, the same button sends a rank request with no history
        // page attached.
        ASSERT_TRUE(sheet.SetActivePage(2));
        QTest::mouseClick(sheet.Button(StatisticsSheet::kIdPrint), Qt::LeftButton);
        ASSERT_EQ(printed.size(), 2u);
        EXPECT_EQ(printed[1].report, StatisticsPrintRequest::kRank);
        EXPECT_EQ(printed[1].rank, sheet.RankPage());
        EXPECT_EQ(printed[1].history, nullptr);
    }
    // The next sheet opens on the page last shown.
    {
        StatisticsSheet sheet(env);
        EXPECT_EQ(sheet.ActiveIndex(), 2);
    }
    // Without the history and print privileges: two pages, no Print button.
    Deny("ShowHistoryPage");
    Deny("AllowStatPrint");
    StatisticsSheet sheet(env);
    ASSERT_EQ(sheet.PageCount(), 2);
    EXPECT_EQ(sheet.HistoryPage(), nullptr);
    EXPECT_EQ(sheet.Page(1), sheet.RankPage());
    EXPECT_EQ(sheet.Button(StatisticsSheet::kIdPrint), nullptr);
}

TEST_F(StatisticsSheetTest, HistoryListsNewestFirstAndSendsTheDiploma)
{
    WithHandlers();
    StatisticsSheet sheet(env);
    ASSERT_TRUE(sheet.SetActivePage(1));
    CDlgStat_History* page = sheet.HistoryPage();
    // The page starts on the first data type it lists, the lesson; ann has one lesson result,
    // hence "Results: 1".
    EXPECT_EQ(page->DataType(), stat::kTypeLesson); // the first item
    EXPECT_EQ(page->CountLabel()->text(), QStringLiteral("Results: 1"));
    EXPECT_FALSE(page->DiplomaButton()->isEnabled()); // no diploma for lessons

    page->SelectDataType(stat::kTypeTest);
    EXPECT_EQ(page->CountLabel()->text(), QStringLiteral("Results: 40"));
    const CSimpleGridData& grid = page->Grid()->Data();
    ASSERT_EQ(grid.RowCount(), 40);
    // Newest: 345 strokes, 5 errors in a minute, factor 5, in words per minute.
    EXPECT_EQ(grid.CellText(0, 2), u"69.0 WPM");
    EXPECT_EQ(grid.CellText(0, 3), u"64.0 WPM");
    EXPECT_EQ(grid.CellText(0, 4), u"92.75% ");
    EXPECT_EQ(grid.CellText(0, 1), u"1 min");
    EXPECT_EQ(grid.CellText(0, 6), u"320");
    EXPECT_EQ(ToQString(grid.CellText(0, 7)),
              ToQString(FormatText(StageStrings().Get(u"IDS_FORMAT_ERRHITS"), {25, 5, 5})));
    // The lesson column drops the folder and extension of "Tests\\Fables.txt".
    EXPECT_EQ(grid.CellText(0, 8), u"Fables");
    EXPECT_EQ(page->Grid()->CurrentRow(), 0);

    ASSERT_TRUE(page->DiplomaButton()->isEnabled());
    // Rows run newest first, so row 39 is the oldest test, the one with 150 strokes.
    page->Grid()->SetCurrentRow(39);
    QTest::mouseClick(page->DiplomaButton(), Qt::LeftButton);
    ASSERT_EQ(diplomas.size(), 1u);
    EXPECT_EQ(diplomas[0].CharsTyped(), 150u); // the oldest test
    EXPECT_EQ(sink.shown, 0);
}

// The history names a lesson as the lesson list does (its key references spelled out for the
// user's keyboard) and tells a game played on a lesson's text from the lesson itself.
TEST_F(StatisticsSheetTest, HistorySpellsOutKeysAndTellsGamesApart)
{
    // Same lesson text, but stored in game desk mode; the fourth text given to the supplier below
    // is the format that names such games.
    CResultRecord game = StatResult(stat::kTypeLesson, 60000, 40, 30, u"#32 and #37: middle fingers");
    game.SetDeskMode(desk_mode::kGame);
    ASSERT_TRUE(data.AddUser(
        "cy", options, {StatResult(stat::kTypeLesson, 60000, 100, 100, u"#32 and #37: middle fingers"), game}));
    ASSERT_TRUE(pump.Store().AttachUserFile(data.UserPath("cy")));
    pump.SetTexts({u"", u"", u"Free typing", u"Game on \"%s\""});
    CKeyboardLayout us;
    std::ifstream in(std::string(KF_STAGE_DIR) + "/Data/KBLayout/US.kbl", std::ios::binary);
    // With the US layout loaded, the key references in the lesson name are spelled out as the
    // letters expected below.
    ASSERT_TRUE(us.LoadLayoutImage(Bytes(std::istreambuf_iterator<char>(in), {}), true));
    env.keyboardLayout = &us;
    StatisticsSheet sheet(env);
    ASSERT_TRUE(sheet.SetActivePage(1));
    CDlgStat_History* page = sheet.HistoryPage();
    page->SelectDataType(stat::kTypeLesson);
    const CSimpleGridData& grid = page->Grid()->Data();
    ASSERT_EQ(grid.RowCount(), 2);
    // The game was stored last, so it is the newest row and gets the game format around the
    // spelled-out name.
    EXPECT_EQ(grid.CellText(0, 8), u"Game on \"D and K: middle fingers\"");
    EXPECT_EQ(grid.CellText(1, 8), u"D and K: middle fingers");
}

TEST_F(StatisticsSheetTest, RankFollowsTheChosenMethod)
{
    // Characters per minute: bob's 400 strokes in 30 s make 800 a minute, which ranks him first by
    // speed.
    options.SetSpeedUnitWpm(0);
    StatisticsSheet sheet(env);
    ASSERT_TRUE(sheet.SetActivePage(2));
    CDlgStat_Rank* page = sheet.RankPage();
    const CSimpleGridData& grid = page->Grid()->Data();
    ASSERT_EQ(grid.RowCount(), 2);
    // bob: 800 per minute; ann: about 245.
    EXPECT_EQ(grid.CellText(0, 1), u"bob");
    EXPECT_EQ(grid.CellText(0, 0), u"1");
    EXPECT_EQ(grid.CellText(0, 3), u"800.0 CPM");
    EXPECT_EQ(grid.CellText(0, 4), u"30 s");
    // By duration, ann's forty one-minute tests (40 min) lead, and the position column is
    // renumbered from the new order.
    page->SelectMethod(rank_method::kDuration);
    EXPECT_EQ(grid.CellText(0, 1), u"ann");
    EXPECT_EQ(grid.CellText(0, 4), u"40 min");
    EXPECT_EQ(grid.CellText(1, 0), u"2");
    // No account has an original copy test, so the rows keep their names and show zero speeds.
    page->SelectDataType(stat::kTypeOriginalCopyTest);
    EXPECT_EQ(grid.CellText(0, 2), u"0.0 CPM");
}

TEST_F(StatisticsSheetTest, RankPageSavesTheClassAsCsvWherePrintingIsAllowed)
{
    test::TempDir out;
    std::vector<std::u16string> errors;
    env.askCsvPath = [&](QWidget*, std::u16string_view suggested) {
        EXPECT_NE(suggested.find(u".csv"), std::u16string_view::npos);
        // The path is suggested without an extension; the file is then read back as class.csv.
        return out.File("class");
    };
    env.showError = [&](std::u16string_view key, QWidget*, const std::vector<std::u16string>&) {
        errors.emplace_back(key);
    };
    {
        StatisticsSheet sheet(env);
        CAniButton* csv = sheet.Button(StatisticsSheet::kIdSaveCsv);
        ASSERT_NE(csv, nullptr);
        EXPECT_EQ(csv->text(), Text(u"IDS_CT_SAVECSV"));
        // The button exists on every page but is enabled only while the rank page is active.
        EXPECT_FALSE(csv->isEnabled()) << "only the rank page saves";
        ASSERT_TRUE(sheet.SetActivePage(2));
        ASSERT_TRUE(csv->isEnabled());
        QTest::mouseClick(csv, Qt::LeftButton);
        EXPECT_TRUE(errors.empty());
        const std::string text = out.Read("class.csv");
        // The header and one row per account, in name order, with the tests' figures.
        ASSERT_EQ(text.substr(0, 5), "name,");
        const size_t ann = text.find("\r\nann,"), bob = text.find("\r\nbob,");
        ASSERT_NE(ann, std::string::npos) << text;
        ASSERT_NE(bob, std::string::npos) << text;
        EXPECT_LT(ann, bob);
        // ann's row has an empty second field followed by 40, matching her 40 tests.
        EXPECT_NE(text.find("\r\nann,,40,"), std::string::npos) << text;

        // A file that cannot be written is told, with its name.
        env.askCsvPath = [&](QWidget*, std::u16string_view) { return out.File("no/such/x.csv"); };
        // A new sheet is built after the environment's path callback changes, and the failed save
        // reports IDS_ERR_SAVECSV through showError.
        StatisticsSheet again(env);
        ASSERT_TRUE(again.SetActivePage(2));
        EXPECT_FALSE(again.SaveRankCsv());
        EXPECT_EQ(errors, std::vector<std::u16string>{u"IDS_ERR_SAVECSV"});
    }
    // Without the print privilege, the Save CSV button is not created at all.
    Deny("AllowStatPrint");
    StatisticsSheet sheet(env);
    EXPECT_EQ(sheet.Button(StatisticsSheet::kIdSaveCsv), nullptr);
}

int CountColour(const QImage& image, QRgb colour)
{
    int n = 0;
    // Converting to RGB32 lets any source format be read, and the 0xFFFFFF masks make the
    // comparison ignore the alpha byte.
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < rgb.height(); ++y)
        for (int x = 0; x < rgb.width(); ++x)
            n += (rgb.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF);
    return n;
}

// The accuracy chart's title ends at the frame's lower edge: all of it is drawn inside the
// frame, descenders and brackets included.
TEST(ProgressChartPainter, TheLowerTitleIsNotCutOff)
{
    // No points: only the frame and the titles are drawn. Heights 330 and 331 check neighbouring
    // odd and even sizes, and 420 a larger one.
    const std::vector<ChartPoint> points;
    ProgressChartInput in;
    in.points = &points;
    for (const int height : {330, 331, 420}) {
        QImage image(640, height, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        ProgressChartStyle style;
        style.labelFont = ProgressChartFont();
        style.fillBackground = false;
        DrawProgressChart(painter, LayoutProgressChart({0, 0, 640, height}, in),
                          {QStringLiteral("Speed (WPM)"), QStringLiteral("Accuracy (percent)")},
                          style);
        painter.end();
        // The rows the title takes, up to the last of the image: ink, but none on the last row.
        const auto inkOnRow = [&image](int y) {
            for (int x = 0; x < image.width(); ++x)
                if (qGray(image.pixel(x, y)) < 128)
                    return true;
            return false;
        };
        // The title must leave ink somewhere in the last 14 rows but none on the very last row,
        // which would mean it was clipped.
        bool ink = false;
        for (int y = height - 14; y < height - 1; ++y)
            ink = ink || inkOnRow(y);
        EXPECT_TRUE(ink) << height;
        EXPECT_FALSE(inkOnRow(height - 1)) << height;
    }
}

TEST_F(StatisticsSheetTest, ProgressChartDrawsTheLoadedPoints)
{
    StatisticsSheet sheet(env);
    // The sheet is sized and shown before the chart's bitmap is read.
    sheet.resize(760, 560);
    sheet.show();
    CDlgStat_Progress* page = sheet.ProgressPage();
    EXPECT_EQ(page->ChartType(), stat::kTypeTest);
    EXPECT_EQ(page->CountLabel()->text(), QStringLiteral("40"));
    // Summary 1 is the profile's login count; summary 3 is its test typing time of 2,400,000 ms,
    // shown as 40 min.
    EXPECT_EQ(page->SummaryValue(1)->text(), QStringLiteral("17"));
    EXPECT_EQ(page->SummaryValue(3)->text(), QStringLiteral("40 min"));
    const ProgressSeries& tests = page->Data().Series(stat::kTypeTest);
    ASSERT_EQ(tests.count, 40);
    // The newest test's 345 characters a minute divide by 5 to give 69 words.
    EXPECT_EQ(tests.points.back().speed, 69); // 345 characters a minute
    const QImage chart = page->Chart()->Bitmap();
    // Red pixels come from the speed line and blue ones from the accuracy line.
    EXPECT_GT(CountColour(chart, qRgb(255, 0, 0)) + 0, 0) << "no speed line";
    EXPECT_GT(CountColour(chart, qRgb(0, 0, 255)), 0) << "no accuracy line";

    // Free typing has the speed chart alone.
    page->SelectChartType(stat::kTypeFreeTyping);
    EXPECT_EQ(page->CountLabel()->text(), QStringLiteral("1"));
    EXPECT_FALSE(page->Chart()->Layout().hasAccuracy);
    EXPECT_EQ(CountColour(page->Chart()->Bitmap(), qRgb(0, 0, 255)), 0);
    // The trend-line print asks for a type it has not loaded yet.
    EXPECT_FALSE(page->Data().Series(stat::kTypeOriginalCopyTest).Loaded());
    // Loading a type without results still succeeds and leaves a loaded series with count 0.
    EXPECT_TRUE(page->EnsureLoaded(stat::kTypeOriginalCopyTest));
    EXPECT_EQ(page->Data().Series(stat::kTypeOriginalCopyTest).count, 0);
}

// Each page's report comes with the request, made from the page as it stands, so the program
// shows it without knowing the kinds; the keys page has none.
TEST_F(StatisticsSheetTest, EachReportIsMadeFromItsPage)
{
    WithHandlers();
    StatisticsSheet sheet(env);
    ASSERT_EQ(sheet.PageCount(), 3);
    // Template files listed in page order: trend line, history, rank.
    const std::u16string_view templates[] = {CPrintPreview_TrendLine::kTemplateFile,
                                              CPrintPreview_History::kTemplateFile,
                                              CPrintPreview_Rank::kTemplateFile};
    for (int index = 0; index < 3; ++index) {
        ASSERT_TRUE(sheet.SetActivePage(index));
        ASSERT_TRUE(sheet.PrintActivePage()) << index;
        ASSERT_EQ(printed.size(), size_t(index + 1));
        ASSERT_TRUE(printed.back().make) << index;
        // make builds the report from the page as it stands, here with a default context.
        PreparedReport report = printed.back().make(ReportContext{});
        ASSERT_NE(report.report, nullptr) << index;
        EXPECT_TRUE(report.templateFile == templates[index]) << index;
        EXPECT_EQ(bool(report.charts), index == 0) << "only the trend line draws charts";
    }

    CKeyboardLayout us;
    std::ifstream in(std::string(KF_STAGE_DIR) + "/Data/KBLayout/US.kbl", std::ios::binary);
    ASSERT_TRUE(us.LoadLayoutImage(Bytes(std::istreambuf_iterator<char>(in), {}), true));
    env.keyboardLayout = &us;
    // Adding a keyboard layout adds the keys page as the fourth page; it has no report, so Print
    // is disabled and no request is added.
    StatisticsSheet withKeys(env);
    ASSERT_EQ(withKeys.PageCount(), 4);
    ASSERT_TRUE(withKeys.SetActivePage(3));
    EXPECT_FALSE(withKeys.PrintActivePage());
    EXPECT_FALSE(withKeys.Button(StatisticsSheet::kIdPrint)->isEnabled());
    EXPECT_EQ(printed.size(), 3u);
}

} // namespace
} // namespace kf
