/*
 * The print reports are rendered into a recording canvas under fixed font metrics, and the exact
 * texts, positions, rules and charts drawn are checked. The reports covered are the history list,
 * the rank list and the trend line. Each report is built from a context and its records, then
 * given metrics, a page geometry and a template. Page counts, section heights and layouts are read
 * only after that, and then a page is rendered. The expected coordinates follow from 10 units per
 * character and 20 per normal line, with the page sizes set in each test.
 */
#include "reports/printpreview_history.h"
#include "reports/printpreview_rank.h"
#include "reports/printpreview_trendline.h"
#include "users/userprofile.h"
#include "kf_testpaths.h"
#include "platform/utf.h"
#include "reporttestsupport.h"

#include <gtest/gtest.h>

namespace kf {
namespace {

using test::DrawnText;
using test::FixedMetrics;
using test::RecordingCanvas;
using test::TemplateText;

// The shared context: test strings, "Ann" for %USER_NAME% and the day that %TODAY% prints.
ReportContext Context()
{
    ReportContext c;
    c.strings = &test::TestStrings();
    c.userName = u"Ann";
    c.today = u"2024-03-09";
    return c;
}

// A page of 1000 × 640 units with margins of 100: 440 units between the margins.
PageGeometry SmallPage()
{
    return PageGeometry{1000, 640, 100, 100, 100, 100};
}

// Record i is named "r" plus the letter i places after A, with i + 1 gross strokes, so 25 records
// run from rA to rY and each page can be told apart by its names.
std::vector<CHistoryItem> Items(int n)
{
    std::vector<CHistoryItem> items(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        items[size_t(i)].SetContentName(u"r" + std::u16string(1, char16_t(u'A' + i)));
        items[size_t(i)].SetGrossStrokes(i + 1);
    }
    return items;
}

// One title line, a detail block of two lines, one foot line, each 20 units high: ten records
// fit on SmallPage.
std::u16string ListTemplate()
{
    return TemplateText({u"[General]", u"Tag=KEYFARER_PRINT_TEMPL", u"[Title]", u"item_count=1",
                         u"title_0=History of %USER_NAME%", u"[Detail]", u"item_count=2",
                         u"detail_0=%CONTENT_NAME%", u"detail_1=%LINE%", u"[Foot]", u"item_count=1",
                         u"foot_0=Page %PAGE_NUM% of %PAGE_COUNT%", u"align=2"});
}

class ListReport : public ::testing::Test
{
protected:
    // Builds a history report over the given number of records with the fixture's metrics,
    // SmallPage and ListTemplate. The template must load, or the test fails.
    std::unique_ptr<CPrintPreview_History> Make(int records)
    {
        auto r = std::make_unique<CPrintPreview_History>(Context(), Items(records), u"Typing test");
        r->SetFontMetrics(&m_metrics);
        r->SetPage(SmallPage());
        EXPECT_TRUE(r->LoadTemplate(ListTemplate()));
        return r;
    }
    FixedMetrics m_metrics{20};
};

TEST_F(ListReport, LessonNamesSpellOutKeyReferencesWithTheUsersLayout)
{
    std::vector<CHistoryItem> items(2);
    items[0].SetContentName(u"English\\TouchTyping.btf\\#33 and #36: the home keys");
    items[1].SetContentName(u"$FREETYPING$");
    CUserProfile profile;
    profile.SetKeyboardLayoutFile(u"US");
    // The staged Data folder, where the layout named in the profile is looked up.
    const std::u16string data = FromUtf8(KF_STAGE_DIR "/Data/");
    for (const bool withLayout : {false, true}) {
        ReportContext context = Context();
        if (withLayout)
            context.UseLayoutOf(profile, data);
        CPrintPreview_History r(context, items, u"");
        r.SetFontMetrics(&m_metrics);
        r.SetPage(SmallPage());
        ASSERT_TRUE(r.LoadTemplate(ListTemplate()));
        RecordingCanvas canvas;
        r.RenderPage(canvas);
        ASSERT_GE(canvas.Texts().size(), 2u);
        // Text 0 is the title, so text 1 is the first record's lesson name.
        const std::u16string name = canvas.Texts()[1];
        // Without a layout, "#33" stays as stored. With the US layout, the key references become
        // the key names "F and J".
        EXPECT_EQ(name.find(u"#33") == std::u16string::npos, withLayout) << ToUtf8(name);
        if (withLayout)
            EXPECT_NE(name.find(u"F and J"), std::u16string::npos) << ToUtf8(name);
    }
    // A layout that cannot be read leaves the names as stored.
    profile.SetKeyboardLayoutFile(u"Missing");
    ReportContext context = Context();
    context.UseLayoutOf(profile, data);
    EXPECT_EQ(context.LessonName(u"#33"), u"#33");
}

TEST_F(ListReport, PaginatesTwentyFiveRecordsTenAPage)
{
    auto r = Make(25);
    // 640 − 200 margins − 20 title − 20 foot leaves 400 units; 400 ÷ 40 per record is 10. So 25
    // records take 3 pages, and page index 2 holds records 20 to 24, rU to rY.
    EXPECT_EQ(r->RecordsPerPage(), 10);
    EXPECT_EQ(r->PageCount(), 3);
    ASSERT_TRUE(r->GoToPage(2));
    RecordingCanvas canvas;
    r->RenderPage(canvas);
    EXPECT_EQ(canvas.Texts(), (std::vector<std::u16string>{u"History of Ann", u"rU", u"rV", u"rW",
                                                           u"rX", u"rY", u"Page 3 of 3"}));
    // Records follow the title one detail height apart; the foot ends at the bottom margin.
    EXPECT_EQ(canvas.texts[1].y, 120);
    // The first record starts at top margin 100 plus title height 20; the next is one 40-unit
    // detail block lower.
    EXPECT_EQ(canvas.texts[2].y, 160);
    EXPECT_EQ(canvas.texts.back().y, 640 - 100 - 20);
    // One rule for each of the five records, from %LINE%. The first sits in the middle of the
    // record's second line: 120 + 20 + 10. It runs from the left margin to the right margin.
    EXPECT_EQ(canvas.rules.size(), 5u);
    EXPECT_EQ(canvas.rules[0].y, 120 + 20 + 10);
    EXPECT_EQ(canvas.rules[0].x1, 100);
    EXPECT_EQ(canvas.rules[0].x2, 900);
}

TEST_F(ListReport, MovesOnlyBetweenExistingPages)
{
    // 11 records make two pages. Stepping back from page 0, or past the last page, returns false.
    // GoToPage(−1) also fails and leaves the current page where it was.
    auto r = Make(11);
    EXPECT_FALSE(r->PreviousPage());
    EXPECT_TRUE(r->NextPage());
    EXPECT_EQ(r->CurrentPage(), 1);
    EXPECT_FALSE(r->NextPage());
    EXPECT_FALSE(r->GoToPage(-1));
    EXPECT_EQ(r->CurrentPage(), 1);
    // A larger paper holds every record: the current page moves back to the last one.
    PageGeometry tall = SmallPage();
    tall.height = 2000;
    // 2000 − 200 − 40 leaves 1760 units, room for 44 records. With one page, the current page 1 is
    // clamped to 0.
    r->SetPage(tall);
    EXPECT_EQ(r->PageCount(), 1);
    EXPECT_EQ(r->CurrentPage(), 0);

    // With no records there are no pages and no page can be chosen, yet rendering still draws the
    // title and a foot reading page 1 of 1.
    auto empty = Make(0);
    EXPECT_EQ(empty->PageCount(), 0);
    EXPECT_FALSE(empty->GoToPage(0)) << "page 0 of a report without pages";
    EXPECT_FALSE(empty->HasRecord(0));
    RecordingCanvas canvas;
    empty->RenderPage(canvas);
    EXPECT_EQ(canvas.Texts(), (std::vector<std::u16string>{u"History of Ann", u"Page 1 of 1"}));
}

TEST_F(ListReport, ShortPaperFirstGivesUpMarginsThenRecords)
{
    auto r = Make(5);
    PageGeometry page = SmallPage();
    page.height = 100; // need = 20 + 40 + 20 = 80: margins shrink to 10 each
    r->SetPage(page);
    EXPECT_FALSE(r->PaperTooSmall());
    EXPECT_EQ(r->Page().top, 10);
    EXPECT_EQ(r->Page().bottom, 10);
    EXPECT_EQ(r->RecordsPerPage(), 1);

    // One unit under the 80 needed, even with no margins: the paper is too small, holds no record
    // and has no pages.
    page = SmallPage();
    page.height = 79;
    r->SetPage(page);
    EXPECT_TRUE(r->PaperTooSmall());
    EXPECT_EQ(r->RecordsPerPage(), 0);
    EXPECT_EQ(r->PageCount(), 0);
}

TEST(PrintReport, WidthTagPlacesTheNextSegment)
{
    for (const bool withWidth : {true, false}) {
        const std::u16string line = withWidth ? u"detail_0=<b width=200>Name:<n>%USER_NAME%"
                                              : u"detail_0=<b>Name:<n>%USER_NAME%";
        CPrintPreview_History r(Context(), Items(1), u"");
        FixedMetrics metrics;
        // The template's [Font] entry makes the normal font not bold, so only the <b> segment is
        // bold.
        r.SetFontMetrics(&metrics);
        r.SetPage(SmallPage());
        ASSERT_TRUE(r.LoadTemplate(TemplateText({u"[General]", u"Tag=KEYFARER_PRINT_TEMPL",
                                                 u"[Font]", u"normal_font_bold=0", u"[Detail]",
                                                 u"item_count=1", line})));
        RecordingCanvas canvas;
        r.RenderPage(canvas);
        ASSERT_EQ(canvas.texts.size(), 2u);
        EXPECT_EQ(canvas.texts[0].text, u"Name:");
        EXPECT_TRUE(canvas.texts[0].bold);
        EXPECT_EQ(canvas.texts[0].x, 100);
        EXPECT_EQ(canvas.texts[1].text, u"Ann");
        EXPECT_FALSE(canvas.texts[1].bold);
        // width=200 gives "Name:" a 200-unit column, so "Ann" starts at 100 + 200. Without a
        // width, both segments are drawn at the left margin.
        EXPECT_EQ(canvas.texts[1].x, withWidth ? 300 : 100);
    }
}

TEST(PrintReport, AlignsLinesAndPutsRightSegmentsAtTheMargin)
{
    CPrintPreview_History r(Context(), Items(1), u"");
    FixedMetrics metrics;
    r.SetFontMetrics(&metrics);
    r.SetPage(SmallPage());
    ASSERT_TRUE(r.LoadTemplate(TemplateText(
        {u"[General]", u"Tag=KEYFARER_PRINT_TEMPL", u"[Title]", u"item_count=2",
         u"title_0=<n width=100>a<n width=200>b", u"title_1=<n width=50>c<n width=80 right>d",
         u"align=1", u"[Foot]", u"item_count=1", u"foot_0=<n width=300>e", u"align=2"})));
    RecordingCanvas canvas;
    r.RenderPage(canvas);
    // The drawn texts are a and b from the first title line, c and d from the second, and e from
    // the foot.
    ASSERT_EQ(canvas.texts.size(), 5u);
    // Centred: (1000 − 200 − 300) ÷ 2 + 100 = 350; each column's text starts at its column,
    // whatever its own length.
    EXPECT_EQ(canvas.texts[0].x, 350);
    EXPECT_EQ(canvas.texts[0].align, 0);
    // b starts one 100-unit column after a: 350 + 100.
    EXPECT_EQ(canvas.texts[1].x, 450);
    EXPECT_EQ(canvas.texts[1].align, 0);
    // A last segment marked right starts at page width − right margin − its width.
    EXPECT_EQ(canvas.texts[3].x, 1000 - 100 - 80);
    EXPECT_EQ(canvas.texts[3].align, 0);
    // Right-aligned: 1000 − 100 − 300.
    EXPECT_EQ(canvas.texts[4].x, 600);
    EXPECT_EQ(canvas.texts[4].align, 0);
}

TEST(PrintReport, TabsAdvanceToTheNextStopInsideTheMargins)
{
    struct Case
    {
        std::u16string line;
        int align;
        std::vector<std::pair<std::u16string, int32_t>> drawn; // text and its x
    } cases[] = {
        // "Name:" is 50 units; the next stop is 48 × 2 = 96 from the segment's start.
        {u"detail_0=Name:|%USER_NAME%", 0, {{u"Name:", 100}, {u"Ann", 196}}},
        // Centred as a whole: 126 units wide around 500.
        {u"detail_0=Name:|%USER_NAME%", 1, {{u"Name:", 437}, {u"Ann", 533}}},
        {u"detail_0=Name:|%USER_NAME%", 2, {{u"Name:", 774}, {u"Ann", 870}}},
        // Stops beyond the right margin: the text after the last tab ends at the margin.
        {u"detail_0=a" + std::u16string(20, u'|') + u"b", 0, {{u"a", 100}, {u"b", 890}}},
    };
    // Each case builds a one-line detail template with the case's alignment and checks every drawn
    // text's x. All texts come out left-anchored, because alignment is already worked into x.
    for (Case& c : cases) {
        // "|" stands for a tab, which the template writes as backslash t.
        std::u16string line;
        for (char16_t ch : c.line)
            line += ch == u'|' ? std::u16string(u"\\t") : std::u16string(1, ch);
        CPrintPreview_History r(Context(), Items(1), u"");
        FixedMetrics metrics;
        r.SetFontMetrics(&metrics);
        r.SetPage(SmallPage());
        ASSERT_TRUE(r.LoadTemplate(TemplateText({u"[General]", u"Tag=KEYFARER_PRINT_TEMPL",
                                                 u"[Detail]", u"item_count=1", line,
                                                 u"align=" + std::u16string(1, u'0' + c.align)})));
        RecordingCanvas canvas;
        r.RenderPage(canvas);
        ASSERT_EQ(canvas.texts.size(), c.drawn.size()) << c.align;
        for (size_t i = 0; i < c.drawn.size(); ++i) {
            EXPECT_EQ(canvas.texts[i].text, c.drawn[i].first);
            EXPECT_EQ(canvas.texts[i].x, c.drawn[i].second) << ToUtf8(c.drawn[i].first);
            EXPECT_EQ(canvas.texts[i].align, 0);
            // Every drawn text, at 10 units a character, ends at or before the right margin at
            // 900. In the last case, "b" at 890 ends exactly there.
            EXPECT_LE(canvas.texts[i].x + 10 * int32_t(canvas.texts[i].text.size()), 900);
        }
    }
}

TEST(PrintReport, BackslashNInATitlePrintsTwoLines)
{
    CPrintPreview_History r(Context(), {}, u"");
    FixedMetrics metrics;
    r.SetFontMetrics(&metrics);
    r.SetPage(SmallPage());
    // "\n" in a template value splits the title into two drawn lines. The second line, after its
    // <l> tag, counts 40 units.
    ASSERT_TRUE(r.LoadTemplate(TemplateText({u"[General]", u"Tag=KEYFARER_PRINT_TEMPL", u"[Title]",
                                             u"item_count=1", u"title_0=Typing\\n<l>report"})));
    EXPECT_EQ(r.TitleHeight(), 20 + 40);
    RecordingCanvas canvas;
    r.RenderPage(canvas);
    ASSERT_EQ(canvas.texts.size(), 2u);
    EXPECT_EQ(canvas.texts[0].text, u"Typing");
    EXPECT_EQ(canvas.texts[1].text, u"report");
    // The second line starts below the first: top margin 100 plus 20.
    EXPECT_EQ(canvas.texts[1].y, 120);
}

TEST(PrintReport, RankReportTurnsA4ToLandscape)
{
    CPrintPreview_Rank rank(Context(), std::vector<CRankEntry>(3));
    // On A4 the rank report turns landscape. Width and height swap, and the margins turn with the
    // paper, so the top takes the left margin and the right takes the bottom.
    rank.UsePrinterPage(DefaultPageGeometry());
    const PageGeometry a4 = DefaultPageGeometry();
    EXPECT_EQ(a4.width, 794);
    EXPECT_EQ(a4.height, 1123);
    EXPECT_EQ(rank.Page().width, 1123);
    EXPECT_EQ(rank.Page().height, 794);
    EXPECT_EQ(rank.Page().top, a4.left);
    EXPECT_EQ(rank.Page().right, a4.bottom);
    // A paper wide enough, or a history on A4, stays as it is.
    PageGeometry wide = PageGeometryFromMm(30000, 42000, 2500, 2500, 2500, 3500);
    // A paper already wide enough is kept as given, and the history report keeps A4 upright.
    rank.UsePrinterPage(wide);
    EXPECT_EQ(rank.Page(), wide);
    CPrintPreview_History history(Context(), {}, u"");
    history.UsePrinterPage(DefaultPageGeometry());
    EXPECT_EQ(history.Page(), DefaultPageGeometry());
}

TEST(PrintReport, RankDetailNamesTheEntryAndItsPlace)
{
    std::vector<CRankEntry> entries(2);
    entries[0].SetAccountName(u"Bob");
    entries[1].SetAccountName(u"Cy");
    CPrintPreview_Rank rank(Context(), entries);
    FixedMetrics metrics;
    rank.SetFontMetrics(&metrics);
    rank.SetPage(PageGeometry{1200, 800, 50, 50, 50, 50});
    // In the title, %USER_NAME% is the context's user. In a rank detail line, it is the entry's
    // account name, and %RECORD_POS% counts from 1.
    ASSERT_TRUE(rank.LoadTemplate(TemplateText({u"[General]", u"Tag=KEYFARER_PRINT_TEMPL", u"[Title]",
                                                u"item_count=1", u"title_0=%USER_NAME%", u"[Detail]",
                                                u"item_count=1", u"detail_0=%RECORD_POS%. %USER_NAME%"})));
    RecordingCanvas canvas;
    rank.RenderPage(canvas);
    EXPECT_EQ(canvas.Texts(), (std::vector<std::u16string>{u"Ann", u"1. Bob", u"2. Cy"}));
}

TEST(PrintReport, TrendLineChartsShareThePageLeftByTheText)
{
    CPrintPreview_TrendLine r(Context(), 99);
    FixedMetrics metrics;
    r.SetFontMetrics(&metrics);
    r.SetPage(PageGeometry{1000, 1400, 100, 100, 100, 100});
    ASSERT_TRUE(r.LoadTemplate(TemplateText(
        {u"[General]", u"Tag=KEYFARER_PRINT_TEMPL", u"[Title]", u"item_count=1",
         u"title_0=%TRENDLINE_CHARTNAME%", u"[Detail]", u"item_count=4",
         u"detail_0=%TRENDLINE_NORMALTEST%", u"detail_1=Copy", u"detail_2=%TRENDLINE_ORIGINALCOPYTEST%",
         u"detail_3=%TRENDLINE_TYPINGATWILL%", u"[Foot]", u"item_count=1", u"foot_0=%TODAY%"})));
    // The normal-test and copy-test charts take 2 units each and the free-typing chart 1, which
    // makes 5.
    EXPECT_EQ(r.ChartUnits(), 5);
    EXPECT_EQ(r.DetailHeight(), 4 * 20 + 5 * 60);
    // (1400 + 5 × 60 + 3 × 20 − 200 − 20 − 380 − 20) ÷ 5 = 228: the charts and the one text
    // line fill the 1160 units between title and foot.
    EXPECT_EQ(r.UnitHeight(), 228);
    RecordingCanvas canvas;
    r.RenderPage(canvas);
    ASSERT_EQ(canvas.charts.size(), 3u);
    EXPECT_EQ(canvas.charts[0].type, 30);
    EXPECT_EQ(canvas.charts[0].y, 120);
    // The first chart, for type 30, takes two units of 228 and starts just below the 20-unit
    // title.
    EXPECT_EQ(canvas.charts[0].height, 456);
    EXPECT_EQ(canvas.charts[0].width, 800);
    EXPECT_EQ(canvas.charts[1].type, 36);
    // The type-36 chart follows the first chart and the 20-unit "Copy" line.
    EXPECT_EQ(canvas.charts[1].y, 120 + 456 + 20);
    EXPECT_EQ(canvas.charts[2].type, 99);
    EXPECT_EQ(canvas.charts[2].height, 228);
    // The last chart, for type 99, is one unit high and ends where the 20-unit foot begins.
    EXPECT_EQ(canvas.charts[2].y + canvas.charts[2].height, 1400 - 100 - 20);
    // The chart-name placeholder prints the name for the report's type 99, and the foot prints the
    // context's day.
    EXPECT_EQ(canvas.Texts(), (std::vector<std::u16string>{u"Free typing", u"Copy", u"2024-03-09"}));

    // The single chart shows the chosen type; units stay below the cap on a tall page.
    CPrintPreview_TrendLine single(Context(), 36);
    single.SetFontMetrics(&metrics);
    single.SetPage(PageGeometry{1000, 4000, 100, 100, 100, 100});
    ASSERT_TRUE(single.LoadTemplate(TemplateText({u"[General]", u"Tag=KEYFARER_PRINT_TEMPL", u"[Detail]",
                                                  u"item_count=1", u"detail_0=%TRENDLINE_SINGLE%"})));
    // On a 4000-unit page, the unit height stops at the class's cap; the single chart's height of
    // 500 rests on that cap.
    EXPECT_EQ(single.UnitHeight(), CPrintPreview_TrendLine::kMaxUnitHeight);
    RecordingCanvas c2;
    single.RenderPage(c2);
    ASSERT_EQ(c2.charts.size(), 1u);
    // %TRENDLINE_SINGLE% draws one chart, of the type the report was built with.
    EXPECT_EQ(c2.charts[0].type, 36);
    EXPECT_EQ(c2.charts[0].height, 500);
}

} // namespace
} // namespace kf
