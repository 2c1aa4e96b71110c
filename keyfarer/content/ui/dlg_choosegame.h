#pragma once

// CDlg_ChooseGame: the game chooser. It lists the games the desk's game host offers and shows
// the lesson whose text the game will use: the user's last course and lesson when they can be
// found (a slide-show lesson has no text for a game), otherwise a note that a lesson is still
// to be chosen. "Choose lesson" opens the lesson chooser; Start with no lesson chosen yet opens
// it too instead of closing. The program may add a button for the game options.

#include "content/keyreferencemodel.h"
#include "content/ui/choosercontext.h"
#include "content/ui/chooserdialog.h"

#include <functional>
#include <string>
#include <vector>

class QLabel;

namespace kf {

class CAniButton;
class CChooserList;
class CDlg_ChooseLesson;

class CDlg_ChooseGame : public CChooserDialog
{
    Q_OBJECT
public:
    // One game of the host's list.
    struct Game
    {
        std::u16string name;
        std::u16string description;
        int id = 0;
    };

    struct Request
    {
        std::vector<Game> games;
        std::u16string course; // proposed: "Last_Course"
        std::u16string lesson; // proposed: "Last_Lesson"
        const KeyReferenceModel* keys = nullptr;
        uint32_t fitMask = 255;   // 2 when the user's PracticeType is not 0
        bool chooseCourse = true; // the privilege ChooseCourse, for the lesson chooser
        int32_t layoutType = -1;  // of the loaded keyboard layout
        int32_t whichHand = -1;   // the user's WhichHand
        // Runs the lesson chooser; true on its OK. Unset: the dialog's own modal loop (tests
        // drive the chooser here instead).
        std::function<bool(CDlg_ChooseLesson&)> runLessonChooser;
        // The game options (the chooser is the parent); set, the chooser shows a button for
        // them beside "Choose lesson".
        std::function<void(QWidget*)> runGameOptions;
    };

    CDlg_ChooseGame(ChooserContext context, Request request, QWidget* parent = nullptr);

    // After OK: the chosen game's identifier (low 8 bits), the course and the lesson.
    int GameId() const { return m_gameId; }
    const std::u16string& CourseName() const { return m_courseName; }
    const std::u16string& CoursePath() const { return m_coursePath; }
    const std::u16string& LessonName() const { return m_lessonName; }

    // For the tests.
    bool NeedsLesson() const { return m_needsLesson; }
    QString DataLine() const;
    CAniButton* StartButton() const { return m_ok; }
    CAniButton* OptionsButton() const { return m_options; }
    // The buttons' actions.
    void OnStart();
    bool OnSelectLesson();
    void OnOk() override { OnStart(); }
    void OnBack() override { OnSelectLesson(); }

private:
    void ResolveProposedLesson();
    void ShowDataLine(bool resolved, const std::u16string& lessonDisplay);

    ChooserContext m_ctx;
    Request m_req;
    bool m_needsLesson = false;
    int m_gameId = 0;
    std::u16string m_courseName, m_coursePath, m_lessonName;

    QLabel* m_dataLine = nullptr;
    CAniButton* m_options = nullptr;
};

} // namespace kf
