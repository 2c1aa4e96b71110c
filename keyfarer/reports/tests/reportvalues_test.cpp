/*
 * Checks how results become placeholder values on printed reports. AddDiplomaValues turns one
 * CResultRecord and a ReportContext into named strings such as speeds, accuracy, counts and the
 * test's name. CPrintPreview_Diploma and CPrintPreview_History load a template, fill its markers
 * from those values and draw onto a RecordingCanvas, whose texts are compared whole. The context
 * uses the shared test strings and a date callback whose output shows whether it was given zero.
 */
#include "reports/printpreview_diploma.h"
#include "reports/printpreview_history.h"
#include "reports/reportvalues.h"
#include "reporttestsupport.h"

#include "content/resstring.h"
#include "platform/localeform.h"

#include <gtest/gtest.h>

namespace kf {
namespace {

ReportContext Context(bool wpm = false, uint32_t factor = 5)
{
    ReportContext c;
    c.strings = &test::TestStrings();
    c.wordsPerMinute = wpm;
    c.errorFactor = factor;
    c.userName = u"Ann";
    // The callback gives "at 0" for a zero time and "at t" for any other, so the expected texts
    // show which case was reached.
    c.dateTimeText = [](int64_t s) { return u"at " + std::u16string(s == 0 ? u"0" : u"t"); };
    return c;
}

CResultRecord Result(uint8_t kind, uint32_t ms, uint32_t typed, uint32_t correct)
{
    CResultRecord r;
    r.SetExerciseKind(kind);
    r.SetTypingTime(ms);
    r.SetCharsTyped(typed);
    r.SetCharsCorrect(correct);
    // TEST_FILENAME is expected to be "The Fox", so both the folder path and the extension are
    // dropped.
    r.SetLessonName(u"C:\\Texts\\Fables\\The Fox.TXT");
    return r;
}

std::u16string Value(const PlaceholderValues& v, std::u16string_view name)
{
    const std::u16string* s = v.Find(name);
    return s ? *s : u"<none>";
}

// The accuracy as the interface language writes a percentage: German "90,0 %", not "90,0%".
TEST(DiplomaValues, AccuracyInTheLanguagesForm)
{
    CResString german;
    // The accuracy format comes from this string, so the space before the percent sign follows the
    // language.
    const std::u16string file = u"[String]\ntype=t\nIDS_TYPINGINFO_ACCURACYVALUE=%.1f %%\n";
    ASSERT_TRUE(german.ParseStringText(file.data(), uint32_t(file.size() * 2)));
    ReportContext c = Context();
    c.strings = &german;
    // The locale setting is global and is set back to "en" at the end, so later tests see the
    // usual decimal point.
    SetLocaleForm(u"de");
    PlaceholderValues v;
    // 6 errors weighted by 5 give 30, so the net count is 270 of 300 strokes, which is 90 percent.
    AddDiplomaValues(Result(30, 120000, 300, 294), c, v);
    EXPECT_EQ(Value(v, u"ACCURACY"), u"90,0 %");
    PlaceholderValues zero;
    AddDiplomaValues(Result(30, 60000, 0, 0), c, zero);
    // With no strokes the accuracy is written as a bare 0, without a decimal digit.
    EXPECT_EQ(Value(zero, u"ACCURACY"), u"0 %");
    SetLocaleForm(u"en");
}

TEST(DiplomaValues, FiguresSpeedsAndZeroCases)
{
    struct Case
    {
        const char* what;
        uint32_t ms, typed, correct, factor;
        bool wpm;
        std::u16string_view gross, net, accuracy, netHits, errorHits;
    };
    // Worked cases: 300 strokes in 2 minutes is 150 CPM, or 30 WPM at 5 characters a word. 20
    // errors times 5 equal the 100 strokes and leave a net of 0. A zero result is written without
    // a decimal digit. With no typing time the speeds are 0 but the accuracy is still 100. More
    // correct than typed counts as no errors.
    const Case cases[] = {
        // 300 strokes, 6 errors, factor 5 in 2 minutes: net 270.
        {"plain", 120000, 300, 294, 5, false, u"150.0 CPM", u"135.0 CPM", u"90.0%", u"270", u"30"},
        {"words per minute", 120000, 300, 294, 5, true, u"30.0 WPM", u"27.0 WPM", u"90.0%", u"270", u"30"},
        {"factor 0 counts as 5", 120000, 300, 294, 0, false, u"150.0 CPM", u"135.0 CPM", u"90.0%", u"270", u"30"},
        {"no strokes", 60000, 0, 0, 5, false, u"0 CPM", u"0 CPM", u"0%", u"0", u"0"},
        {"weighted errors reach the strokes", 60000, 100, 80, 5, false, u"100.0 CPM", u"0 CPM", u"0%", u"0", u"100"},
        {"19 errors leave 5", 60000, 100, 81, 5, false, u"100.0 CPM", u"5.0 CPM", u"5.0%", u"5", u"95"},
        {"no typing time", 0, 100, 100, 5, false, u"0 CPM", u"0 CPM", u"100.0%", u"100", u"0"},
        {"more correct than typed", 60000, 10, 50, 5, false, u"10.0 CPM", u"10.0 CPM", u"100.0%", u"10", u"0"},
    };
    for (const Case& c : cases) {
        PlaceholderValues v;
        AddDiplomaValues(Result(30, c.ms, c.typed, c.correct), Context(c.wpm, c.factor), v);
        EXPECT_EQ(Value(v, u"GROSS_SPEED"), c.gross) << c.what;
        EXPECT_EQ(Value(v, u"NET_SPEED"), c.net) << c.what;
        EXPECT_EQ(Value(v, u"ACCURACY"), c.accuracy) << c.what;
        EXPECT_EQ(Value(v, u"NET_HITS"), c.netHits) << c.what;
        EXPECT_EQ(Value(v, u"ERROR_HITS"), c.errorHits) << c.what;
        // ERROR_FACTOR reads 5 even in the case built with factor 0.
        EXPECT_EQ(Value(v, u"ERROR_FACTOR"), u"5") << c.what;
    }
}

TEST(DiplomaValues, NamesTheTestAndItsKind)
{
    struct Case
    {
        uint8_t kind;
        std::u16string_view file, type;
    };
    // Kinds 30 and 32 are typing tests and 36 and 37 are copy tests. Any other kind, here 99, is
    // named "Free typing" and gets no TEST_TYPE value.
    const Case cases[] = {
        {30, u"The Fox", u"Typing test"}, {32, u"The Fox", u"Typing test"},
        {36, u"The Fox", u"Copy test"},   {37, u"The Fox", u"Copy test"},
        {99, u"Free typing", u"<none>"},
    };
    for (const Case& c : cases) {
        PlaceholderValues v;
        AddDiplomaValues(Result(c.kind, 125000, 10, 10), Context(), v);
        EXPECT_EQ(Value(v, u"TEST_FILENAME"), c.file) << int(c.kind);
        EXPECT_EQ(Value(v, u"TEST_TYPE"), c.type) << int(c.kind);
        // 125000 ms is 125 seconds, shown as whole minutes and the seconds left over.
        EXPECT_EQ(Value(v, u"DURATION"), u"2 min 5 s");
    }
    EXPECT_EQ(CPrintPreview_Diploma::TemplateFile(Result(99, 1, 1, 1)), u"printtempl_testtaw.txt");
    EXPECT_EQ(CPrintPreview_Diploma::TemplateFile(Result(36, 1, 1, 1)), u"printtempl_result.txt");
}

TEST(DiplomaValues, FillTheWholeDiplomaOnce)
{
    CPrintPreview_Diploma diploma(Context(), Result(99, 60000, 120, 120));
    test::FixedMetrics metrics;
    diploma.SetFontMetrics(&metrics);
    ASSERT_TRUE(diploma.LoadTemplate(test::TemplateText(
        {u"[General]", u"Tag=KEYFARER_PRINT_TEMPL", u"[Title]", u"item_count=1",
         u"title_0=%TEST_FILENAME% %TEST_TYPE%", u"[Detail]", u"item_count=2",
         u"detail_0=%USER_NAME%: %NET_SPEED%", u"detail_1=%ACCURACY% %USE_DATE%"})));
    EXPECT_EQ(diploma.PageCount(), 1);
    test::RecordingCanvas canvas;
    diploma.RenderPage(canvas);
    // TEST_TYPE has no value for kind 99, so its marker is printed unchanged. 120 correct strokes
    // in 60 s give 120.0 CPM and 100.0%, and the date callback received 0.
    EXPECT_EQ(canvas.Texts(), (std::vector<std::u16string>{u"Free typing %TEST_TYPE%",
                                                           u"Ann: 120.0 CPM", u"100.0% at 0"}));
}

TEST(HistoryValues, DetailFormatsAsThePageShowsThem)
{
    CHistoryItem item;
    item.SetContentName(u"$FREETYPING$");
    item.SetDuration(3725);
    item.SetGrossStrokes(500);
    item.SetNetStrokes(450);
    item.SetErrorStrokes(10);
    item.SetGrossSpeed(80.5f);
    item.SetNetSpeed(72.5f);
    item.SetAccuracy(90.0f);
    item.SetDateTime(1700000000);
    // This context has error factor 0, yet ERROR_HITS comes out as 10 times 5, which is 50.
    CPrintPreview_History report(Context(false, 0), {item}, u"Free typing");
    test::FixedMetrics metrics;
    report.SetFontMetrics(&metrics);
    ASSERT_TRUE(report.LoadTemplate(test::TemplateText(
        {u"[General]", u"Tag=KEYFARER_PRINT_TEMPL", u"[Title]", u"item_count=1",
         u"title_0=%CATEGORY_USE% %TIMES_USAGE% %PAGE_NUM%/%PAGE_COUNT%", u"[Detail]", u"item_count=1",
         u"detail_0=[%CONTENT_NAME%] %DURATION% %GROSS_HITS% %NET_HITS% %ERROR_STROKES% "
         u"%ERROR_HITS% %ERROR_FACTOR% %GROSS_SPEED% %NET_SPEED% %ACCURACY% %USE_DATE%"})));
    test::RecordingCanvas canvas;
    report.RenderPage(canvas);
    // The content name is shown as empty. 3725 s splits into 1 h 2 min 5 s. The accuracy has two
    // decimals and no percent sign, unlike the diploma. TIMES_USAGE counts the one item.
    EXPECT_EQ(canvas.Texts(),
              (std::vector<std::u16string>{u"Free typing 1 1/1",
                                           u"[] 1 h 2 min 5 s 500 450 10 50 5 80.5 CPM 72.5 CPM 90.00 at t"}));
}

} // namespace
} // namespace kf
