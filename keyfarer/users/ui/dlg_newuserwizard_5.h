/*
 * Declares wizard page 5; its accessors expose the controls and the tuner's current colour values.
 * m_filled stops OnSetActive from reloading the profile on a revisit, so choices made before going
 * back are kept.
 */
#pragma once

// Wizard page 5, presentation: the window size ("ScreenSize" 0 to 2) and the skin's colour
// controls (see CSkinTuner). Stores "ScreenSize", "Skin_Hue" and "Skin_Saturation".

#include "platform/codes.h"
#include "users/ui/newuserwizardpage.h"

class QLabel;

namespace kf {

class CKFCombox;
class CKFSliderCtrl;
class CSkinPreviewCtrl;
class CSkinTuner;

class CDlg_NewUserWizard_5 : public CNewUserWizardPage
{
    Q_OBJECT
public:
    // Screen modes run from 0 through full screen, so this count sets how many entries the size
    // list gets.
    static constexpr int kScreenSizes = screen_mode::kFullScreen + 1;
    static constexpr int kHueSliderId = 1201;
    static constexpr int kSaturationSliderId = 1202;

    explicit CDlg_NewUserWizard_5(CDlg_Wizard& wizard);

    void OnSetActive() override;
    bool OnKillActive() override;

    CKFCombox* ScreenSizeList() const { return m_screenSize; }
    CKFCombox* ThemeList() const { return m_themes; }
    CKFSliderCtrl* HueSlider() const { return m_hue; }
    CKFSliderCtrl* SaturationSlider() const { return m_saturation; }
    CSkinPreviewCtrl* Preview() const { return m_preview; }
    int HueShift() const;
    int SaturationChange() const;

private:

    CKFCombox* m_screenSize;
    CKFCombox* m_themes;
    CKFSliderCtrl* m_hue;
    CKFSliderCtrl* m_saturation;
    QLabel* m_hueValue;
    QLabel* m_saturationValue;
    CSkinPreviewCtrl* m_preview;
    CSkinTuner* m_tuner;
    bool m_filled = false;
};

} // namespace kf
