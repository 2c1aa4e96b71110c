#pragma once

// CDlgOptions_Typing: the typing options page (the typing boxes, the lesson, test and review
// groups; rules in users/typingoptions.h). The desk opens it in the mode of its exercise;
// while that exercise runs its own settings are locked.

#include "users/typingoptions.h"
#include "users/ui/optionspage.h"

namespace kf {

class CFlatEdit;
class CKFCheckBox;
class CKFCombox;

class CDlgOptions_Typing : public COptionsPage
{
    Q_OBJECT
public:
    CDlgOptions_Typing(LoginHost& host, CUserProfile& profile, const TypingPageContext& context,
                       QWidget* parent = nullptr);

    TypingPageState State() const;
    const TypingPageEnables& Enables() const { return m_enables; }

protected:
    std::optional<OptionRefusal> Check() override;
    void Store() override;

private:
    TypingPageEnables m_enables;
    CKFCheckBox *m_keyTips, *m_errorKey, *m_advanceKb, *m_backspace, *m_twoSpace;
    CFlatEdit* m_trainTime;
    CKFCombox *m_trainSize, *m_displaySize, *m_practiceType;
    CFlatEdit* m_testTime;
    CKFCombox* m_testType;
    CKFCheckBox* m_allowAbort;
    CFlatEdit* m_reviewTime;
    CKFCombox* m_reviewSize;
};

} // namespace kf
