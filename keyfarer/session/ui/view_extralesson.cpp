/*
 * Lays out and paints one frame of a slide show at a time, inside a rounded card with a shadow.
 * SetSlides copies the slides and expands every text part once into m_texts, kept by part index.
 * ShowFrame sets the current frame, calls Relayout and then tells screen readers and emits
 * frameShown. Relayout turns the frame's parts, background and caption into m_layout, and
 * paintEvent only draws what m_layout holds. Relayout must run again whenever the frame, look,
 * caption format or size changes, which SetLook, SetCaptionFormat, Refresh and resizeEvent do.
 */
#include "session/ui/view_extralesson.h"

#include "platform/drawtextformat.h"
#include "platform/textformat.h"
#include "skin/typingaspect.h"
#include "skin/ui/skinpixmaps.h"

#include <QAccessible>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>

#include <cmath>

namespace kf {

namespace {

// The view is one card of the desk: rounded like the desk's cards, with their soft shadow
// along its bottom edge.
constexpr qreal kCornerRadius = 10;
// The shadow lies this many pixels below the card, and the card is shortened by the same amount.
constexpr int kShadow = 2;
// The caption stands in the band at the bottom, right-aligned.
constexpr int kCaptionBand = 22;
// The caption's right edge stays this many pixels from the view's right edge.
constexpr int kCaptionInset = 12;

// Low byte is red, then green, then blue, and the top byte is ignored; for example 0x0000FF gives
// pure red.
QColor FromColorRef(uint32_t c)
{
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

// A text part's lines: paragraphs at line breaks, each wrapped at word boundaries to width
// when wrap is set. Lines are placed from y 0; x is left to the caller's alignment.
std::vector<SlideTextLine> BreakLines(const QString& text, const QFont& font, qreal width,
                                      bool wrap)
{
    std::vector<SlideTextLine> lines;
    const QFontMetricsF fm(font);
    const qreal height = fm.height();
    qreal y = 0;
    const QStringList paragraphs = text.split(QLatin1Char('\n'));
    for (const QString& paragraph : paragraphs) {
        // An empty paragraph still yields a line, so blank lines keep their height. Without wrap,
        // a paragraph stays one line however wide it is.
        if (paragraph.isEmpty() || !wrap) {
            lines.push_back({paragraph, QRectF(0, y, fm.horizontalAdvance(paragraph), height),
                             y + fm.ascent()});
            y += height;
            continue;
        }
        // QTextLayout only picks the break points; each piece is measured again with fm, so boxes
        // match what drawText draws.
        QTextLayout layout(paragraph, font);
        QTextOption option;
        option.setWrapMode(QTextOption::WordWrap);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            QString piece = paragraph.mid(line.textStart(), line.textLength());
            // The blanks a line was broken after take no room.
            while (piece.endsWith(QLatin1Char(' ')))
                piece.chop(1);
            lines.push_back(
                {piece, QRectF(0, y, fm.horizontalAdvance(piece), height), y + fm.ascent()});
            // Each line adds one font height, so the last box's bottom is the total height that
            // LayOutText aligns vertically.
            y += height;
        }
        layout.endLayout();
    }
    return lines;
}

} // namespace

CView_ExtraLesson::CView_ExtraLesson(const CTypingAspect* look, QWidget* parent)
    : QWidget(parent), m_look(look)
{
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

CView_ExtraLesson::~CView_ExtraLesson() = default;

void CView_ExtraLesson::SetLook(const CTypingAspect* look)
{
    m_look = look;
    Refresh();
}

int CView_ExtraLesson::FontPixelSize(int tenthsOfPoint)
{
    // Pixels equal points times 96/72, that is tenths times 96/720. For example, 120 tenths (12
    // pt) gives 16 px, and 0 gives 0.13, which rounds to 0 and is clamped to 1.
    const int size = int(std::lround(std::max(1, tenthsOfPoint) * 96.0 / 720.0));
    return std::clamp(size, 1, 400);
}

void CView_ExtraLesson::SetSlides(const CData_ExtraLesson& slides, const TextExpander& expand)
{
    m_slides = slides;
    m_texts.clear();
    m_texts.reserve(m_slides.Parts().size());
    for (const SlidePart& part : m_slides.Parts())
        m_texts.push_back(part.type == SlidePart::kText && expand ? expand(part.text) : part.text);
    ShowFirst();
}

void CView_ExtraLesson::Clear()
{
    m_slides = CData_ExtraLesson();
    m_texts.clear();
    // Frame -1 lays out the skin background with no parts and no caption, and still notifies
    // screen readers and listeners.
    ShowFrame(-1);
}

void CView_ExtraLesson::SetCaptionFormat(std::u16string format)
{
    m_captionFormat = std::move(format);
    Relayout();
}

void CView_ExtraLesson::ShowFirst()
{
    // Without frames the view shows nothing (-1), not frame 0.
    ShowFrame(FrameCount() > 0 ? 0 : -1);
}

bool CView_ExtraLesson::NextFrame()
{
    // m_current < 0 means no slides are shown, so there is nothing to advance.
    if (m_current < 0 || m_current + 1 >= FrameCount())
        return false;
    ShowFrame(m_current + 1);
    return true;
}

bool CView_ExtraLesson::PreviousFrame()
{
    if (m_current <= 0)
        return false;
    ShowFrame(m_current - 1);
    return true;
}

void CView_ExtraLesson::ShowFrame(int frame)
{
    m_current = frame;
    Relayout();
    // A new frame changes both the accessible name and the description, so both events are sent,
    // and only while accessibility is active.
    if (QAccessible::isActive()) {
        QAccessibleEvent named(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&named);
        QAccessibleEvent described(this, QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&described);
    }
    emit frameShown();
}

QString CView_ExtraLesson::FrameText() const
{
    const SlideFrame* frame = m_slides.Frame(m_current);
    if (!frame)
        return {};
    QStringList texts;
    for (int j = 0; j < frame->partCount; ++j) {
        const SlidePart* part = m_slides.Part(m_current, j);
        // A part's place in the file is firstPart + j, the same index m_texts uses.
        const size_t index = size_t(frame->firstPart + j);
        if (part && part->type == SlidePart::kText && index < m_texts.size()) {
            // Parts with only whitespace are left out of the joined text.
            const QString text = ToQString(m_texts[index]).trimmed();
            if (!text.isEmpty())
                texts << text;
        }
    }
    return texts.join(QLatin1Char('\n'));
}

void CView_ExtraLesson::Refresh()
{
    Relayout();
}

void CView_ExtraLesson::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Relayout();
}

void CView_ExtraLesson::Relayout()
{
    SlideFrameLayout layout;
    const SlideFrame* frame = m_slides.Frame(m_current);
    // The skin's colour is used when there is no frame or the frame does not fill its own
    // background.
    layout.skinBackground = !frame || !frame->fillBackground;
    if (layout.skinBackground)
        layout.background =
            m_look ? LookQColor(*m_look, LookColor::ControlBack) : QColor(Qt::white);
    else
        layout.background = FromColorRef(frame->backColor);
    if (frame) {
        for (int j = 0; j < frame->partCount; ++j) {
            const SlidePart* part = m_slides.Part(m_current, j);
            if (!part)
                continue;
            const size_t index = size_t(frame->firstPart + j);
            switch (part->type) {
            case SlidePart::kText:
                // This relies on m_texts holding one entry per part, as SetSlides builds it.
                layout.parts.push_back(LayOutText(*part, m_texts[index]));
                break;
            case SlidePart::kPicture:
                layout.parts.push_back(LayOutPicture(*part));
                break;
            case SlidePart::kRectangle: {
                SlidePartLayout r;
                r.type = SlidePart::kRectangle;
                // The part's right and bottom are exclusive while QRect's corner points are
                // inclusive; for example, left 10 and right 110 give width 100.
                r.rect =
                    QRect(QPoint(part->left, part->top), QPoint(part->right - 1, part->bottom - 1));
                r.border = part->border;
                r.color = FromColorRef(part->borderColor);
                r.back = FromColorRef(part->backColor);
                layout.parts.push_back(std::move(r));
                break;
            }
            default:
                break; // a part of an unknown type draws nothing
            }
        }
        if (!m_captionFormat.empty())
            layout.caption = ToQString(FormatText(m_captionFormat, {m_current + 1, FrameCount()}));
    }
    // The band sits just above the shadow: for a height of 300 it spans y 276 to 297.
    layout.captionRect = QRect(0, height() - kShadow - kCaptionBand,
                               std::max(0, width() - kCaptionInset), kCaptionBand);
    m_layout = std::move(layout);
    update();
}

SlidePartLayout CView_ExtraLesson::LayOutText(const SlidePart& part,
                                              const std::u16string& text) const
{
    SlidePartLayout t;
    t.type = SlidePart::kText;
    t.rect = QRect(QPoint(part.left, part.top), QPoint(part.right - 1, part.bottom - 1));
    t.fill = part.opaque;
    t.back = FromColorRef(part.backColor);
    t.color = FromColorRef(part.textColor);
    FontDesc desc;
    // A part with no face falls back to Arial.
    desc.face = part.fontFace.empty() ? u"Arial" : part.fontFace;
    desc.weight = part.bold ? 700 : 400;
    desc.italic = part.italic;
    t.font = ToQFont(desc);
    t.font.setPixelSize(FontPixelSize(part.fontSize));
    t.font.setStyleStrategy(QFont::StyleStrategy(QFont::PreferAntialias | QFont::PreferQuality));
    // The left margin serves both sides and the top margin serves top and bottom.
    t.textRect =
        t.rect.adjusted(part.marginLeft, part.marginTop, -part.marginLeft, -part.marginTop);
    const DrawTextFormat format =
        DecodeDrawTextFlags(part.drawFormat | draw_text::kWordBreak | draw_text::kNoPrefix);
    t.clip = format.clip;

    QString shown = ToQString(text);
    // Line breaks become blanks, so BreakLines sees a single paragraph.
    if (format.singleLine)
        shown.replace(QLatin1Char('\n'), QLatin1Char(' '));
    const QRectF box(t.textRect);
    // A width of at least 1 keeps a zero-width box layable.
    t.lines = BreakLines(shown, t.font, std::max<qreal>(1, box.width()), format.wordBreak);
    if (format.endEllipsis) {
        const QFontMetricsF fm(t.font);
        for (SlideTextLine& line : t.lines)
            if (line.box.width() > box.width()) {
                line.text = fm.elidedText(line.text, Qt::ElideRight, box.width());
                line.box.setWidth(fm.horizontalAdvance(line.text));
            }
    }
    // Lines start at y 0, so the last line's bottom is the height of the whole text.
    const qreal total = t.lines.empty() ? 0 : t.lines.back().box.bottom();
    qreal top = box.top();
    // For a box 100 high holding text 40 high, centre adds 30 and bottom adds 60; taller text gets
    // a negative offset and rises above the box.
    if (format.vertical == DrawTextFormat::Vertical::Center)
        top += (box.height() - total) / 2;
    else if (format.vertical == DrawTextFormat::Vertical::Bottom)
        top += box.height() - total;
    for (SlideTextLine& line : t.lines) {
        qreal x = box.left();
        if (format.horizontal == DrawTextFormat::Horizontal::Center)
            x += (box.width() - line.box.width()) / 2;
        else if (format.horizontal == DrawTextFormat::Horizontal::Right)
            x += box.width() - line.box.width();
        // Only x is rounded; the vertical offset is added unrounded to both the box and the
        // baseline.
        line.box.translate(std::round(x), top);
        line.baseline += top;
    }
    return t;
}

SlidePartLayout CView_ExtraLesson::LayOutPicture(const SlidePart& part) const
{
    SlidePartLayout p;
    p.type = SlidePart::kPicture;
    p.rect = QRect(QPoint(part.left, part.top), QPoint(part.right - 1, part.bottom - 1));
    p.at = QPoint(part.left, part.top);
    const BmpImage* bmp = part.picture.get();
    if (!bmp || bmp->IsNull()) {
        // The stand-in stands in the middle of the place the picture would have taken.
        p.defaultPicture = true;
        p.image = DefaultPicture();
        // A skin picture may come at twice the scale: place it by its size on the desk.
        const QSize size = (QSizeF(p.image.size()) / p.image.devicePixelRatio()).toSize();
        // Centring happens only on an axis where the part is larger than the picture; otherwise
        // that axis stays at the part's corner.
        if (p.rect.width() > size.width())
            p.at.rx() += (p.rect.width() - size.width()) / 2;
        if (p.rect.height() > size.height())
            p.at.ry() += (p.rect.height() - size.height()) / 2;
        return p;
    }
    QImage image(bmp->Width(), bmp->Height(), QImage::Format_ARGB32);
    // The top-left pixel is the colour key: when viewType is 1, every pixel equal to it becomes
    // fully transparent, and other pixels are copied unchanged into ARGB32.
    const uint32_t key = bmp->Pixel(0, 0);
    const bool keyed = part.viewType == 1;
    for (int y = 0; y < bmp->Height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < bmp->Width(); ++x) {
            const uint32_t c = bmp->Pixel(x, y);
            row[x] = keyed && c == key ? 0u : c;
        }
    }
    p.image = std::move(image);
    return p;
}

