#pragma once

// What screen readers learn of the typing desk: its tool icons as named buttons (label as
// name, tip as description, pressed like a click), the notice panel by its title and text,
// the information panel with its figures, the clock with its time. The desk paints the icons
// itself, so they are parts of the desk's own accessible interface.

#include <QTimer>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>

class QString;
class QWidget;

namespace kf {

class CNoticeWnd;
class CSpokenLine;
class CView_ExtraLesson;
class DeskEnvironment;

// Installs the desk's accessible-interface factory; once, after the application object.
void InstallDeskAccessibility();

// What the desk says while the user types. The typing view's name is the next key ("Next:
// d", blanks, line ends and symbols by their key names); a wrong keystroke and a new page are
// said before it; a game's play field says that it is visual. Each of these, and each new
// slide, is also said on the desk's spoken line (when there is one), which a screen reader
// speaks at once, also when the same key comes twice. The keys are said once the keystroke's
// work is done, as things stand then: keys judged together (those held while a page turned)
// are said once, a wrong one among them included. While a notice covers the text nothing is
// said of the keys: the notice is being read, and no key is judged before it is gone.
class CDeskAnnouncer
{
public:
    CDeskAnnouncer(DeskEnvironment& env, QWidget* typingView, CSpokenLine* line = nullptr,
                   const CNoticeWnd* notice = nullptr);

    // The key to type next (found false: none); errors: the exercise's errors so far, which
    // tell a wrong keystroke from a right one.
    void NextKey(char16_t ch, bool found, uint32_t errors);
    // The slide view shows another frame: its caption and its text are said.
    void SlideShown(const CView_ExtraLesson& slides);
    // A new page of text is shown; said with the next key.
    void NewPage() { m_newPage = true; }
    // A mode was entered: the counts start again; a game's play field (null in other modes)
    // tells that it is visual.
    void ModeEntered(QWidget* playField);
    // The typing view's name as said now.
    QString Spoken() const;

private:
    // A text of the string table, looked up once: the table is searched line by line, and
    // this runs at every keystroke whether or not a screen reader listens.
    const std::u16string& Text(std::u16string_view key);
    const std::u16string& KeyName(char16_t ch);
    std::u16string Compose(char16_t ch, bool found, bool newPage, bool wrong);
    bool Covered() const;
    void SayKeys();
    void Say(const QString& text);

    DeskEnvironment& m_env;
    QWidget* m_view;
    CSpokenLine* m_line;
    const CNoticeWnd* m_notice;
    uint32_t m_errors = 0;
    bool m_newPage = false;
    // What the spoken line says of the keys when the keystroke's work is done.
    QTimer m_sayKeys;
    char16_t m_sayKey = 0;
    bool m_sayFound = false;
    bool m_sayNewPage = false;
    bool m_sayWrong = false;
    std::map<std::u16string, std::u16string, std::less<>> m_texts;
    std::unordered_map<char16_t, std::u16string> m_keyNames;
};

} // namespace kf
