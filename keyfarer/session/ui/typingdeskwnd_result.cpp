// The result step and the review sheet of the desk session: the result sheet with the save it
// asks for and the diploma (resultsheetflow.h), the review sheet, which generates the review
// text the session then starts, and the desk's two print messages.
#include "session/ui/typingdeskwnd.h"

#include "session/ui/deskenvironment.h"
#include "session/ui/resultsheetflow.h"
#include "session/ui/viewwnd.h"
#include "skin/ui/skinpixmaps.h"

namespace kf {

DeskResultChoice CTypingDeskWnd::ShowResult(const DeskResultRequest& request)
{
    ResultFlowInput in;
    in.mode = request.mode;
    in.freeTyping = request.freeTyping;
    in.lessonLevel = request.lessonLevel;
    in.nextLessonExists = request.nextLessonExists;
    in.activePage = request.activePage;
    in.leaving = request.leaving;
    in.game = request.game;
    in.gameFigures = request.gameFigures;
    in.keyDelays = request.keyDelays;
    if (m_diplomaHandler) {
        in.printDiploma = [this](const CResultRecord& record, bool printAtOnce) {
            PrintDiploma(record, printAtOnce);
        };
    }
    const ResultFlowOutcome out = RunResultSheet(m_env, this, in);
    DeskResultChoice choice;
    choice.recommendation = out.recommendation;
    choice.activePage = out.activePage;
    return choice;
}

bool CTypingDeskWnd::PrintDiploma(const CResultRecord& record, bool printAtOnce)
{
    if (!m_diplomaHandler)
        return false;
    m_diplomaHandler(record, printAtOnce);
    return true;
}

bool CTypingDeskWnd::ChooseReview(DeskReviewChoice& out)
{
    std::vector<ReviewViewEntry> views;
    for (const CViewWnd::ViewInfo& v : m_view->Views())
        views.push_back({v.id, ToQString(m_env.Text(v.nameKey))});
    ReviewStart start;
    if (!RunReviewSheet(m_env, this, std::move(views), start))
        return false;
    out.characters = start.plan.characters;
    out.courseFile = start.plan.courseFile;
    out.label = start.plan.label;
    out.layoutFile = start.layoutFile;
    return true;
}

} // namespace kf
