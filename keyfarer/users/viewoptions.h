#pragma once

// The standard view options page: the font (name, size for tests and reviews, size for
// lessons, bold), the layout of the text (character and line spacing, the marks drawn for a
// space and a tab, the animated pointer, the separate typing line, word wrap) and the four
// colours of the text view. All of it needs EditViewOptions. In free typing the two marks and
// the pointer box are disabled; while the desk locks the font, the font list is.
//
// The two font sizes share one field (tests in the low, lessons in the high 16 bits), and the
// pointer and separate-line boxes share one byte (low and high 4 bits).

#include "users/optionrules.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kf {

class CPrivileges;
class CUserProfile;

struct ViewPageContext
{
    int exerciseKind = 0; // 99: free typing
    bool fontLocked = false;
};

struct ViewPageState
{
    std::u16string fontName;
    std::u16string fontSize;       // Font_Size, 9 to 99
    std::u16string lessonFontSize; // Lesson_Font_Size, 9 to 99
    bool bold = false;
    std::u16string charSpace; // Intercharacter_Spacing, 0 to 50
    std::u16string rowSpace;  // Interrow_spacing, 10 to 50
    std::u16string spaceString;
    std::u16string tabString;
    bool bitCaret = false;
    bool doubleLine = false;
    bool wordBreak = false;
    // Normal text, correct text, error text, background; 0x00BBGGRR.
    std::array<uint32_t, 4> colors{};
};

struct ViewPageEnables
{
    bool all = false;      // everything not named below
    bool fontList = false; // the font list and its label
    bool marks = false;    // space mark, tab mark and the pointer box
};

inline constexpr int kMaxViewMarkLength = 8;

ViewPageEnables ViewPageEnabled(const CPrivileges& privileges, const ViewPageContext& context);

ViewPageState LoadViewPage(const CUserProfile& profile);

// OK's checks, in order: the space and then the tab mark at most 8 characters
// ("IDS_ERR_STRINGLENGTH"), the two font sizes 9 to 99 ("IDS_ERR_FONTSIZE"), the character
// spacing 0 to 50 ("IDS_ERR_CHARSPACE"), the line spacing 10 to 50 ("IDS_ERR_ROWSPACE").
// Each accepted spacing is written back into its edit as a plain number. Only with
// EditViewOptions.
std::optional<OptionRefusal> CheckViewPage(ViewPageState& state, const CPrivileges& privileges);

// OK's stores (nothing without EditViewOptions). A mark of 8 characters keeps its first 7,
// which is all its field holds.
void StoreViewPage(const ViewPageState& state, const CPrivileges& privileges,
                   CUserProfile& profile);

// One installed font family as the font list sees it.
struct FontFamilyInfo
{
    std::u16string name;
    bool fixedPitch = false; // every character as wide as the others
};

// The font list: every family once, in the order given, whatever script it is made for (a
// learner may want a font of his own, one made for dyslexic readers or one of his language).
// The narrow form, used while the separate typing line is on, holds the fixed-width families
// only: the typed line puts each typed letter where its sample letter stands, so in a
// proportional font a wrong letter wider than the one it replaces runs into its neighbours.
std::vector<std::u16string> FontListEntries(const std::vector<FontFamilyInfo>& fonts, bool narrow);

// The entry the list shows for a font name after a refill: the name itself, listed or not (a
// font the system lacks, or one the narrow list leaves out, is kept until the user chooses
// another; the page adds it at the end of the list); the first entry only when there is no
// name.
std::u16string ReselectFont(const std::vector<std::u16string>& entries, std::u16string_view name);

// Whether the font list holds the name (compared without regard to case): what kftool accepts
// for the font of the page.
bool FontIsListed(const std::vector<std::u16string>& entries, std::u16string_view name);

} // namespace kf
