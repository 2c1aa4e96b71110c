// The desk's windows as the desk session's view (DeskView): what each window shows in a mode,
// the page and the caret, the notices, the keyboard's marks and the panel's figures.
#include "session/ui/typingdeskwnd.h"

#include "session/insightlists.h"
#include "session/ui/insightlistwnd.h"

#include "content/keyboardlayout.h"
#include "content/layoutkeyreferences.h"
#include "content/privileges.h"
#include "keyboard/ui/handsview.h"
#include "keyboard/ui/typingkeyboard.h"
#include "platform/heap.h"
#include "session/bookpage.h"
#include "session/idlesummary.h"
#include "session/paradigmpump.h"
#include "session/ui/deskenvironment.h"
#include "session/ui/deskslideview.h"
#include "users/pump_typingdata.h"
#include "session/ui/noticewnd.h"
#include "session/ui/standview.h"
#include "session/ui/timerwnd.h"
#include "session/ui/typinginfownd.h"
#include "session/ui/viewwnd.h"
#include "skin/typingaspect.h"
#include "skin/ui/skinpixmaps.h"
#include "users/userprofile.h"

#include <algorithm>

namespace kf {

// --- the windows in a mode -------------------------------------------------------------------

void CTypingDeskWnd::ReapplyViewOptions(const ModeView& mode)
{
    m_view->ApplyOptions(m_env.UserOptions(), mode.mode, mode.kind, mode.displaySize,
                         mode.fontPercent, mode.fontName);
}

void CTypingDeskWnd::ShowMode(const ModeView& mode)
{
    m_icons.Update(mode.mode, false, m_gameHost != nullptr);
    m_notice->hide();
    m_view->show();
    QWidget* other = nullptr;
    if (mode.mode == desk_mode::kGame && m_gameHost)
        other = m_gameHost->View();
    else if (mode.mode == desk_mode::kSlideShow && m_slideView)
        other = m_slideView->View();
    m_announcer->ModeEntered(mode.mode == desk_mode::kGame ? other : nullptr);
    // The slides take the text view's and the information panel's cards together: they are
    // laid out wider than the typing text, and there are no figures to show meanwhile. A
    // game takes the keyboard's card as well: it needs the room, shows its own score, and
    // marks no keys.
    const bool slides = mode.mode == desk_mode::kSlideShow && other;
    const bool game = mode.mode == desk_mode::kGame && other;
    const CTypingAspect& look = m_env.Look();
    m_view->setGeometry(ToQRect(slides ? look.SlideViewRect()
                                : game ? look.GameViewRect()
                                       : look.TextViewRect()));
    m_info->setVisible(!slides && !game);
    m_insight->hide();
    m_view->ShowView(other);
    if (game)
        m_view->raise();
    SetKeyboardShown(true);
    const CUserProfile& options = m_env.UserOptions();
    switch (mode.mode) {
    case desk_mode::kLesson:
    case desk_mode::kTest:
    case desk_mode::kReview:
        m_view->ApplyOptions(options, mode.mode, mode.kind, mode.displaySize, mode.fontPercent,
                             mode.fontName);
        m_clock->TickNow();
        m_keyboard->SetMarkingEnabled(mode.mode != desk_mode::kTest);
        if (mode.mode == desk_mode::kTest)
            m_keyboard->ClearMarks();
        break;
    case desk_mode::kGame:
        m_clock->TickNow();
        m_keyboard->SetMarkingEnabled(false);
        m_keyboard->ClearMarks();
        break;
    case desk_mode::kSlideShow:
        m_clock->update();
        StandView()->ClearText();
        m_info->ClearStatistics();
        m_keyboard->SetMarkingEnabled(true);
        break;
    case desk_mode::kIdle:
    default:
        m_clock->update();
        StandView()->ClearText();
        m_info->ClearStatistics();
        m_keyboard->SetMarkingEnabled(false);
        m_keyboard->ClearMarks();
        ShowIdleSummary();
        break;
    }
    UpdateInputMethod();
}

void CTypingDeskWnd::ShowIdleSummary()
{
    // The idle desk says where the user stands: his last lesson and what the Lesson tool
    // starts, on the notice panel in place of an empty text area.
    const std::optional<CResultRecord> last =
        NewestLessonResult(m_env.Supplier().Store().UserFile());
    const LayoutKeyReferences keys(m_env.KeyboardLayout());
    const uint8_t layoutType = m_env.KeyboardLayout().LayoutType();
    const IdleSummary summary = MakeIdleSummary(
        m_env.UserOptions(), last, m_env.Privileges().ChooseLesson(),
        [this](std::u16string_view key) { return m_env.Text(key); },
        [&](std::u16string_view name) { return ExpandKeyReferences(name, layoutType, keys); });
    m_notice->SetTexts(ToQString(summary.title), ToQString(summary.description),
                       ToQString(summary.footer));
    m_view->hide();
    m_notice->show();
    // Beside the keyboard, in the place of the idle panel: the keys the user mixes up most
    // and his slowest pairs, from his practice insight.
    InsightLists lists;
    CPump_TypingData& supplier = m_env.Supplier();
    if (supplier.Store().HasOpenUserFile()) {
        PracticeInsight insight;
        supplier.SetErrorKey(u"IDS_ERR_LOADINSIGHT");
        if (supplier.LoadPracticeInsight(insight))
            lists = MakeInsightLists(
                insight, [this](std::u16string_view key) { return m_env.Text(key); },
                [this](char16_t ch, std::u16string& name) { return m_env.KeyDisplayName(ch, name); });
    }
    m_insight->SetLists(std::move(lists));
    m_insight->setVisible(!m_insight->Lists().Empty());
    m_info->setVisible(m_insight->isHidden());
}

void CTypingDeskWnd::RunningChanged(bool running)
{
    m_icons.Update(m_session.Mode(), running, m_gameHost != nullptr, true);
    // An exercise begins: what start-up and the choosers freed goes back to the system, once
    // this first key has been shown.
    if (running)
        QTimer::singleShot(0, this, [] { ReturnFreedMemory(); });
}

void CTypingDeskWnd::ShowPage(const char16_t* sample, uint32_t sampleLength, const char16_t* typed,
                              uint32_t typedLength, uint32_t caret)
{
    StandView()->SetText(sample, sampleLength, typed, typedLength);
    StandView()->SetCaretPosition(caret);
    UpdateInputMethod();
}

void CTypingDeskWnd::SetSampleLength(uint32_t length)
{
    StandView()->SetSampleLength(length);
}

void CTypingDeskWnd::SetCaret(uint32_t offset)
{
    StandView()->SetCaretPosition(offset);
    UpdateInputMethod();
}

uint32_t CTypingDeskWnd::ShownPageStart()
{
    return StandView()->PageStart(StandView()->CurrentPage());
}

uint32_t CTypingDeskWnd::FirstPageLength(std::u16string_view text)
{
    return kf::FirstPageLength(StandView()->Layout(), text);
}

void CTypingDeskWnd::StopView()
{
    StandView()->Stop();
}

void CTypingDeskWnd::ShowNotice(const std::u16string& title, const std::u16string& description,
                                const std::u16string& footer)
{
    m_notice->SetTexts(ToQString(title), ToQString(description), ToQString(footer));
    // Nothing is typed while a notice waits: the current-speed bar stands empty.
    m_info->ResetWink();
    m_view->hide();
    m_notice->show();
    m_notice->raise();
    UpdateInputMethod();
}

void CTypingDeskWnd::HideNotice()
{
    m_notice->hide();
    m_view->show();
    m_keyboard->ClearMarks();
    UpdateInputMethod();
}

void CTypingDeskWnd::MarkNextKey(char16_t ch, bool found)
{
    if (found) {
        m_keyboard->MarkNextCharacters(&ch, 1);
    } else {
        m_keyboard->ClearMarks();
    }
    m_hands->SetHint(found ? m_keyboard->NextFinger(ch) : FingerHint{});
    // A screen reader hears the next character wherever typing is judged, with keyboard tips
    // or without (a test marks no key, but a blind learner has no other way to the text).
    char16_t next = 0;
    const int mode = m_session.Mode();
    const bool judged = mode == desk_mode::kLesson || mode == desk_mode::kTest ||
                        mode == desk_mode::kReview;
    const bool announced = judged && m_notice->isHidden() && m_env.Pump().ExpectedCharacter(next);
    m_announcer->NextKey(next, announced, m_env.Pump().Errors());
    // The hands picture stands in for the keyboard when the keyboard is hidden.
    m_hands->setVisible(!m_keyboardShown && HandsCardFree());
}

bool CTypingDeskWnd::KeyboardCardShown() const
{
    return m_keyboard->isVisible() || m_hands->isVisible();
}

bool CTypingDeskWnd::HandsCardFree() const
{
    const int mode = m_session.Mode();
    return mode != desk_mode::kIdle && !(mode == desk_mode::kGame && m_gameHost);
}

void CTypingDeskWnd::SetKeyboardShown(bool shown)
{
    m_keyboardShown = shown;
    // A game's play field covers the keyboard's card.
    m_keyboard->setVisible(shown && !(m_session.Mode() == desk_mode::kGame && m_gameHost));
    m_hands->setVisible(!shown && HandsCardFree());
}

void CTypingDeskWnd::SetKeypadShown(bool keypad)
{
    const KeyboardViewKind kind = keypad ? KeyboardViewKind::Keypad : KeyboardViewKind::Main;
    if (m_keyboard->Model().ViewKind() == kind)
        return;
    m_keyboard->SetViewKind(kind);
    // The keypad, narrower than the main block, stands in the middle of the keyboard's place.
    const SkinRect k = m_env.Look().KeyboardRect();
    const int left = keypad ? k.left + std::max(0, (k.Width() - m_keyboard->width()) / 2) : k.left;
    m_keyboard->move(left, k.top);
}

void CTypingDeskWnd::RefreshKeyboard()
{
    const CKeyboardLayout& layout = m_env.KeyboardLayout();
    if (layout.IsLoaded()) {
        const Bytes image = layout.LayoutImage();
        if (m_keyboard->Model().LayoutImage() != image)
            m_keyboard->LoadLayoutImage(image, false);
    }
    m_keyboard->SetAdvancedView(m_env.UserOptions().KeyboardAdvanceView() != 0);
    m_keyboard->Redraw(false);
}

void CTypingDeskWnd::ShowStatistics(const StatisticsBlock& block, double errorFactor)
{
    m_info->SetStatistics(block, errorFactor);
}

void CTypingDeskWnd::FlashWink()
{
    m_info->FlashWink();
}

} // namespace kf
