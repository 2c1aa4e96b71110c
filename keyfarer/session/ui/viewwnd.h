#pragma once

// CViewWnd: the view host of the desk, the window in the text area that holds the typing
// view of the exercise: the standard view, a game's play field while a game runs, the slide
// show in a slide show. It turns the
// user's options into the standard view's options whenever the desk enters a mode, and lists
// the views a lesson can be practised in.

#include "session/standviewoptions.h"
#include "skin/textlookup.h"

#include <QVariant>
#include <QWidget>

#include <string>
#include <vector>

namespace kf {

class CPreeditBox;
class CStandView;
class CTypingAspect;
class CUserProfile;

class CViewWnd : public QWidget
{
    Q_OBJECT
public:
    explicit CViewWnd(const CTypingAspect* look, QWidget* parent = nullptr);
    ~CViewWnd() override;

    // A view of the host, as the lesson chooser offers it.
    struct ViewInfo
    {
        int id = 0;
        std::u16string nameKey; // "IDS_VIEWNAME_STAND"
        std::u16string tipKey;
    };
    // The standard view (identifier 0) first, then the views registered with AddView.
    std::vector<ViewInfo> Views() const;
    // A further view (a game) the lesson chooser offers.
    void AddView(const ViewInfo& view);

    CStandView* StandView() const { return m_stand; }
    // Shows a game's play field or the slide show in place of the standard view (made a child
    // of the host, sized to it); null shows the standard view again.
    void ShowView(QWidget* view);
    QWidget* ShownView() const { return m_shown; }

    // The composition of an input method where the user types: at the standard view's caret,
    // or at the foot of a game's play field (empty: none; cursor -1 hidden).
    void SetPreedit(const QString& text, int cursor);
    // The shown typing view's answers to an input method, rectangles in the host's
    // coordinates (a game's field answers as the standard view would, its box at the foot).
    QVariant InputMethodQuery(Qt::InputMethodQuery query) const;

    // The standard view's options taken from the user's record ("StandardView" section and
    // the lesson display size of "Train"); texts give the marks of blanks and tabs.
    static StandViewOptions OptionsOf(const CUserProfile& profile, const TextLookup& texts);
    // The interface texts the options read (the language's marks of blanks and tabs).
    void SetTexts(TextLookup texts) { m_texts = std::move(texts); }
    // Applies the user's options for an exercise of that mode and kind; lessonDisplaySize and
    // lessonFontScale are the lesson's (255 and 100 elsewhere), fontName a course's own font.
    void ApplyOptions(const CUserProfile& profile, int deskMode, int kind, int lessonDisplaySize,
                      int lessonFontScale, const std::u16string& fontName);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    CStandView* m_stand = nullptr;
    TextLookup m_texts;
    QWidget* m_shown = nullptr; // the view shown instead of the standard view
    CPreeditBox* m_preedit = nullptr; // a composition over a game's field
    std::vector<ViewInfo> m_views;
    std::u16string m_fontName; // kept alive for the view's context
};

} // namespace kf
