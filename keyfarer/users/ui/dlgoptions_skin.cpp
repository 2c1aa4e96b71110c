#include "users/ui/dlgoptions_skin.h"

#include "content/privileges.h"
#include "skin/ui/kfcombox.h"
#include "skin/ui/kfsliderctrl.h"
#include "skin/ui/skinpixmaps.h"
#include "skin/ui/skinpreviewctrl.h"
#include "users/ui/loginhost.h"
#include "users/userprofile.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>

namespace kf {

CDlgOptions_Skin::CDlgOptions_Skin(LoginHost& host, CUserProfile& profile, QWidget* parent)
    : COptionsPage(host, profile, u"IDS_WT_SKIN", parent),
      m_screenSize(
          List("screensize", NumberedKeys(u"IDS_CT_SKIN_SCREENSIZE_", kScreenSizeEntries))),
      m_themes(List("theme", QStringList())), m_hue(new CKFSliderCtrl(this)),
      m_saturation(new CKFSliderCtrl(this)), m_hueValue(Label(QString())),
      m_saturationValue(Label(QString())), m_preview(new CSkinPreviewCtrl(Look(), this))
{
    Register("hue", m_hue);
    Register("saturation", m_saturation);
    std::vector<std::u16string> names;
    LoadSkinPresets(host.InstallFolder(), names, m_presets);
    for (const std::u16string& name : names)
        m_themes->addItem(ToQString(name));
    m_themes->addItem(Text(u"IDS_CT_SKIN_CUSTOMTHEME"));

    m_hue->Attach(kHueSliderId, Look());
    m_hue->SetRange(kSkinHueMin, kSkinHueMax);
    m_saturation->Attach(kSaturationSliderId, Look());
    m_saturation->SetRange(kSkinSaturationMin, kSkinSaturationMax);
    for (QLabel* value : {m_hueValue, m_saturationValue}) {
        value->setMinimumWidth(value->fontMetrics().horizontalAdvance(QStringLiteral("-180")) + 6);
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }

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
    m_hue->SetPos(s.hue);
    m_saturation->SetPos(s.saturation);
    m_hueShift = m_hue->GetPos();
    m_saturationChange = m_saturation->GetPos();
    ShowValues();
    SelectMatchingTheme();
    m_preview->RecolorPreview(m_hueShift, m_saturationChange, 0);

    if (!Privileges().EditAppearance())
        for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (child != m_preview)
                child->setEnabled(false);

    connect(m_hue, &CKFSliderCtrl::positionChanged, this, &CDlgOptions_Skin::SliderMoved);
    connect(m_saturation, &CKFSliderCtrl::positionChanged, this, &CDlgOptions_Skin::SliderMoved);
    connect(m_themes, &QComboBox::activated, this, &CDlgOptions_Skin::ThemeChosen);
}

void CDlgOptions_Skin::SliderMoved(int controlId, int position)
{
    if (controlId == kHueSliderId)
        m_hueShift = position;
    else
        m_saturationChange = position;
    ShowValues();
    m_preview->RecolorPreview(m_hue->GetPos(), m_saturation->GetPos(), 0);
    SelectMatchingTheme();
}

void CDlgOptions_Skin::ThemeChosen(int index)
{
    if (index < 0 || index >= int(m_presets.size()))
        return; // the custom entry changes nothing
    m_hue->SetPos(m_presets[size_t(index)].hue);
    m_saturation->SetPos(m_presets[size_t(index)].saturation);
    m_hueShift = m_hue->GetPos();
    m_saturationChange = m_saturation->GetPos();
    ShowValues();
    m_preview->RecolorPreview(m_hueShift, m_saturationChange, 0);
}

void CDlgOptions_Skin::ShowValues()
{
    m_hueValue->setText(QString::number(m_hueShift));
    m_saturationValue->setText(QString::number(m_saturationChange));
}

void CDlgOptions_Skin::SelectMatchingTheme()
{
    const int found = FindSkinPreset(m_presets, m_hueShift, m_saturationChange, 0);
    m_themes->setCurrentIndex(found >= 0 ? found : m_themes->count() - 1);
}

SkinPageState CDlgOptions_Skin::State() const
{
    return {m_hueShift, m_saturationChange, m_screenSize->currentIndex()};
}

void CDlgOptions_Skin::Store()
{
    StoreSkinPage(State(), Privileges(), Profile());
}

} // namespace kf
