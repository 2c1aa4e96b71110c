/*
 * Draws a bar chart of one KeyDelayPage: the page's Layout, run for the target size, gives rows
 * with band lines and bars with their boxes, and Draw paints band lines, margin names, axes, bars,
 * labels and delays onto a white background. The chart is painted into a QImage by Render and that
 * image is copied to the widget in paintEvent. The page, band names and tab/space words are set
 * from outside, and each setter repaints. PaintedTexts runs the same layout to report each text
 * with the width it may take.
 */
#include "session/ui/dlgkeydelaychart.h"

#include "skin/ui/skinpixmaps.h"

#include <QFontMetrics>
#include <algorithm>
#include <QPainter>
#include <QPainterPath>

namespace kf {

namespace {

// Every chart text uses Tahoma; only the point size differs (9 for band names and characters, 8
// for tab/space marks, 7 for delays).
QFont ChartFont(int points)
{
    FontDesc desc;
    desc.face = u"Tahoma";
    desc.pointSize = points;
    return ToQFont(desc);
}

} // namespace

CDlgKeyDelayChart::CDlgKeyDelayChart(const CControlAspect* look, QWidget* parent)
    : QWidget(parent), m_look(look)
{
    // Draw fills the whole rectangle white, so Qt need not clear the background before each paint.
    setAttribute(Qt::WA_OpaquePaintEvent, true);
}

void CDlgKeyDelayChart::SetPage(const KeyDelayPage* page)
{
    m_page = page;
    update();
}

void CDlgKeyDelayChart::SetBandLabels(const QString& bad, const QString& pass, const QString& good)
{
    m_bad = bad;
    m_pass = pass;
    m_good = good;
    update();
}

// An empty view keeps the previous text, which starts as "Tab" or "Space".
void CDlgKeyDelayChart::SetViewStrings(std::u16string_view tab, std::u16string_view space)
{
    if (!tab.empty())
        m_tab = ToQString(tab);
    if (!space.empty())
        m_space = ToQString(space);
    update();
}

QImage CDlgKeyDelayChart::Render() const
{
    QImage image(size(), QImage::Format_RGB32);
    QPainter p(&image);
    Draw(p, size());
    return image;
}

std::vector<CDlgKeyDelayChart::PaintedText> CDlgKeyDelayChart::PaintedTexts() const
{
    std::vector<PaintedText> texts;
    // Six pixels narrower than the margin, the same width Draw gives the band names.
    const int bandRoom = KeyDelayChart::kMargin - 6;
    for (const QString& band : {m_bad, m_pass, m_good})
        texts.push_back({band, ChartFont(9), bandRoom});
    KeyDelayPage empty;
    // Lays out at the widget's own size, as paintEvent does, so the reported rooms match what is
    // painted; with no page set, an empty page is used.
    const KeyDelayChart chart = (m_page ? *m_page : empty).Layout(width(), height());
    for (const KeyDelayBar& bar : chart.bars) {
        if (bar.entry.ch == u'\t' || bar.entry.ch == u' ')
            texts.push_back({bar.entry.ch == u'\t' ? m_tab : m_space, ChartFont(8),
                             chart.slotWidth - KeyDelayChart::kBarGap - kMarkFrame});
    }
    return texts;
}

void CDlgKeyDelayChart::paintEvent(QPaintEvent*)
{
    // Drawn off-screen first, so a page turn never shows a half-drawn chart.
    const QImage image = Render();
    QPainter p(this);
    p.drawImage(0, 0, image);
}

void CDlgKeyDelayChart::Draw(QPainter& p, const QSize& size) const
{
    p.fillRect(QRect(QPoint(0, 0), size), Qt::white);
    KeyDelayPage empty;
    const KeyDelayPage& page = m_page ? *m_page : empty;
    const KeyDelayChart chart = page.Layout(size.width(), size.height());

    const QColor frame =
        m_look ? LookQColor(*m_look, LookColor::ControlBorder) : QColor(128, 128, 128);
    const QColor text = m_look ? LookQColor(*m_look, LookColor::DialogText) : QColor(0, 0, 0);
    // The axis and band lines span every slot of a row, whether or not it holds a bar.
    const int right = KeyDelayChart::kMargin + int(KeyDelayPage::kPerRow) * chart.slotWidth;

    for (const KeyDelayChartRow& row : chart.rows) {
        // A row the layout gave no height is skipped.
        if (row.height <= 0)
            continue;
        QPen dotted(QColor::fromRgb(kBandLineColor), 1, Qt::DotLine);
        p.setPen(dotted);
        p.drawLine(KeyDelayChart::kMargin, row.badLine, right, row.badLine);
        p.drawLine(KeyDelayChart::kMargin, row.goodLine, right, row.goodLine);

        p.setFont(ChartFont(9));
        p.setPen(text);
        const int w = KeyDelayChart::kMargin - 6;
        // The bad band lies above badLine, pass between the two dotted lines, and good below
        // goodLine down to the baseline.
        p.drawText(QRect(0, row.top, w, row.badLine - row.top), Qt::AlignCenter, m_bad);
        p.drawText(QRect(0, row.badLine, w, row.goodLine - row.badLine), Qt::AlignCenter, m_pass);
        p.drawText(QRect(0, row.goodLine, w, row.baseline - row.goodLine), Qt::AlignCenter, m_good);

        p.setPen(QPen(frame, 1));
        p.drawLine(KeyDelayChart::kMargin, row.top, KeyDelayChart::kMargin, row.baseline);
        p.drawLine(KeyDelayChart::kMargin, row.baseline, right, row.baseline);
    }

    for (const KeyDelayBar& bar : chart.bars) {
        // QRect's bottom-right corner is inclusive, so the minus one makes the bar cover left up
        // to but not including right.
        const QRect r(QPoint(bar.left, bar.top), QPoint(bar.right - 1, bar.bottom - 1));
        p.fillRect(r, QColor::fromRgb(kBarColor));
        DrawLabel(p, bar);
        DrawDelay(p, bar);
    }
}

void CDlgKeyDelayChart::DrawDelay(QPainter& p, const KeyDelayBar& bar) const
{
    if (bar.delay == 0)
        return;
    // The average delay in milliseconds: inside the top of a tall bar, above a short one.
    const QFont small = ChartFont(7);
    const QFontMetrics fm(small);
    const int h = fm.height();
    // With a 12-pixel font a bar at least 14 pixels tall holds the number in white one pixel below
    // its top; a 13-pixel bar gets it in grey, ending one pixel above the bar.
    const bool inside = bar.bottom - bar.top >= h + 2;
    const QRect box(bar.left - 2, inside ? bar.top + 1 : bar.top - h - 1, bar.right - bar.left + 4, h);
    p.setFont(small);
    p.setPen(inside ? QColor(255, 255, 255) : QColor(96, 96, 96));
    p.drawText(box, Qt::AlignHCenter | Qt::AlignVCenter, QString::number(bar.delay));
}

void CDlgKeyDelayChart::DrawLabel(QPainter& p, const KeyDelayBar& bar) const
{
    const int lineTop = bar.bottom + 1;
    const QChar ch(bar.entry.ch);
    if (ch == u'\r' || ch == u'\n') {
        // A return arrow: down the right side, then left to an arrow head.
        const int x = bar.left + 5;
        const int y = bar.bottom + 5;
        const int s = KeyDelayChart::kLabelHeight;
        p.save();
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setPen(QPen(QColor(0, 0, 0), 1.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        const QPointF corner(x + s - 3, y + s / 2.0);
        p.drawLine(QPointF(x + s - 3, y), corner);
        p.drawLine(corner, QPointF(x + 2, y + s / 2.0));
        QPainterPath head;
        head.moveTo(x, y + s / 2.0);
        head.lineTo(x + 5, y + s / 2.0 - 3.5);
        head.lineTo(x + 5, y + s / 2.0 + 3.5);
        head.closeSubpath();
        p.fillPath(head, QColor(0, 0, 0));
        p.restore();
        return;
    }
    if (ch == u'\t' || ch == u' ') {
        const QString label = ch == u'\t' ? m_tab : m_space;
        const QFont small = ChartFont(8);
        const QFontMetrics fm(small);
        const int width = fm.horizontalAdvance(label) + kMarkFrame;
        // A mark wider than its bar starts at the bar's left edge rather than to the left of it.
        const int left = bar.left + std::max(0, (bar.right - bar.left - width) / 2);
        const QRect box(left, lineTop, width, KeyDelayChart::kLabelHeight);
        p.setFont(small);
        p.setPen(QColor::fromRgb(kMarkColor));
        // Shrunk by one so the one-pixel frame stays within the box's width and height.
        p.drawRect(box.adjusted(0, 0, -1, -1));
        p.drawText(box, Qt::AlignCenter, label);
        return;
    }
    p.setFont(ChartFont(9));
    p.setPen(QColor(0, 0, 0));
    // Centred under the bar, which puts it near the bar's left + 8 on a chart of the usual
    // width and keeps it under its bar on a wider one.
    p.drawText(QRect(bar.left, lineTop, bar.right - bar.left, KeyDelayChart::kLabelHeight),
               Qt::AlignHCenter | Qt::AlignVCenter, QString(ch));
}

} // namespace kf
