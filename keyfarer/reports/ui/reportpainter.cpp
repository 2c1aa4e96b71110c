/*
 * Puts report pages on a QPainter. ReportQFont builds a QFont from a report font, mapping the face
 * to the first installed candidate family with hinting off. QtReportFontMetrics measures with that
 * same font for the layout, and QtPageCanvas draws the texts, rules and trend charts with it.
 * RenderReportPage scales the painter and lets the report render itself through a canvas.
 */
#include "reports/ui/reportpainter.h"

#include "platform/qt/qtext.h"
#include "reports/printreport.h"
#include "skin/fontmap.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace kf {

namespace {

QString FamilyOf(const std::u16string& face)
{
    // Filled once per face and never cleared, so a font installed after the first lookup of a face
    // is not picked up.
    static std::map<std::u16string, QString> chosen; // face → family, looked up once
    auto it = chosen.find(face);
    if (it != chosen.end())
        return it->second;
    const QStringList families = QFontDatabase::families();
    QString family;
    for (const std::u16string& candidate : FontCandidates(face)) {
        const QString name = ToQString(candidate);
        if (families.contains(name, Qt::CaseInsensitive)) {
            family = name;
            break;
        }
    }
    // When no candidate is installed, the face itself is requested and Qt's own font matching
    // picks a family.
    if (family.isEmpty())
        family = ToQString(face);
    return chosen.emplace(face, family).first->second;
}

} // namespace

QFont ReportQFont(const ReportFont& font)
{
    QFont f(FamilyOf(font.face));
    // Clamped to one pixel, so a zero or negative computed size still gives a usable font.
    f.setPixelSize(std::max(1, FontPixelSize(font)));
    f.setBold(font.bold);
    // Metrics must not depend on the screen's hinting: the preview and the paper lay out the same.
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setStyleStrategy(QFont::PreferAntialias);
    return f;
}

int32_t QtReportFontMetrics::LineHeight(const ReportFont& font) const
{
    // Size and boldness are packed into one int (size 10 bold gives 21, plain gives 20), so fonts
    // that differ only in weight are cached apart.
    const auto key = std::make_pair(font.face, font.size * 2 + (font.bold ? 1 : 0));
    auto it = m_cache.find(key);
    if (it != m_cache.end())
        return it->second;
    const QFontMetricsF metrics(ReportQFont(font));
    // Rounded up so lines never overlap: an ascent of 9.3 plus a descent of 2.4 gives 12.
    const int32_t height = int32_t(std::ceil(metrics.ascent() + metrics.descent()));
    m_cache.emplace(key, height);
    return height;
}

int32_t QtReportFontMetrics::TextWidth(const ReportFont& font, std::u16string_view text) const
{
    const QFontMetricsF metrics(ReportQFont(font));
    return int32_t(std::ceil(metrics.horizontalAdvance(ToQString(text))));
}

QtPageCanvas::QtPageCanvas(QPainter& painter, TrendChartPainter charts)
    : m_painter(painter), m_charts(std::move(charts))
{}

void QtPageCanvas::DrawText(const ReportFont& font, int32_t x, int32_t y, int32_t width, int align,
                            std::u16string_view text)
{
    const QFont qfont = ReportQFont(font);
    const QFontMetricsF metrics(qfont);
    const qreal height = metrics.ascent() + metrics.descent();
    Qt::Alignment h = Qt::AlignLeft;
    // 1 centres, 2 aligns right, and any other value aligns left.
    if (align == 1)
        h = Qt::AlignHCenter;
    else if (align == 2)
        h = Qt::AlignRight;
    QString shown = ToQString(text);
    // A text longer than its column is shortened with an ellipsis rather than run into the
    // next column.
    if (width > 0 && !shown.contains(u'\t') && metrics.horizontalAdvance(shown) > width)
        shown = metrics.elidedText(shown, Qt::ElideRight, width);
    m_painter.setFont(qfont);
    m_painter.setPen(Qt::black);
    m_painter.drawText(QRectF(x, y, width, height),
                       int(h | Qt::AlignTop) | Qt::TextDontClip | Qt::TextSingleLine | Qt::TextExpandTabs,
                       shown);
}

void QtPageCanvas::DrawRule(int32_t x1, int32_t x2, int32_t y, int32_t thickness)
{
    // Centred on y: a thickness of 3 at y 100 fills from 98.5 to 101.5.
    m_painter.fillRect(QRectF(x1, y - thickness / 2.0, x2 - x1, thickness), Qt::black);
}

void QtPageCanvas::DrawTrendChart(int dataType, int32_t x, int32_t y, int32_t width, int32_t height)
{
    if (!m_charts || width <= 0 || height <= 0)
        return;
    // Save and restore keep any pen, brush or transform set by the callback from leaking into
    // later drawing.
    m_painter.save();
    m_charts(m_painter, dataType, QRect(x, y, width, height));
    m_painter.restore();
}

void RenderReportPage(QPainter& painter, const CPrintReport& report, qreal scale,
                      const TrendChartPainter& charts)
{
    painter.save();
    // Scaling the painter rather than the fonts keeps the layout in report units: at scale 1.5, a
    // 100-unit rule covers 150 device units.
    painter.scale(scale, scale);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    QtPageCanvas canvas(painter, charts);
    report.RenderPage(canvas);
    painter.restore();
}

} // namespace kf
