/*
 * Connects the view options page to the user profile. LoadViewPage fills the page state from the
 * profile, CheckViewPage validates and normalises it on OK, and StoreViewPage writes it back; the
 * last two do nothing without EditViewOptions. Both marks pass through viewmarks with texts from
 * the string table, so a shipped mark shows in the interface language. The font helpers build the
 * font list, pick its selection after a refill and test a name against it.
 */
#include "viewoptions.h"

#include "content/privileges.h"
#include "content/resstring.h"
#include "platform/codes.h"
#include "platform/utf.h"
#include "users/userprofile.h"
#include "users/viewmarks.h"

#include <algorithm>

namespace kf {

namespace {

// The marks' texts come from the program's string table (none in kftool: the shipped marks).
std::u16string StringTableText(std::u16string_view key)
{
    return GetResString(key);
}

} // namespace

ViewPageEnables ViewPageEnabled(const CPrivileges& privileges, const ViewPageContext& c)
{
    ViewPageEnables e;
    // Without the privilege every control stays disabled, whatever the context.
    if (!privileges.EditViewOptions())
        return e;
    e.all = true;
    e.fontList = !c.fontLocked;
    e.marks = c.exerciseKind != kind::kFreeTyping;
    return e;
}

ViewPageState LoadViewPage(const CUserProfile& p)
{
    ViewPageState s;
    s.fontName = p.FontName();
    s.fontSize = EditText(p.FontSize());
    s.lessonFontSize = EditText(p.LessonFontSize());
    s.bold = p.FontBold() != 0;
    s.charSpace = EditText(p.IntercharacterSpacing());
    s.rowSpace = EditText(p.InterrowSpacing());
    s.spaceString = ShownSpaceMark(p.SpaceString(), StringTableText);
    s.tabString = ShownTabMark(p.TabString(), StringTableText);
    s.bitCaret = p.UseBitCaret() != 0;
    s.doubleLine = p.DoubleLineView() != 0;
    s.wordBreak = p.AllowWordBreak() != 0;
    s.colors = {p.ColorNormalText(), p.ColorCorrectText(), p.ColorErrorText(), p.ColorBackground()};
    return s;
}

std::optional<OptionRefusal> CheckViewPage(ViewPageState& s, const CPrivileges& privileges)
{
    if (!privileges.EditViewOptions())
        return std::nullopt;
    // The limit as text with a space on each side, passed as the length message's argument.
    const std::u16string eight = u" " + EditText(kMaxViewMarkLength) + u" ";
    // Lengths are counted in UTF-16 units. The first failing check is returned, and later checks
    // do not run.
    if (s.spaceString.size() > size_t(kMaxViewMarkLength))
        return OptionRefusal{u"IDS_ERR_STRINGLENGTH", eight, "spacestring"};
    if (s.tabString.size() > size_t(kMaxViewMarkLength))
        return OptionRefusal{u"IDS_ERR_STRINGLENGTH", eight, "tabstring"};
    if (auto r = CheckEditRange(s.fontSize, 9, 99, u"IDS_ERR_FONTSIZE", "fontsize"))
        return r;
    if (auto r = CheckEditRange(s.lessonFontSize, 9, 99, u"IDS_ERR_FONTSIZE", "lessonfontsize"))
        return r;
    if (auto r = CheckEditRange(s.charSpace, 0, 50, u"IDS_ERR_CHARSPACE", "charspace"))
        return r;
    // An accepted spacing is rewritten as the number read from it, so the edit shows the value
    // that StoreViewPage will store.
    s.charSpace = EditText(ReadEditNumber(s.charSpace));
    if (auto r = CheckEditRange(s.rowSpace, 10, 50, u"IDS_ERR_ROWSPACE", "rowspace"))
        return r;
    s.rowSpace = EditText(ReadEditNumber(s.rowSpace));
    return std::nullopt;
}

void StoreViewPage(const ViewPageState& s, const CPrivileges& privileges, CUserProfile& p)
{
    if (!privileges.EditViewOptions())
        return;
    p.SetFontName(CutWhole(s.fontName, CUserProfile::kFontNameUnits - 1));
    // The narrowing casts rely on CheckViewPage having held the sizes to 9 to 99 and the spacings
    // to 0 to 50.
    p.SetFontSize(uint16_t(ReadEditNumber(s.fontSize)));
    p.SetLessonFontSize(uint16_t(ReadEditNumber(s.lessonFontSize)));
    p.SetFontBold(s.bold ? 1 : 0);
    p.SetIntercharacterSpacing(uint8_t(ReadEditNumber(s.charSpace)));
    p.SetInterrowSpacing(uint8_t(ReadEditNumber(s.rowSpace)));
    p.SetSpaceString(CutWhole(StoredSpaceMark(s.spaceString, StringTableText), CUserProfile::kViewStringUnits - 1));
    p.SetTabString(CutWhole(StoredTabMark(s.tabString, StringTableText), CUserProfile::kViewStringUnits - 1));
    p.SetUseBitCaret(s.bitCaret ? 1 : 0);
    p.SetDoubleLineView(s.doubleLine ? 1 : 0);
    p.SetAllowWordBreak(s.wordBreak ? 1 : 0);
    p.SetColorNormalText(s.colors[0]);
    p.SetColorCorrectText(s.colors[1]);
    p.SetColorErrorText(s.colors[2]);
    p.SetColorBackground(s.colors[3]);
}

std::vector<std::u16string> FontListEntries(const std::vector<FontFamilyInfo>& fonts, bool narrow)
{
    std::vector<std::u16string> names;
    for (const FontFamilyInfo& f : fonts) {
        // Families with a Chinese charset and nameless ones are skipped. A repeated name is not
        // added again, so its first occurrence keeps its place.
        if (f.chineseCharset || f.name.empty())
            continue;
        // The narrow list keeps only families whose widest character is exactly twice their
        // average width.
        if (narrow && f.maxCharWidth != 2 * f.averageCharWidth)
            continue;
        if (std::find(names.begin(), names.end(), f.name) == names.end())
            names.push_back(f.name);
    }
    return names;
}

std::u16string ReselectFont(const std::vector<std::u16string>& entries, std::u16string_view name)
{
    // A non-empty name is returned even when it is not listed. An empty name with an empty list
    // stays empty.
    if (!name.empty() || entries.empty())
        return std::u16string(name);
    return entries.front();
}

bool FontIsListed(const std::vector<std::u16string>& entries, std::u16string_view name)
{
    return std::any_of(entries.begin(), entries.end(),
                       [name](const std::u16string& e) { return EqualsNoCase(e, name); });
}

} // namespace kf
