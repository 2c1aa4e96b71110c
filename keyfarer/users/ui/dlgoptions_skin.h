#pragma once

// CDlgOptions_Skin: the skin page of the options sheet: the skin's colour controls (see
// CSkinTuner) and the window size list of the three screen modes. Without EditAppearance every
// control is disabled and OK stores nothing.

#include "users/lookgameoptions.h"
#include "users/ui/optionspage.h"

namespace kf {

class CKFCombox;
class CKFSliderCtrl;
class CSkinPreviewCtrl;
class CSkinTuner;

class CDlgOptions_Skin : public COptionsPage
{
    Q_OBJECT
public:
    static constexpr int kHueSliderId = 1201; // as CSkinTuner's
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
    CKFCombox* m_screenSize;
    CKFCombox* m_themes;
    CKFSliderCtrl* m_hue;
    CKFSliderCtrl* m_saturation;
    QLabel* m_hueValue;
    QLabel* m_saturationValue;
    CSkinPreviewCtrl* m_preview;
    CSkinTuner* m_tuner;
};

} // namespace kf
