#pragma once

// CSkinTuner: the skin colour controls the wizard's presentation page and the options' skin
// page share. Two sliders turn the hue (-180..180) and saturation (-100..100), or a preset
// theme sets both; the preview shows the result at once, always recoloured from its saved
// colour table. The theme list ends with the custom entry, chosen whenever the sliders match
// no theme. The pages create and lay out the controls; the tuner fills and connects them.

#include "skin/skinpresets.h"

#include <QObject>
#include <QString>

#include <functional>

#include <string_view>
#include <vector>

class QLabel;

namespace kf {

class CControlAspect;
class CKFCombox;
class CKFSliderCtrl;
class CSkinPreviewCtrl;

class CSkinTuner : public QObject
{
    Q_OBJECT
public:
    static constexpr int kHueSliderId = 1201;
    static constexpr int kSaturationSliderId = 1202;

    struct Controls
    {
        CKFCombox* themes;
        CKFSliderCtrl* hue;
        CKFSliderCtrl* saturation;
        QLabel* hueValue;
        QLabel* saturationValue;
        CSkinPreviewCtrl* preview;
    };

    // Loads the preset themes of the installation and fills the theme list with them and the
    // custom entry's text. A theme reads in the learner's language where the string table has
    // "IDS_SKINTHEME_" + its name with blanks as underscores; as the file names it otherwise.
    CSkinTuner(const Controls& controls, const CControlAspect* look,
               std::u16string_view installFolder, const QString& customTheme,
               const std::function<QString(std::u16string_view key)>& text, QObject* parent);

    // Shows stored values: values outside the sliders' ranges come back clamped.
    void SetValues(int hueShift, int saturationChange);
    int HueShift() const { return m_hueShift; }
    int SaturationChange() const { return m_saturationChange; }

private:
    void SliderMoved(int controlId, int position);
    void ThemeChosen(int index);
    void ShowValues();
    void SelectMatchingTheme();

    Controls m_c;
    std::vector<SkinPreset> m_presets;
    int m_hueShift = 0;
    int m_saturationChange = 0;
};

} // namespace kf
