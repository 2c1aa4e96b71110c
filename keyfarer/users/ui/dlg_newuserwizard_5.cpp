/*
 * Wizard page 5 builds the window-size list and the skin colour controls. The theme list, both
 * sliders, their value labels and the preview are handed to a CSkinTuner that links them.
 * OnSetActive loads the screen size, hue and saturation from the profile once. OnKillActive stores
 * the size row and the tuner's current hue shift and saturation change.
 */
#include "users/ui/dlg_newuserwizard_5.h"

#include "skin/ui/kfcombox.h"
#include "skin/ui/kfsliderctrl.h"
#include "skin/ui/skinpreviewctrl.h"
#include "users/ui/dlg_wizard.h"
#include "users/ui/loginhost.h"
#include "users/ui/skinlabel.h"
#include "users/ui/skintuner.h"
#include "users/userprofile.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>

#include <string>

namespace kf {

CDlg_NewUserWizard_5::CDlg_NewUserWizard_5(CDlg_Wizard& wizard)
    : CNewUserWizardPage(wizard, 5), m_screenSize(new CKFCombox(Look(), this)),
      m_themes(new CKFCombox(Look(), this)), m_hue(new CKFSliderCtrl(this)),
      m_saturation(new CKFSliderCtrl(this)), m_hueValue(MakeSkinLabel(LookRef(), {}, this)),
      m_saturationValue(MakeSkinLabel(LookRef(), {}, this)),
      m_preview(new CSkinPreviewCtrl(Look(), this)),
      m_tuner(new CSkinTuner({m_themes, m_hue, m_saturation, m_hueValue, m_saturationValue, m_preview},
                             Look(), Host().InstallFolder(), Text(u"IDS_CT_SKIN_CUSTOMTHEME"),
                             [this](std::u16string_view key) { return Text(key); }, this))
{
    AddTip(u"IDS_WIZARD_5_TIPS");
    // There is one entry per screen mode up to full screen; row i takes the text key ending in the
    // digit i.
    for (int i = 0; i < kScreenSizes; ++i)
        m_screenSize->addItem(
            Text(u"IDS_CT_SKIN_SCREENSIZE_" + std::u16string(1, char16_t(u'0' + i))));
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(10);
    int row = 0;
    grid->addWidget(Caption(u"IDS_CT_SKIN_SCREENSIZE"), row, 0);
    grid->addWidget(m_screenSize, row++, 1, 1, 2);
    grid->addWidget(Caption(u"IDS_WIZARD_5_PRESENT"), row, 0);
    grid->addWidget(m_themes, row++, 1, 1, 2);
    grid->addWidget(Caption(u"IDS_CT_SKIN_HUE"), row, 0);
    grid->addWidget(m_hue, row, 1);
    grid->addWidget(m_hueValue, row++, 2);
    grid->addWidget(Caption(u"IDS_CT_SKIN_SATURATION"), row, 0);
    grid->addWidget(m_saturation, row, 1);
    grid->addWidget(m_saturationValue, row++, 2);
    grid->setRowStretch(row, 1);
    grid->setColumnStretch(1, 1);

    // Fixing the preview at its size hint keeps the row layout from stretching it.
    m_preview->setFixedSize(m_preview->sizeHint());
    auto* row2 = new QHBoxLayout;
    row2->setSpacing(18);
    row2->addLayout(grid, 1);
    row2->addWidget(m_preview, 0, Qt::AlignTop);
    Column()->addLayout(row2, 1);

}

void CDlg_NewUserWizard_5::OnSetActive()
{
    if (m_filled)
        return;
    m_filled = true;
    const uint8_t screen = Profile().ScreenSize();
    // The stored option goes through ScreenModeFromOption to pick the row, while OnKillActive
    // stores the row index directly.
    m_screenSize->setCurrentIndex(ScreenModeFromOption(screen));
    m_tuner->SetValues(Profile().SkinHue(), Profile().SkinSaturation());
}

// This reads the tuner rather than the sliders, so it gives the same value OnKillActive stores.
int CDlg_NewUserWizard_5::HueShift() const
{
    return m_tuner->HueShift();
}

int CDlg_NewUserWizard_5::SaturationChange() const
{
    return m_tuner->SaturationChange();
}

bool CDlg_NewUserWizard_5::OnKillActive()
{
    // An empty list's -1 is stored as 0.
    Profile().SetScreenSize(uint8_t(std::max(0, m_screenSize->currentIndex())));
    Profile().SetSkinHue(m_tuner->HueShift());
    Profile().SetSkinSaturation(m_tuner->SaturationChange());
    return true;
}

} // namespace kf
