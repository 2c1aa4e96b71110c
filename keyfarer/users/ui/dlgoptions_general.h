#pragma once

// CDlgOptions_General: the general options page (rating, personal data and keyboard, speed
// unit, preferences; rules in users/generaloptions.h). The layout list is the installed
// layouts the sheet requested, filtered by the hand chosen.

#include "content/locallayouts.h"
#include "users/generaloptions.h"
#include "users/ui/optionspage.h"

#include <vector>

namespace kf {

class CFlatEdit;
class CKFCheckBox;
class CKFCombox;

class CDlgOptions_General : public COptionsPage
{
    Q_OBJECT
public:
    CDlgOptions_General(LoginHost& host, CUserProfile& profile, std::vector<LayoutListItem> layouts,
                        QWidget* parent = nullptr);

    // The page's controls as they stand.
    GeneralPageState State() const;

protected:
    std::optional<OptionRefusal> Check() override;
    void Store() override;

private:
    void Show(const GeneralPageState& state);
    void FillLayouts(int hand, const std::u16string& select);
    void UnitChosen(int unit);
    void HandChosen(int hand);
    void SetFullmarkLabel(int unit);

    std::vector<LayoutListItem> m_layouts;
    int m_unit = 0;
    QLabel* m_fullmarkLabel;
    CFlatEdit* m_fullmark;
    CFlatEdit* m_accuracy;
    CFlatEdit* m_factor;
    CFlatEdit* m_fullName;
    CKFCombox* m_hand;
    CKFCombox* m_layout;
    CKFCombox* m_speedUnit;
    CKFCombox* m_language;
    CKFCheckBox* m_startupTip;
    CKFCheckBox* m_printDirectly;
    CKFCheckBox* m_printDialog;
    CKFCheckBox* m_straightLogin;
    CKFCheckBox* m_sound;
    CKFCheckBox* m_music;
};

} // namespace kf
