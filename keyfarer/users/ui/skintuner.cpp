/*
 * Turns a theme list, two sliders, their value labels and a preview into one colour picker. The
 * constructor fills the list with the installed presets in load order plus a final custom entry,
 * sets the slider ranges and connects the slider and list signals. Hue and saturation are cached
 * in two fields. SetValues, a slider move and a theme choice each refresh that cache, then update
 * the value labels and recolour the preview. The SetValues and slider paths also reselect the list
 * entry that matches the values, or the custom entry when none does.
 */
#include "users/ui/skintuner.h"

#include "platform/qt/qtext.h"
#include "skin/ui/kfcombox.h"
#include "skin/ui/kfsliderctrl.h"
#include "skin/ui/skinpreviewctrl.h"
#include "users/lookgameoptions.h"

#include <QLabel>

#include <algorithm>
#include <string>

namespace kf {

namespace {

// The preview in the colours of (hue, saturation), or in black and white when they select the
// high-contrast theme.
void RecolorPreview(CSkinPreviewCtrl& preview, const std::vector<SkinPreset>& presets, int hue,
                    int saturation)
{
    // A negative result means no preset matches. Only a matching preset flagged highContrast
    // switches the preview to black and white, and the recolouring runs in either case.
    const int found = FindSkinPreset(presets, hue, saturation, 0);
    preview.SetHighContrast(found >= 0 && presets[size_t(found)].highContrast);
    preview.RecolorPreview(hue, saturation, 0);
}

} // namespace

CSkinTuner::CSkinTuner(const Controls& controls, const CControlAspect* look,
                       std::u16string_view installFolder, const QString& customTheme,
                       const std::function<QString(std::u16string_view key)>& text, QObject* parent)
    : QObject(parent), m_c(controls)
{
    std::vector<std::u16string> names;
    LoadSkinPresets(installFolder, names, m_presets);
    for (const std::u16string& name : names) {
        std::u16string key = u"IDS_SKINTHEME_" + name;
        std::replace(key.begin(), key.end(), u' ', u'_');
        // An empty text, or the key echoed back unchanged, counts as no translation, and the
        // preset's own name is shown instead.
        const QString shown = text ? text(key) : QString();
        m_c.themes->addItem(shown.isEmpty() || shown == ToQString(key) ? ToQString(name) : shown);
    }
    // The custom entry is always last, after every preset, so list indices below it are preset
    // indices.
    m_c.themes->addItem(customTheme);

    m_c.hue->Attach(kHueSliderId, look);
    m_c.hue->SetRange(kSkinHueMin, kSkinHueMax);
    m_c.saturation->Attach(kSaturationSliderId, look);
    m_c.saturation->SetRange(kSkinSaturationMin, kSkinSaturationMax);
    for (QLabel* value : {m_c.hueValue, m_c.saturationValue}) {
        // The labels are sized for the widest value text, a three-digit negative, so they do not
        // change width as the sliders move.
        value->setMinimumWidth(value->fontMetrics().horizontalAdvance(QStringLiteral("-180")) + 6);
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }

    connect(m_c.hue, &CKFSliderCtrl::positionChanged, this, &CSkinTuner::SliderMoved);
    connect(m_c.saturation, &CKFSliderCtrl::positionChanged, this, &CSkinTuner::SliderMoved);
    connect(m_c.themes, &QComboBox::activated, this, &CSkinTuner::ThemeChosen);
}

void CSkinTuner::SetValues(int hueShift, int saturationChange)
{
    m_c.hue->SetPos(hueShift);
    m_c.saturation->SetPos(saturationChange);
    // These are read back from the sliders rather than taken from the arguments, so the cache
    // holds the clamped positions.
    m_hueShift = m_c.hue->GetPos();
    m_saturationChange = m_c.saturation->GetPos();
    ShowValues();
    SelectMatchingTheme();
    RecolorPreview(*m_c.preview, m_presets, m_hueShift, m_saturationChange);
}

void CSkinTuner::SliderMoved(int controlId, int position)
{
    if (controlId == kHueSliderId)
        m_hueShift = position;
    else
        m_saturationChange = position;
    ShowValues();
    // The preview follows the sliders' own positions, read at the moment of the move.
    RecolorPreview(*m_c.preview, m_presets, m_c.hue->GetPos(), m_c.saturation->GetPos());
    SelectMatchingTheme();
}

void CSkinTuner::ThemeChosen(int index)
{
    // Negative indices are ignored as well.
    if (index < 0 || index >= int(m_presets.size()))
        return; // the custom entry changes nothing
    m_c.hue->SetPos(m_presets[size_t(index)].hue);
    m_c.saturation->SetPos(m_presets[size_t(index)].saturation);
    // As in SetValues, the cache takes whatever positions the sliders accepted.
    m_hueShift = m_c.hue->GetPos();
    m_saturationChange = m_c.saturation->GetPos();
    ShowValues();
    RecolorPreview(*m_c.preview, m_presets, m_hueShift, m_saturationChange);
}

void CSkinTuner::ShowValues()
{
    m_c.hueValue->setText(QString::number(m_hueShift));
    m_c.saturationValue->setText(QString::number(m_saturationChange));
}

void CSkinTuner::SelectMatchingTheme()
{
    const int found = FindSkinPreset(m_presets, m_hueShift, m_saturationChange, 0);
    // When nothing matches, the last entry is selected, which is the custom one.
    m_c.themes->setCurrentIndex(found >= 0 ? found : m_c.themes->count() - 1);
}

} // namespace kf
