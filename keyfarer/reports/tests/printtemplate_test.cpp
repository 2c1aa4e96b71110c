/*
 * Checks the print template reader and the helpers that render its lines. CPrintTemplate::Parse
 * accepts text only under the exact general tag, then fills the fonts and the title, detail and
 * foot blocks, keeping each value within its limits. ParseLineMarkup splits one block line into
 * font segments, RuleOfLine picks out whole rule lines, and FillPlaceholders puts values in for
 * %NAME% markers. The template text is built with TemplateText, so every line ends in CR LF as it
 * would in a file.
 */
#include "reports/linemarkup.h"
#include "reports/placeholders.h"
#include "reports/printtemplate.h"
#include "reporttestsupport.h"

#include <gtest/gtest.h>

namespace kf {
namespace {

using test::TemplateText;

TEST(PrintTemplate, WrongOrMissingTagLaysOutNothing)
{
    // The tag is compared exactly, so a different name, the right name in lower case and an empty
    // line all fail.
    for (std::u16string_view tag : {u"Tag=KEYFARER_PRINT", u"Tag=keyfarer_print_templ", u""}) {
        CPrintTemplate t;
        EXPECT_FALSE(t.Parse(TemplateText({u"[General]", tag, u"[Title]", u"item_count=1",
                                           u"title_0=Hello"})));
        EXPECT_FALSE(t.Valid());
        EXPECT_TRUE(t.Title().Empty());
        // 180 is the size Large has before any parse, so a rejected template leaves the fonts
        // unchanged.
        EXPECT_EQ(t.Font(ReportFontRole::Large).size, 180) << "starting fonts stay";
    }
}

TEST(PrintTemplate, ReadsFontGroupsWithDefaultsAndDerivesBoldNormal)
{
    CPrintTemplate t;
    // Size 5 is below the allowed range and 99999 is above it. The middle face is longer than
    // kMaxFaceLength.
    ASSERT_TRUE(t.Parse(TemplateText({u"[General]", u"Tag=KEYFARER_PRINT_TEMPL", u"[Font]",
                                      u"normal_font_face=Courier New", u"normal_font_size=100",
                                      u"normal_font_bold=0", u"large_font_size=5",
                                      u"small_font_size=99999",
                                      u"middle_font_face=AVeryLongFaceNameThatRunsOnAndOnAndOn"})));
    const ReportFont& normal = t.Font(ReportFontRole::Normal);
    EXPECT_EQ(normal.face, u"Courier New");
    EXPECT_EQ(normal.size, 100);
    EXPECT_FALSE(normal.bold);
    // BoldNormal has no keys of its own: it takes the normal face and size and turns bold on.
    const ReportFont& bold = t.Font(ReportFontRole::BoldNormal);
    EXPECT_EQ(bold.face, u"Courier New");
    EXPECT_EQ(bold.size, 100);
    EXPECT_TRUE(bold.bold);
    // Missing keys take the template defaults (bold on), sizes are kept sane, faces cut.
    EXPECT_EQ(t.Font(ReportFontRole::Large).size, CPrintTemplate::kMinFontSize);
    EXPECT_TRUE(t.Font(ReportFontRole::Large).bold);
    EXPECT_EQ(t.Font(ReportFontRole::Small).size, CPrintTemplate::kMaxFontSize);
    // Middle has no size key here, so 120 is its default.
    EXPECT_EQ(t.Font(ReportFontRole::Middle).size, 120);
    EXPECT_EQ(t.Font(ReportFontRole::Middle).face.size(), CPrintTemplate::kMaxFaceLength);
}

TEST(PrintTemplate, ReadsBlocksWithEscapesAlignmentAndLimits)
{
    const std::u16string longLine(400, u'x');
    CPrintTemplate t;
    // In title_0 the \\n escape becomes a line break. In title_1 the \\t escape becomes a tab and
    // the unknown \\x is kept as written. The two title lines are joined with a line break.
    ASSERT_TRUE(t.Parse(TemplateText({u"[General]", u"Tag=KEYFARER_PRINT_TEMPL",
                                      u"[Title]", u"item_count=2", u"title_0=Typing\\ncertificate",
                                      u"title_1=a\\tb\\x", u"align=1",
                                      u"[Detail]", u"item_count=3", u"detail_0=one",
                                      u"detail_2=" + longLine, u"align=7",
                                      u"[Foot]", u"item_count=99999999", u"foot_0=end", u"align=2"})));
    EXPECT_EQ(t.Title().text, u"Typing\ncertificate\na\tb\\x");
    EXPECT_EQ(t.Title().align, 1);
    // A missing line is an empty line; a long one is cut to 260 characters.
    EXPECT_EQ(t.Detail().text, u"one\n\n" + longLine.substr(0, 260));
    EXPECT_EQ(t.Detail().align, 0) << "an unknown alignment keeps the previous one";
    EXPECT_EQ(t.Foot().align, 2);
    // The count of 99999999 is capped at kMaxBlockLines. The lines after foot_0 are missing and
    // count as empty, so the block still splits into exactly that many lines.
    EXPECT_EQ(SplitBlockLines(t.Foot().text).size(), size_t(CPrintTemplate::kMaxBlockLines));
}

TEST(LineMarkup, SplitsSegmentsByTags)
{
    using R = ReportFontRole;
    struct Case
    {
        std::u16string_view line;
        std::vector<MarkupSegment> segments;
    };
    // Empty text before the first tag is dropped, but a tag with nothing after it still yields one
    // empty segment. Tag words are matched without regard to case, and the width takes the first
    // number after its word. The word right sets the flag. An unknown tag such as <x> or <> gives
    // Normal, and a < with no closing > stays as text. A width past the limit becomes
    // kMaxSegmentWidth.
    const Case cases[] = {
        {u"plain", {{R::Normal, 0, false, u"plain"}}},
        {u"", {{R::Normal, 0, false, u""}}},
        {u"<b width=200>Name:<n>%USER_NAME%",
         {{R::BoldNormal, 200, false, u"Name:"}, {R::Normal, 0, false, u"%USER_NAME%"}}},
        {u"lead<L>big<M>mid<S>small<x>n",
         {{R::Normal, 0, false, u"lead"}, {R::Large, 0, false, u"big"}, {R::Middle, 0, false, u"mid"},
          {R::Small, 0, false, u"small"}, {R::Normal, 0, false, u"n"}}},
        {u"<n WIDTH 80px 90>a<n right width=120>b",
         {{R::Normal, 80, false, u"a"}, {R::Normal, 120, true, u"b"}}},
        {u"<b>", {{R::BoldNormal, 0, false, u""}}},
        {u"a < b", {{R::Normal, 0, false, u"a < b"}}},
        {u"<>x<b width=99999999999>y",
         {{R::Normal, 0, false, u"x"}, {R::BoldNormal, kMaxSegmentWidth, false, u"y"}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseLineMarkup(c.line), c.segments) << std::string(c.line.begin(), c.line.end());
}

TEST(LineMarkup, RecognisesRuleLinesOnlyWhole)
{
    // Only the exact text with matching case counts, so a leading space or lower case gives None.
    EXPECT_EQ(RuleOfLine(u"%THICK_LINE%"), RuleKind::Thick);
    EXPECT_EQ(RuleOfLine(u"%LINE%"), RuleKind::Thin);
    EXPECT_EQ(RuleOfLine(u" %LINE%"), RuleKind::None);
    EXPECT_EQ(RuleOfLine(u"%line%"), RuleKind::None);
}

TEST(Placeholders, FillsEveryOccurrenceInOnePass)
{
    PlaceholderValues v;
    // This value contains a marker of its own, to show that a filled value is not scanned again.
    v.Set(u"USER_NAME", u"%PAGE_NUM% Ann");
    v.Set(u"PAGE_NUM", u"3");
    // Setting PAGE_NUM a second time keeps the later value, 4.
    v.Set(u"PAGE_NUM", u"4");
    EXPECT_EQ(FillPlaceholders(u"%USER_NAME%/%PAGE_NUM%/%PAGE_NUM%", v), u"%PAGE_NUM% Ann/4/4");
    // The % in "100%" starts no known name, so it stays as text and scanning resumes at the next
    // %.
    EXPECT_EQ(FillPlaceholders(u"100% done %PAGE_NUM%", v), u"100% done 4");
    EXPECT_EQ(FillPlaceholders(u"%UNKNOWN% %", v), u"%UNKNOWN% %");
    // The empty name between the first two signs is unknown. The second % then opens PAGE_NUM, and
    // the outer signs remain.
    EXPECT_EQ(FillPlaceholders(u"%%PAGE_NUM%%", v), u"%4%");
}

} // namespace
} // namespace kf
