#pragma once

// CDlgOptions_Skin: the skin page of the options sheet. Two sliders turn the skin's hue
// (-180..180) and saturation (-100..100), or a preset theme sets both; the preview picture
// shows the result at once, always recoloured from its saved colour table. The theme list
// ends with the custom entry, chosen whenever the sliders match no theme. The window size
// list offers the three screen modes. Without EditAppearance every control is disabled and
// OK stores nothing.

#include "skin/skinpresets.h"
#include "users/lookgameoptions.h"
#include "users/ui/optionspage.h"

#include <vector>

namespace kf {

class CKFCombox;
class CKFSliderCtrl;
class CSkinPreviewCtrl;

class CDlgOptions_Skin : public COptionsPage
{
    Q_OBJECT
public:
    static constexpr int kHueSliderId = 1201;
    static constexpr int kSaturationSliderId = 1202;

    CDlgOptions_Skin(LoginHost& host, CUserProfile& profile, QWidget* parent = nullptr);

    SkinPageState State() const;
    CKFCombox* ThemeList() const { return m_themes; }
    CKFSliderCtrl* HueSlider() const { return m_hue; }
    CKFSliderCtrl* SaturationSlider() const { return m_saturation; }
    CSkinPreviewCtrl* Preview() const { return m_preview; }

protected:
    std::optional<OptionRefusal> Check() override { return std::nullopt; }
    void Store() override;

private:
    void SliderMoved(int controlId, int position);
    void ThemeChosen(int index);
    void ShowValues();
    void SelectMatchingTheme();

    CKFCombox* m_screenSize;
    CKFCombox* m_themes;
    CKFSliderCtrl* m_hue;
    CKFSliderCtrl* m_saturation;
    QLabel* m_hueValue;
    QLabel* m_saturationValue;
    CSkinPreviewCtrl* m_preview;
    std::vector<SkinPreset> m_presets;
    int m_hueShift = 0;
    int m_saturationChange = 0;
};

} // namespace kf
