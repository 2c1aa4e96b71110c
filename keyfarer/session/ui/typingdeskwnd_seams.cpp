// The desk's side of the two seams: the game host of desk mode 5 (deskgamehost.h) and the
// slide view of desk mode 21 (deskslideview.h). Without them the desk has no games (the game
// icon is left to a handler) and lessons go on without their slides.
#include "session/ui/typingdeskwnd.h"

#include "session/ui/deskslideview.h"

namespace kf {

bool CTypingDeskWnd::ChooseGame(DeskGameChoice& out)
{
    return m_gameHost && m_gameHost->ChooseGame(this, out);
}

bool CTypingDeskWnd::StartGame(int game)
{
    return m_gameHost && m_gameHost->Start(game, *this);
}

bool CTypingDeskWnd::GameOrdered()
{
    return m_gameHost && m_gameHost->Ordered();
}

DeskGameAnswer CTypingDeskWnd::GameKey(char16_t ch)
{
    return m_gameHost ? m_gameHost->HandleKey(ch) : DeskGameAnswer{};
}

void CTypingDeskWnd::PauseGame(bool paused)
{
    if (m_gameHost)
        m_gameHost->Pause(paused);
}

void CTypingDeskWnd::StopGame()
{
    if (m_gameHost)
        m_gameHost->Stop();
}

DeskGameSummary CTypingDeskWnd::GameSummary()
{
    return m_gameHost ? m_gameHost->Summary() : DeskGameSummary{};
}

void CTypingDeskWnd::ReportMiss(int32_t textIndex, uint32_t milliseconds)
{
    m_session.GameMiss(textIndex, milliseconds);
}

void CTypingDeskWnd::GameOver()
{
    m_session.GameOver();
}

bool CTypingDeskWnd::OpenSlides(int32_t lessonIndex, const std::u16string& extraFile)
{
    return m_slideView && m_slideView->Open(lessonIndex, extraFile);
}

bool CTypingDeskWnd::StepSlides(bool forward)
{
    return m_slideView && m_slideView->Step(forward);
}

void CTypingDeskWnd::CloseSlides()
{
    if (m_slideView)
        m_slideView->Close();
}

} // namespace kf
