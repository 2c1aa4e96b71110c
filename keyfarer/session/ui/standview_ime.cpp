// The standard view and input methods: the composition drawn at the caret and the view's
// answers to an input method's queries.
#include "session/ui/standview.h"

#include <QFontMetricsF>

#include <algorithm>

namespace kf {

void CStandView::SetPreedit(const QString& text, int cursor)
{
    if (text == m_preedit && cursor == m_preeditCursor)
        return;
    m_preedit = text;
    m_preeditCursor = cursor;
    MovePreedit();
}

void CStandView::MovePreedit()
{
    // Nothing is drawn and nothing is to be drawn, so there is no area to repaint.
    if (m_preedit.isEmpty() && m_preeditShown.isNull())
        return;
    // The old box is repainted first so the page under it shows again; the stored box then becomes
    // the new one, or null once the composition is empty.
    update(m_preeditShown);
    m_preeditShown = m_preedit.isEmpty() ? QRect() : PreeditRect();
    update(m_preeditShown);
}

QRect CStandView::PreeditRect() const
{
    const StandCaret c = CurrentCaret();
    // With the caret hidden, the box is placed against a one-pixel-wide area at the widget's
    // top-left corner, one font line high.
    const QRect caret = c.visible ? QRect(c.x, c.y, std::max(1, c.charWidth), c.height)
                                  : QRect(0, 0, 1, qCeil(QFontMetricsF(m_font).height()));
    return PlacePreedit(PreeditSize(m_font, m_preedit), caret, rect());
}

QVariant CStandView::inputMethodQuery(Qt::InputMethodQuery query) const
{
    switch (query) {
    case Qt::ImEnabled:
        return testAttribute(Qt::WA_InputMethodEnabled);
    case Qt::ImCursorRectangle:
        return PreeditRect();
    case Qt::ImInputItemClipRectangle:
        return rect();
    case Qt::ImFont:
        return m_font;
    case Qt::ImHints:
        return int(Qt::ImhNoPredictiveText | Qt::ImhNoAutoUppercase | Qt::ImhNoTextHandles |
                   Qt::ImhNoEditMenu);
    // The view offers the input method no text and no positions (all zero), so it has nothing to
    // read around the cursor or replace.
    case Qt::ImSurroundingText:
    case Qt::ImCurrentSelection:
    case Qt::ImTextBeforeCursor:
    case Qt::ImTextAfterCursor:
        return QString();
    case Qt::ImCursorPosition:
    case Qt::ImAnchorPosition:
    case Qt::ImAbsolutePosition:
        return 0;
    case Qt::ImReadOnly:
        return false;
    default:
        return QWidget::inputMethodQuery(query);
    }
}

} // namespace kf
