/*
 * Builds the game options page: one group of difficulty radio buttons, and one with the game time
 * and the automatic speed, filled from the profile by LoadGameOptions. State reads the controls
 * back into a GameOptionsState. Check hands that state to the game-option rules and Store writes
 * it, both with the user's privileges, through the COptionsPage overrides.
 */
#include "users/ui/dlgoptions_game.h"

#include "content/privileges.h"
#include "skin/ui/flatedit.h"
#include "skin/ui/kfcheckbox.h"
#include "skin/ui/kfradiobutton.h"
#include "skin/ui/skingroupbox.h"
#include "skin/ui/skinpixmaps.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace kf {

CDlgOptions_Game::CDlgOptions_Game(LoginHost& host, CUserProfile& profile, QWidget* parent)
    : COptionsPage(host, profile, u"IDS_WT_GAMECONFIG", parent), m_time(NumberEdit("time", 3)),
      m_autoAdjust(Box("autoadjust", u"IDS_CT_KF_AUTOADJUSTSPEED"))
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(4, 4, 4, 4);
    column->setSpacing(12);

    QGridLayout* grid = nullptr;
    CSkinGroupBox* difficulty = Group(u"IDS_CT_KF_DIFFICULTYLEVEL", grid);
    const char16_t* levelKeys[] = {u"IDS_CT_KF_VEASY", u"IDS_CT_KF_EASY", u"IDS_CT_KF_NORMAL",
                                   u"IDS_CT_KF_HARD", u"IDS_CT_KF_EXPERT"};
    // The radio buttons are exclusive among the children of one parent: the group.
    for (int i = 0; i < kGameLevels; ++i) {
        m_levels[size_t(i)] = new CKFRadioButton(Look(), Text(levelKeys[i]), difficulty);
        grid->addWidget(m_levels[size_t(i)], i, 0);
    }
    Register("level", m_levels[0]);

    CSkinGroupBox* misc = Group(u"IDS_CT_KF_MISC", grid);
    grid->addWidget(Label(u"IDS_CT_KF_GAMETIME"), 0, 0);
    grid->addWidget(WithUnit(m_time, u"IDS_UNITABBR_MIN"), 0, 1);
    grid->addWidget(m_autoAdjust, 1, 0, 1, 2);
    grid->setColumnStretch(1, 1);

    auto* row = new QHBoxLayout;
    row->setSpacing(12);
    row->addWidget(difficulty, 1);
    row->addWidget(misc, 2, Qt::AlignTop);
    column->addLayout(row);
    column->addStretch(1);

    const GameOptionsState s = LoadGameOptions(profile);
    // A negative level leaves every button unchecked, and State then reads -1.
    if (s.level >= 0)
        m_levels[size_t(s.level)]->setChecked(true);
    m_time->setText(ToQString(s.time));
    m_autoAdjust->setChecked(s.autoAdjust);

    // Without EditGameOptions, both groups and every direct child widget are disabled.
    const bool enabled = Privileges().EditGameOptions();
    difficulty->setEnabled(enabled);
    misc->setEnabled(enabled);
    for (QWidget* w : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        w->setEnabled(enabled);
}

GameOptionsState CDlgOptions_Game::State() const
{
    GameOptionsState s;
    s.level = -1;
    // The last checked button wins; with none checked the level stays -1.
    for (int i = 0; i < kGameLevels; ++i)
        if (m_levels[size_t(i)]->isChecked())
            s.level = i;
    s.time = FromQString(m_time->text());
    s.autoAdjust = m_autoAdjust->isChecked();
    return s;
}

std::optional<OptionRefusal> CDlgOptions_Game::Check()
{
    return CheckGameOptions(State(), Privileges());
}

void CDlgOptions_Game::Store()
{
    StoreGameOptions(State(), Privileges(), Profile());
}

} // namespace kf
