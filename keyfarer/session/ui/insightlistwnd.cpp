/*
 * Draws the two insight lists, titled and one entry per line, as a passive overlay. SetLists
 * stores new texts and schedules a repaint, and paintEvent lays both lists out top-down on every
 * paint. When no look is given, the widget's own font and black or dark-grey text are used.
 */
#include "session/ui/insightlistwnd.h"

#include "skin/typingaspect.h"
#include "skin/ui/skinpixmaps.h"

#include <QPainter>

namespace kf {

CInsightListWnd::CInsightListWnd(const CTypingAspect* look, QWidget* parent)
    : QWidget(parent), m_look(look)
{
    // Clicks pass through to the desk beneath, since the lists only display.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void CInsightListWnd::SetLists(InsightLists lists)
{
    m_lists = std::move(lists);
    update();
}

QSize CInsightListWnd::sizeHint() const
{
    const QFontMetrics small(m_look ? LookQFont(*m_look, LookFont::Small) : font());
    // Two title lines plus kShown entries for each of the two lists, all measured in the small
    // font, plus 12 pixels of slack.
    const int lines = 2 + int(2 * InsightLists::kShown);
    return {180, lines * small.height() + 12};
}

void CInsightListWnd::paintEvent(QPaintEvent*)
{
    // With both lists empty nothing is painted, and the desk picture shows through.
    if (m_lists.Empty())
        return;
    QPainter p(this);
    const QFont bold = m_look ? LookQFont(*m_look, LookFont::DialogBold) : font();
    const QFont small = m_look ? LookQFont(*m_look, LookFont::Small) : font();
    const QColor text = m_look ? LookQColor(*m_look, LookColor::DeskText) : QColor(Qt::black);
    const QColor dim = m_look ? LookQColor(*m_look, LookColor::DeskTextDim) : QColor(Qt::darkGray);
    int y = 0;
    // Each call advances the shared y, so the second list starts where the first ended. An empty
    // list takes no space, and text wider than the widget is cut with an ellipsis on the right.
    const auto list = [&](const std::u16string& title, const std::vector<std::u16string>& lines) {
        if (lines.empty())
            return;
        p.setFont(bold);
        p.setPen(text);
        const QFontMetrics fb(bold);
        p.drawText(QRect(0, y, width(), fb.height()), Qt::AlignLeft | Qt::AlignVCenter,
                   fb.elidedText(ToQString(title), Qt::ElideRight, width()));
        y += fb.height() + 2;
        p.setFont(small);
        p.setPen(dim);
        const QFontMetrics fs(small);
        for (const std::u16string& line : lines) {
            p.drawText(QRect(0, y, width(), fs.height()), Qt::AlignLeft | Qt::AlignVCenter,
                       fs.elidedText(ToQString(line), Qt::ElideRight, width()));
            y += fs.height();
        }
        // A 6-pixel gap separates the two lists.
        y += 6;
    };
    list(m_lists.confusionsTitle, m_lists.confusions);
    list(m_lists.pairsTitle, m_lists.pairs);
}

} // namespace kf
