#pragma once

// CDeskDialogWindows: the desk session's dialogs as the program shows them over the desk —
// the skinned message box, the lesson and test choosers, the result sheet with its save and
// diploma (resultsheetflow.h), the review sheet — and the program's shared operations (texts,
// busy cursor, interface sounds, the keyboard layout, leaving the program), all on the desk's
// environment.

#include "session/deskdialogs.h"
#include "users/resultrecord.h"

#include <functional>

class QWidget;

namespace kf {

class CViewWnd;
class DeskEnvironment;

class CDeskDialogWindows : public DeskDialogs
{
public:
    // owner: the desk, over which the dialogs are placed; views: the view host whose views
    // the lesson chooser and the review sheet offer (may be given later).
    CDeskDialogWindows(DeskEnvironment& env, QWidget* owner);
    void SetViews(const CViewWnd* views) { m_views = views; }

    // What prints a result record's diploma (at once or previewed); unset, the result sheet
    // offers no diploma.
    using DiplomaHandler = std::function<void(const CResultRecord& record, bool printAtOnce)>;
    void SetDiplomaHandler(DiplomaHandler handler) { m_diploma = std::move(handler); }
    bool PrintDiploma(const CResultRecord& record, bool printAtOnce);

    std::u16string Text(std::u16string_view key) override;
    int Message(std::u16string_view key, unsigned style,
                const std::vector<FormatArg>& args = {}) override;
    void BeginBusy(std::u16string_view statusKey) override;
    void EndBusy() override;
    void PlayUiSound(desk::UiSound sound) override;
    void PrepareUiSound(desk::UiSound sound) override;
    void SetSoundOn(bool on) override;
    bool LoadKeyboardLayout(std::u16string_view file) override;
    void ExitProgram() override;
    bool ChooseLesson(std::u16string& coursePath, std::u16string& courseName) override;
    bool ChooseTest(std::u16string& book) override;
    DeskResultChoice ShowResult(const DeskResultRequest& request) override;
    bool ChooseReview(DeskReviewChoice& out) override;

private:
    DeskEnvironment& m_env;
    QWidget* m_owner;
    const CViewWnd* m_views = nullptr;
    DiplomaHandler m_diploma;
};

} // namespace kf
