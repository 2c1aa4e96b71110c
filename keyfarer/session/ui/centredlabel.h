#pragma once

// CCentredLabel: a short text drawn centred in boxes (the typing view's blank and tab labels),
// laid out once. It lands on the very pixels of QPainter::drawText(box, Qt::AlignCenter, text),
// which shapes the text anew at every call, a cost a keystroke's repaint should not carry.

#include <QFont>
#include <QString>

#include <memory>

class QPainter;
class QRectF;
class QTextLayout;

namespace kf {

class CCentredLabel
{
public:
    CCentredLabel();
    ~CCentredLabel();

    // Lays the text out in the font (again only when either changed).
    void Set(const QString& text, const QFont& font);
    // Draws it centred in box with the painter's pen, cut at the box where it does not fit.
    void Draw(QPainter& p, const QRectF& box) const;

private:
    QString m_text;
    QFont m_font;
    std::unique_ptr<QTextLayout> m_layout;
    qreal m_advance = 0;
    qreal m_height = 0;
};

} // namespace kf
