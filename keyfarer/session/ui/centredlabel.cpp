/*
 * Caches one laid-out line of text so that repaints do not shape it again. Set rebuilds the
 * QTextLayout only when the text or the font changes, and records the line's advance and height.
 * Draw centres that line in the given box and clips it only when it overflows.
 */
#include "session/ui/centredlabel.h"

#include <QPainter>
#include <QTextLayout>

namespace kf {

CCentredLabel::CCentredLabel() = default;
CCentredLabel::~CCentredLabel() = default;

void CCentredLabel::Set(const QString& text, const QFont& font)
{
    // The m_layout check makes the first call lay out even when the text and font equal the
    // defaults.
    if (m_layout && text == m_text && font == m_font)
        return;
    m_text = text;
    m_font = font;
    m_layout = std::make_unique<QTextLayout>(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::ManualWrap);
    m_layout->setTextOption(option);
    m_layout->beginLayout();
    QTextLine line = m_layout->createLine();
    if (line.isValid()) {
        // The very large width together with ManualWrap keeps the whole text on one line.
        line.setLineWidth(0x01000000);
        line.setPosition(QPointF(0, 0));
    }
    m_layout->endLayout();
    m_advance = line.isValid() ? line.horizontalAdvance() : 0;
    m_height = line.isValid() ? line.ascent() + line.descent() : 0;
}

void CCentredLabel::Draw(QPainter& p, const QRectF& box) const
{
    if (!m_layout || m_layout->lineCount() == 0)
        return;
    // As drawText places a single line: centred on its advance and on its ascent and descent,
    // and cut at the box only when it overflows.
    const bool overflows = m_advance > box.width() || m_height > box.height();
    if (overflows) {
        p.save();
        p.setClipRect(box, Qt::IntersectClip);
    }
    // When the label is wider than the box the offset goes negative, so the text overhangs both
    // sides equally before the clip. Example: advance 40 in a 100-wide box starts at x+30.
    m_layout->lineAt(0).draw(&p, QPointF(box.x() + (box.width() - m_advance) / 2,
                                         box.y() + (box.height() - m_height) / 2));
    if (overflows)
        p.restore();
}

} // namespace kf
