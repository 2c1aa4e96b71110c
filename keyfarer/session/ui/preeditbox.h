#pragma once

// How the composition of an input method (its pre-edit text) shows where the user types: in
// the typing view's font and text colour, underlined, on a framed box of the view's
// background, with the composition's cursor as a thin bar. The box sits just below the line
// of the character to type next, so that the sample stays readable while the user chooses
// among the input method's candidates, whose window the platform opens below the box.
//
// The standard view paints it over its page (PaintPreedit); a game's play field draws its own
// picture on every tick, so there the view host lays a CPreeditBox over the field's foot.

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>
#include <QWidget>

class QPaintEvent;
class QPainter;

namespace kf {

struct PreeditLook
{
    QFont font;
    QColor text{Qt::black};
    QColor background{Qt::white};
};

// The size the composition takes in that font (a box one character wide for no text).
QSize PreeditSize(const QFont& font, const QString& text);
// The box of that size for a caret standing on `caret` (the character's cell on its line):
// below the line, or above it where the bottom of `bounds` leaves no room; moved left, then
// right, to stay inside `bounds`.
QRect PlacePreedit(const QSize& size, const QRect& caret, const QRect& bounds);
// Paints the composition into box; cursor in code units (-1: none). A text too wide for the
// box shows its end, where the user types.
void PaintPreedit(QPainter& p, const QRect& box, const PreeditLook& look, const QString& text,
                  int cursor);

// The composition as a widget of its own, for views that repaint themselves wholesale.
class CPreeditBox : public QWidget
{
    Q_OBJECT
public:
    explicit CPreeditBox(QWidget* parent = nullptr);
    // Shows the text (hidden when empty), sized to it, centred on the foot of `area` (in the
    // parent's coordinates).
    void Show(const QString& text, int cursor, const PreeditLook& look, const QRect& area);
    const QString& Text() const { return m_text; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_text;
    int m_cursor = -1;
    PreeditLook m_look;
};

} // namespace kf
