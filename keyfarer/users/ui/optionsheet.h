#pragma once

// The option sheets of the desk and the new-user wizard (kinds, titles and pages in
// users/optionsheets.h), built on the skinned property sheet. Each kind of sheet opens on
// the page that was active when a sheet of its kind was last closed with OK in this run.
// The pages edit the profile they are given only on OK; Cancel discards the whole sheet.

#include "content/locallayouts.h"
#include "skin/ui/tavropropertysheet.h"
#include "users/optionsheets.h"
#include "users/typingoptions.h"
#include "users/viewoptions.h"

#include <vector>

namespace kf {

class CUserProfile;
class LoginHost;

struct OptionSheetSetup
{
    OptionSheetKind kind = OptionSheetKind::Options;
    // The typing page's mode and locks, the view page's exercise kind and font lock.
    TypingPageContext typing;
    ViewPageContext view;
    bool gameViewActive = false; // the review sheet shows the game page instead of the view
};

class COptionSheet : public CTavroPropertySheet
{
    Q_OBJECT
public:
    // layouts: the installed keyboard layouts for the general page (the options sheet only).
    COptionSheet(LoginHost& host, CUserProfile& profile, const OptionSheetSetup& setup,
                 std::vector<LayoutListItem> layouts, QWidget* parent = nullptr);

    OptionSheetKind Kind() const { return m_kind; }
    // The remembered page of a kind (0 before any OK in this run).
    static int RememberedPage(OptionSheetKind kind);

public slots:
    void accept() override;

private:
    OptionSheetKind m_kind;
};

// At most this many installed layouts are offered.
inline constexpr size_t kMaxLayoutEntries = 64;

// Builds the sheet and runs it; true when it closed with OK (the profile edited). The
// options sheet first requests the installed keyboard layouts (error key
// "IDS_ERR_LISTKBLAYOUT"); when they cannot be had the sheet is not shown and false returned.
bool RunOptionSheet(LoginHost& host, CUserProfile& profile, const OptionSheetSetup& setup,
                    QWidget* parent);

// The game options page alone (the desk's game options command and the game chooser): true
// when it closed with OK.
bool RunGameOptions(LoginHost& host, CUserProfile& profile, QWidget* parent);

} // namespace kf
