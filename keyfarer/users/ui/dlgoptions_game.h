#pragma once

// CDlgOptions_Game: the game options page, stored in the profile's "Game_Config" fields:
// the difficulty (five choices; the game speed follows from it), the game time in minutes
// (0 to 120, 0 for no limit) and the automatic speed. Rules in users/lookgameoptions.h.
// Without EditGameOptions every control is disabled and OK stores nothing.
//
// RunGameOptions opens it alone, as the desk's game options command and the game chooser do.

#include "users/lookgameoptions.h"
#include "users/ui/optionspage.h"

#include <array>

namespace kf {

class CFlatEdit;
class CKFCheckBox;
class CKFRadioButton;

class CDlgOptions_Game : public COptionsPage
{
    Q_OBJECT
public:
    CDlgOptions_Game(LoginHost& host, CUserProfile& profile, QWidget* parent = nullptr);

    GameOptionsState State() const;
    CKFRadioButton* LevelButton(int level) const { return m_levels[size_t(level)]; }

protected:
    std::optional<OptionRefusal> Check() override;
    void Store() override;

private:
    std::array<CKFRadioButton*, kGameLevels> m_levels{};
    CFlatEdit* m_time;
    CKFCheckBox* m_autoAdjust;
};

} // namespace kf
