#pragma once

// The option sheets of the desk and what follows their OK:
//
//   sheet     command  title                  pages in order
//   Options   32776    "IDS_WT_CONFIG"        skin, general, typing, standard view, game
//   Lesson    32783    "IDS_WT_TYPINGCONFIG"  typing (lesson mode), standard view
//   Test      32785    "IDS_WT_TYPINGCONFIG"  typing (test mode), standard view
//   Review    32788    "IDS_WT_TYPINGCONFIG"  typing (review mode), then the game page while
//                                             a game view is active, else standard view
//   Game      113      "IDS_WT_GAMECONFIG"    game
//
// After OK the caller saves the user record ("IDS_ERR_SAVEUSERCONFIG") when SavesUserRecord
// says so, and applies what changed (OptionChanges).

#include <string_view>
#include <vector>

namespace kf {

class CPrivileges;
class CUserProfile;

enum class OptionSheetKind { Options, Lesson, Test, Review, Game };
enum class OptionPageKind { Skin, General, Typing, View, Game };

inline constexpr int kOptionSheetKinds = 5;

std::u16string_view OptionSheetTitleKey(OptionSheetKind kind);
std::vector<OptionPageKind> OptionSheetPages(OptionSheetKind kind, bool gameViewActive = false);

// Whether OK of the sheet saves the user record: the options sheet always; the lesson and
// review sheets with EditTypingOptions, EditGameOptions or EditViewOptions; the test sheet
// with EditTypingOptions or EditViewOptions; the game sheet with EditGameOptions.
bool SavesUserRecord(OptionSheetKind kind, const CPrivileges& privileges);

// What the application re-applies after a sheet, from the profile before and after it. The
// desk re-reads everything else itself (CTypingDeskWnd::ApplyChangedOptions: the view of a
// running exercise, the on-screen keyboard, the music, the icons), so only what lies outside
// it is told here.
struct OptionChanges
{
    bool look = false;       // hue or saturation: the skin is recoloured
    bool screenSize = false; // the frame takes the new window size
    bool layout = false;     // the keyboard layout is loaded again
    bool sound = false;      // the key sounds are switched
};

// The look and the window size count only with EditAppearance; after the options sheet the
// layout is loaded again whenever EditKeyboardLayout is granted.
OptionChanges CompareOptions(const CUserProfile& before, const CUserProfile& after,
                             const CPrivileges& privileges, OptionSheetKind kind);

} // namespace kf
