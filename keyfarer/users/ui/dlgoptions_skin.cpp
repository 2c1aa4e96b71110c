/*
 * Builds the skin options page: a theme list, hue and saturation sliders with their value labels,
 * a screen size list, and a fixed-size preview to their right. The theme list, sliders, labels and
 * preview are handed to a CSkinTuner, which handles how they interact. The page itself only loads
 * the profile's values into the tuner and reads the hue shift and saturation change back from it.
 * State combines those two values with the screen size index, and Store passes that state and the
 * privileges to StoreSkinPage.
 */
#include "users/ui/dlgoptions_skin.h"

#include "content/privileges.h"
#include "skin/ui/kfcombox.h"
#include "skin/ui/kfsliderctrl.h"
#include "skin/ui/skinpreviewctrl.h"
#include "users/ui/loginhost.h"
#include "users/ui/skintuner.h"
#include "users/userprofile.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>

namespace kf {

// The tuner is built last from pointers to the other members. This works only because m_tuner is
// declared after them, so their initializers have already run.
CDlgOptions_Skin::CDlgOptions_Skin(LoginHost& host, CUserProfile& profile, QWidget* parent)
    : COptionsPage(host, profile, u"IDS_WT_SKIN", parent),
      m_screenSize(
          List("screensize", NumberedKeys(u"IDS_CT_SKIN_SCREENSIZE_", kScreenSizeEntries))),
      m_themes(List("theme", QStringList())), m_hue(new CKFSliderCtrl(this)),
      m_saturation(new CKFSliderCtrl(this)), m_hueValue(Label(QString())),
      m_saturationValue(Label(QString())), m_preview(new CSkinPreviewCtrl(Look(), this)),
      m_tuner(new CSkinTuner({m_themes, m_hue, m_saturation, m_hueValue, m_saturationValue, m_preview},
                             Look(), host.InstallFolder(), Text(u"IDS_CT_SKIN_CUSTOMTHEME"),
                             [this](std::u16string_view key) { return Text(key); }, this))
{
    Register("hue", m_hue);
    Register("saturation", m_saturation);
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(12);
    int row = 0;
    grid->addWidget(Label(u"IDS_CT_SKIN_PRESENT"), row, 0);
    grid->addWidget(m_themes, row++, 1, 1, 2);
    grid->addWidget(Label(u"IDS_CT_SKIN_HUE"), row, 0);
    grid->addWidget(m_hue, row, 1);
    grid->addWidget(m_hueValue, row++, 2);
    grid->addWidget(Label(u"IDS_CT_SKIN_SATURATION"), row, 0);
    grid->addWidget(m_saturation, row, 1);
    grid->addWidget(m_saturationValue, row++, 2);
    grid->addItem(new QSpacerItem(0, 12), row++, 0);
    grid->addWidget(Label(u"IDS_CT_SKIN_SCREENSIZE"), row, 0);
    grid->addWidget(m_screenSize, row++, 1, 1, 2);
    grid->setRowStretch(row, 1);
    grid->setColumnStretch(1, 1);

    m_preview->setFixedSize(m_preview->sizeHint());
    auto* columns = new QHBoxLayout(this);
    columns->setContentsMargins(8, 8, 8, 8);
    columns->setSpacing(20);
    columns->addLayout(grid, 1);
    columns->addWidget(m_preview, 0, Qt::AlignTop);

    const SkinPageState s = LoadSkinPage(profile);
    m_screenSize->setCurrentIndex(s.screenSize);
    m_tuner->SetValues(s.hue, s.saturation);

    // Without EditAppearance, every direct child widget except the preview is disabled. The grid's
    // widgets count as direct children because the layout installed on this page reparents them to
    // it.
    if (!Privileges().EditAppearance())
        for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (child != m_preview)
                child->setEnabled(false);
}

SkinPageState CDlgOptions_Skin::State() const
{
    // Hue and saturation come from the tuner, not from the raw slider positions.
    return {m_tuner->HueShift(), m_tuner->SaturationChange(), m_screenSize->currentIndex()};
}

void CDlgOptions_Skin::Store()
{
    StoreSkinPage(State(), Privileges(), Profile());
}

} // namespace kf