QImage CView_ExtraLesson::DefaultPicture() const
{
    if (m_look) {
        const QPixmap skin = SkinPixmap(*m_look, skinbmp::kSlidePicture);
        if (!skin.isNull())
            return skin.toImage();
    }
    // A skin without the picture: a plain framed box.
    QImage image(64, 48, QImage::Format_ARGB32);
    image.fill(QColor(0xE6, 0xEC, 0xF3));
    QPainter p(&image);
    p.setPen(QColor(0xB4, 0xC3, 0xD4));
    p.drawRect(0, 0, 63, 47);
    p.drawLine(0, 0, 63, 47);
    p.drawLine(0, 47, 63, 0);
    return image;
}

void CView_ExtraLesson::paintEvent(QPaintEvent* /*event*/)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    // The half-pixel inset puts the one-pixel outline on pixel centres; the bottom leaves room for
    // the shadow.
    const QRectF card = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5 - kShadow);
    QPainterPath shadow;
    shadow.addRoundedRect(card.translated(0, kShadow), kCornerRadius, kCornerRadius);
    // The shadow is very faint, at alpha 18 of 255.
    p.fillPath(shadow, QColor(0x1F, 0x35, 0x50, 18));
    QPainterPath shape;
    shape.addRoundedRect(card, kCornerRadius, kCornerRadius);
    p.fillPath(shape, m_layout.background);
    // Parts and caption are clipped to the rounded card and drawn without antialiasing.
    p.setClipPath(shape);
    p.setRenderHint(QPainter::Antialiasing, false);

    for (const SlidePartLayout& part : m_layout.parts) {
        switch (part.type) {
        case SlidePart::kText:
            if (part.fill)
                p.fillRect(part.rect, part.back);
            // save and restore keep one part's clip rectangle from carrying over to the parts
            // after it.
            p.save();
            if (part.clip)
                p.setClipRect(part.textRect, Qt::IntersectClip);
            p.setFont(part.font);
            p.setPen(part.color);
            for (const SlideTextLine& line : part.lines)
                p.drawText(QPointF(line.box.left(), line.baseline), line.text);
            p.restore();
            break;
        case SlidePart::kPicture:
            p.drawImage(part.at, part.image);
            break;
        case SlidePart::kRectangle:
            // The whole rect in color, then the inside 1 px smaller in back, leaves a one-pixel
            // outline.
            if (part.border) {
                p.fillRect(part.rect, part.color);
                p.fillRect(part.rect.adjusted(1, 1, -1, -1), part.back);
            } else {
                p.fillRect(part.rect, part.back);
            }
            break;
        default:
            break;
        }
    }

    if (!m_layout.caption.isEmpty()) {
        p.setFont(m_look ? LookQFont(*m_look, LookFont::Small) : font());
        p.setPen(m_look ? LookQColor(*m_look, LookColor::DeskTextDim) : QColor(0x6B, 0x7B, 0x8C));
        p.drawText(m_layout.captionRect, Qt::AlignRight | Qt::AlignVCenter, m_layout.caption);
    }

    // Clipping is turned off so the outline is drawn over everything, unclipped by the shape it
    // traces.
    p.setClipping(false);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(m_look ? LookQColor(*m_look, LookColor::ControlBorder) : QColor(0xB4, 0xC3, 0xD4));
    p.setBrush(Qt::NoBrush);
    p.drawPath(shape);
}

} // namespace kf
