/*
 * Shows the sample text and the typed text page by page. A layout object decides the pages, lines
 * and draw items; the view renders them into an off-screen buffer image, which paintEvent copies
 * to the screen. Text is drawn as glyph runs, with boxes for spaces, tabs and errors and an arrow
 * for returns. A small forward caret move redraws only the changed part of the buffer; other moves
 * redraw whole lines, and a false m_bufferValid makes the next paint rebuild the page. During an
 * animated page change, m_oldPage holds the old picture and the turn object gives the rectangles
 * for each frame. One timer drives the turn and another the caret.
 */
#include "session/ui/standview.h"

#include "platform/clock.h"
#include "platform/random.h"
#include "session/standviewchange.h"
#include "session/ui/centredlabel.h"
#include "skin/typingaspect.h"
#include "skin/ui/skinpixmaps.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <QVarLengthArray>

#include <algorithm>
#include <unordered_map>

namespace kf {
namespace {

// The pointer caret steps through its picture every 150 ms; the bar caret blinks at half the
// system's flash time instead.
constexpr int kPointerFrameMs = 150;
// The turn timer's interval after its first tick.
constexpr int kTurnFrameMs = 8;
constexpr int kPointerSize = 13;
// A keystroke that moves the caret on by at most this many characters redraws only their part
// of the line; a longer move redraws the whole lines.
constexpr uint32_t kChangedCharsDrawnAlone = 64;
static_assert(kCaretFrames == 4, "the view keeps one drawn picture per pointer frame");

// The colour word holds red in its low byte, then green, then blue; 0x0000FF gives pure red.
QColor FromColorWord(StandColor c)
{
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

} // namespace

// The text font's measures for the layout, in whole pixels.
class CStandView::Metrics : public StandViewMetrics
{
public:
    Metrics(const QFont& text, const QFont& label) : m_text(text), m_label(label) {}
    int CharWidth(char16_t c) const override
    {
        // Control characters take no width, so they never move the layout's x.
        if (c < 32)
            return 0;
        return qRound(m_text.horizontalAdvance(QChar(c)));
    }
    int LineHeight() const override { return qCeil(m_text.height()); }
    int AverageCharWidth() const override { return qRound(m_text.averageCharWidth()); }
    int LabelWidth(std::u16string_view label) const override
    {
        return qCeil(m_label.horizontalAdvance(ToQString(label)));
    }

private:
    QFontMetricsF m_text;
    QFontMetricsF m_label;
};

// Glyph indexes of the text font, looked up once per character.
class CStandView::GlyphCache
{
public:
    void Reset(const QRawFont& font)
    {
        m_font = font;
        m_low.fill(kUnknown);
        m_other.clear();
    }
    // 0 when the font has no glyph for c (it is then drawn through the font's fallbacks).
    quint32 Index(char16_t c)
    {
        quint32* slot = nullptr;
        // Characters below 512 use the flat array; the index is looked up again on each call and
        // written to the slot.
        if (c < m_low.size()) {
            slot = &m_low[c];
        } else {
            // Characters from 512 up are looked up in the font once and then served from the map.
            auto it = m_other.find(c);
            if (it != m_other.end())
                return it->second;
        }
        // An invalid font or a missing character yields 0; that 0 is stored like any index, and
        // PaintItems draws such characters through the fallbacks.
        quint32 index = 0;
        if (m_font.isValid() && m_font.supportsCharacter(QChar(c))) {
            const QChar ch(c);
            int count = 1;
            m_font.glyphIndexesForChars(&ch, 1, &index, &count);
        }
        if (slot)
            *slot = index;
        else
            m_other.emplace(c, index);
        return index;
    }

private:
    static constexpr quint32 kUnknown = 0xFFFFFFFFu;
    QRawFont m_font;
    std::array<quint32, 512> m_low{};
    std::unordered_map<char16_t, quint32> m_other;
};

// Defaults are applied at once, so fonts, metrics and layout exist before any text or options
// arrive; this first ApplySettings sees no m_metrics and therefore always measures.
CStandView::CStandView(const CTypingAspect* look, QWidget* parent)
    : QWidget(parent), m_look(look), m_glyphs(std::make_unique<GlyphCache>()),
      m_turnTimer(new QTimer(this)), m_caretTimer(new QTimer(this))
{
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_turnTimer->setTimerType(Qt::PreciseTimer);
    m_turnTimer->setInterval(kTurnFrameMs);
    connect(m_turnTimer, &QTimer::timeout, this, &CStandView::OnTurnTick);
    connect(m_caretTimer, &QTimer::timeout, this, &CStandView::OnCaretTick);
    // The page-turn effect is drawn at random; the generator starts from the time in seconds.
    ReseedFromClock();
    StandViewSettings defaults;
    defaults.font.face = u"Tahoma";
    ApplySettings(defaults);
}

CStandView::~CStandView() = default;

void CStandView::SetLook(const CTypingAspect* look)
{
    m_look = look;
    update();
}

// --- Text and caret -------------------------------------------------------------------------

void CStandView::SetText(const char16_t* sample, uint32_t sampleLength, const char16_t* typed,
                         uint32_t typedLength)
{
    // A running turn is cut off first and its old picture dropped, and pageTurnFinished is emitted
    // as at a turn's normal end.
    const bool wasTurning = IsTurningPage();
    if (wasTurning) {
        m_turn.Finish();
        m_turnTimer->stop();
        m_oldPage = QImage();
    }
    // The size is synced first, so the new text is laid out for the widget's current size.
    SyncSize();
    m_layout.SetText(sample, sampleLength, typed, typedLength);
    m_page = 0;
    m_caret = 0;
    m_bufferValid = false;
    RestartCaretTimer();
    update();
    if (wasTurning)
        emit pageTurnFinished();
}

void CStandView::SetSampleLength(uint32_t n)
{
    m_layout.SetSampleLength(n);
    // The page is clamped after the sample changes length, so it never points past the last page.
    m_page = std::min(m_page, m_layout.PageCount() - 1);
    m_bufferValid = false;
    update();
}

void CStandView::SetCaretPosition(uint32_t offset)
{
    // A caret on another page turns the page; m_caret is set after TurnToPage, which has put it at
    // the page start.
    const uint32_t target = m_layout.PageOf(offset);
    if (target != m_page) {
        // The page leaves with the keys just typed on it, so that the turn's first frame,
        // drawn at once, already shows the last key.
        if (m_bufferValid && !IsTurningPage() && target > m_page && !m_layout.CaretAtEnd()) {
            const int a = m_layout.LineOfOffset(m_page, m_caret);
            const int b = m_layout.LineOfOffset(m_page, m_layout.PageEnd(m_page));
            if (a >= 0 && b >= a)
                RenderLines(a, b);
        }
        TurnToPage(target);
        m_caret = offset;
        return;
    }
    // The old caret rectangle is taken before m_caret changes, so both the old and the new caret
    // areas are repainted.
    const QRect oldCaret = CaretRect();
    const uint32_t old = m_caret;
    m_caret = offset;
    RestartCaretTimer();
    // With no valid buffer, the next paint draws the whole page anyway.
    if (!m_bufferValid) {
        update();
        return;
    }
    const int a = m_layout.LineOfOffset(m_page, std::min(old, offset));
    const int b = m_layout.LineOfOffset(m_page, std::max(old, offset));
    // An offset outside this page's lines, or caret-at-end mode, falls back to a full redraw.
    if (a < 0 || b < 0 || m_layout.CaretAtEnd()) {
        m_bufferValid = false;
        update();
        return;
    }
    // For example, old 10 and offset 13 are three characters and are drawn alone; a move back, or
    // a jump of more than 64 characters, redraws lines a to b whole.
    if (offset > old && offset - old <= kChangedCharsDrawnAlone) {
        // Typing on: only the characters just typed (and the one the caret reached) change,
        // so only their part of the line is drawn and shown again.
        for (int line = a; line <= b; ++line) {
            const StandRect area = ChangedArea(m_layout, m_page, line, old, offset, m_inkMargin);
            // Lines whose changed area is empty are skipped; the area includes the ink margin, so
            // neighbours' overhangs are redrawn too.
            if (area.width <= 0)
                continue;
            const QRect rect(area.left, area.top, area.width, area.height);
            RenderArea(line, rect);
            update(rect);
        }
    } else {
        RenderLines(a, b);
        for (int line = a; line <= b; ++line) {
            const StandRect band = m_layout.LineBand(line);
            update(QRect(band.left, band.top, band.width, band.height));
        }
    }
    update(oldCaret);
    update(CaretRect());
    MovePreedit();
}

void CStandView::Refresh()
{
    m_bufferValid = false;
    update();
}

// --- Pages ----------------------------------------------------------------------------------

void CStandView::TurnToPage(uint32_t page)
{
    // The page is clamped to the last one; turning to the page already shown, with a current
    // buffer, only moves the caret to its start.
    page = std::min(page, m_layout.PageCount() - 1);
    if (page == m_page && m_bufferValid) {
        m_caret = m_layout.PageStart(page);
        update();
        return;
    }
    if (IsTurningPage()) {
        // A turn ordered during a turn: the first one ends where it is.
        m_turn.Finish();
        m_turnTimer->stop();
        m_oldPage = QImage();
    }
    // Animation needs a visible, non-empty widget and a current buffer to copy as the old page;
    // otherwise the new page simply replaces the old one.
    const bool animate = m_animate && isVisible() && m_bufferValid && width() > 0 && height() > 0;
    if (animate)
        m_oldPage = m_buffer.copy();
    m_page = page;
    m_caret = m_layout.PageStart(page);
    EnsureBuffer();
    // The new page is rendered into m_buffer at once, so every turn frame takes the new page's
    // pixels from it.
    RenderPage(m_buffer, m_page);
    m_bufferValid = true;
    RestartCaretTimer();
    if (animate) {
        // m_forcedEffect, when set, fixes the effect; otherwise one of kPageTurnEffects is picked
        // at random.
        const PageTurnEffect effect =
            m_forcedEffect ? *m_forcedEffect
                           : static_cast<PageTurnEffect>(RandomBelow(kPageTurnEffects));
        m_turn.Start(effect, width(), height(), TickCount());
        // The first step of the new page follows one step after the frame drawn at once;
        // the later frames come at the frame rate.
        m_turnTimer->start(CStandPageTurn::kMillisecondsPerStep);
        emit pageTurnStarted();
    }
    update();
}

void CStandView::RelayoutFrom(int page)
{
    m_layout.RelayoutFrom(page);
    m_page = std::min(m_page, m_layout.PageCount() - 1);
    m_bufferValid = false;
    update();
}

void CStandView::OnTurnTick()
{
    // The first tick came after kMillisecondsPerStep; from then on, ticks come every kTurnFrameMs.
    if (m_turnTimer->interval() != kTurnFrameMs)
        m_turnTimer->setInterval(kTurnFrameMs);
    // Advance reports whether the turn still runs; when it has ended, FinishPageTurn clears the
    // old picture and emits pageTurnFinished.
    if (m_turn.Advance(TickCount())) {
        update();
        return;
    }
    FinishPageTurn();
}

void CStandView::FinishPageTurn()
{
    // A call with no turn running does nothing, so no pageTurnFinished is emitted without a turn
    // to end.
    if (!IsTurningPage())
        return;
    m_turn.Finish();
    m_turnTimer->stop();
    m_oldPage = QImage();
    update();
    emit pageTurnFinished();
}

// --- Options --------------------------------------------------------------------------------

void CStandView::ApplyOptions(const StandViewOptions& options, const StandViewContext& context)
{
    // The options and context are kept for SyncSize, which works the settings out again on a
    // resize when the context gave no width.
    m_layout.SetClientSize(width(), height());
    m_options = options;
    m_context = context;
    m_contextHasWidth = context.clientWidth > 0;
    StandViewContext c = context;
    if (!m_contextHasWidth)
        c.clientWidth = width();
    // The override is copied into m_fontOverride, and both contexts then use that copy, so the
    // kept context relies on the view's own string.
    m_fontOverride = std::u16string(context.fontOverride);
    m_context.fontOverride = m_fontOverride;
    c.fontOverride = m_fontOverride;
    ApplySettings(ResolveStandViewSettings(options, c));
}

void CStandView::ApplySettings(const StandViewSettings& settings)
{
    // Fonts are measured again only on the first call or when the font changes, since Remeasure
    // rebuilds the fonts, the glyph cache and the metrics.
    const bool fontChanged = !m_metrics || !(settings.font == m_settings.font);
    m_settings = settings;
    if (fontChanged)
        Remeasure();
    m_layout.ApplySettings(settings);
    // The page is worked out again from the caret, since new settings can move the caret onto
    // another page.
    m_page = std::min(m_layout.PageOf(m_caret), m_layout.PageCount() - 1);
    m_bufferValid = false;
    RestartCaretTimer();
    update();
}

void CStandView::Remeasure()
{
    FontDesc desc;
    desc.face = m_settings.font.face;
    desc.pointSize = m_settings.font.pointSize;
    desc.weight = m_settings.font.weight;
    m_font = ToQFont(desc);
    m_font.setKerning(false);
    m_font.setStyleStrategy(QFont::StyleStrategy(QFont::PreferAntialias | QFont::PreferQuality));
    m_labelFont = m_font;
    // Space and tab labels use half the text size, but never less than 6 points: 20 pt text gives
    // 10 pt labels, and 10 pt text gives 6 pt.
    m_labelFont.setPointSizeF(std::max(6.0, m_font.pointSizeF() / 2));
    m_rawFont = QRawFont::fromFont(m_font);
    // The raw font feeds the glyph runs; the cache is reset because glyph indexes belong to one
    // font.
    m_glyphs->Reset(m_rawFont);
    const QFontMetricsF fm(m_font);
    // The ascent puts each item's baseline below its top. For the ink margin below, a 30-pixel
    // line with no overhang gives ceil(30/6)+3 = 8 pixels.
    m_ascent = qCeil(fm.ascent());
    // How far ink may reach beyond a character's cell: the font's largest overhang, at least
    // a sixth of the line for characters drawn through fallback fonts, and the edge pixels of
    // antialiasing and of the boxes' pens.
    m_inkMargin = qCeil(std::max({-fm.minLeftBearing(), -fm.minRightBearing(), fm.height() / 6})) + 3;
    auto metrics = std::make_unique<Metrics>(m_font, m_labelFont);
    // The layout is handed the new metrics before m_metrics drops the old ones, so the layout
    // never points at a destroyed object.
    m_layout.SetMetrics(metrics.get());
    m_metrics = std::move(metrics);
}

void CStandView::SetColours(StandColor normal, StandColor correct, StandColor error,
                            StandColor back)
{
    m_settings.normalText = normal;
    m_settings.correctText = correct;
    m_settings.errorText = error;
    m_settings.background = back;
    // Only colours change, so the layout stays as it is and the page is just drawn again.
    Refresh();
}

void CStandView::SetTextFont(const StandFont& font)
{
    StandViewSettings s = m_settings;
    s.font = font;
    ApplySettings(s);
}

void CStandView::SetSpacing(int charSpacing, int rowSpacing)
{
    m_settings.charSpacing = charSpacing;
    m_settings.rowSpacing = rowSpacing;
    // Setters that change positions go through Relayout, so the shown page follows the caret;
    // setters that only change appearance use Refresh.
    m_layout.SetSpacing(charSpacing, rowSpacing);
    Relayout();
}

void CStandView::SetBackground(const QPixmap& picture)
{
    m_background = picture;
    Refresh();
}

void CStandView::SetCaretStyle(CaretStyle style)
{
    m_settings.caretStyle = style;
    RestartCaretTimer();
    update();
}

void CStandView::SetLabels(std::u16string_view spaceLabel, std::u16string_view tabLabel)
{
    m_settings.spaceLabel = spaceLabel;
    m_settings.tabLabel = tabLabel;
    m_layout.SetLabels(spaceLabel, tabLabel);
    Relayout();
}

void CStandView::SetMargins(int left, int top, int right, int bottom)
{
    m_settings.marginLeft = left;
    m_settings.marginTop = top;
    m_settings.marginRight = right;
    m_settings.marginBottom = bottom;
    m_layout.SetMargins(left, top, right, bottom);
    Relayout();
}

void CStandView::SetOverlay(bool on)
{
    m_settings.overlay = on;
    m_layout.SetOverlay(on);
    Relayout();
}

void CStandView::SetTypedPartOnly(bool on)
{
    m_settings.typedPartOnly = on;
    m_layout.SetTypedPartOnly(on);
    Refresh();
}

void CStandView::SetLessonText(bool on)
{
    m_settings.lessonText = on;
    m_layout.SetLessonText(on);
    Relayout();
}

void CStandView::SetCentre(bool on)
{
    m_layout.SetCentre(on);
    Relayout();
}

void CStandView::SetCaretAtEnd(bool on)
{
    m_settings.caretAtEnd = on;
    m_layout.SetCaretAtEnd(on);
    Refresh();
}

void CStandView::Relayout()
{
    // Finds the caret's page again after a layout change, clamped to the last page.
    m_page = std::min(m_layout.PageOf(m_caret), m_layout.PageCount() - 1);
    Refresh();
}

// --- Timers ---------------------------------------------------------------------------------

void CStandView::RestartCaretTimer()
{
    // The caret is lit at once after every restart, so it does not blink off while the user types;
    // while paused, the timer stays stopped.
    m_caretOn = true;
    m_caretTimer->stop();
    if (m_paused)
        return;
    // The pointer uses 150 ms; the bar uses half the system flash time, but at least 100 ms, so a
    // flash time of 1060 ms gives 530 ms.
    m_caretTimer->setInterval(m_settings.caretStyle == CaretStyle::Pointer
                                  ? kPointerFrameMs
                                  : std::max(100, QApplication::cursorFlashTime() / 2));
    m_caretTimer->start();
}

void CStandView::OnCaretTick()
{
    // The pointer cycles through frames 0 to 3 while the bar toggles on and off; only the caret's
    // rectangle is repainted.
    if (m_settings.caretStyle == CaretStyle::Pointer)
        m_caretFrame = (m_caretFrame + 1) % kCaretFrames;
    else
        m_caretOn = !m_caretOn;
    update(CaretRect());
}

void CStandView::Pause(bool paused)
{
    m_paused = paused;
    RestartCaretTimer();
    update(CaretRect());
}

void CStandView::Stop()
{
    m_caretTimer->stop();
    // A running turn just ends: the exercise is over, so nothing waits for it.
    m_turn.Finish();
    // pageTurnFinished is not emitted here.
    m_turnTimer->stop();
    m_oldPage = QImage();
    update();
}

// --- Drawing --------------------------------------------------------------------------------

QColor CStandView::StateColor(StandCharState state) const
{
    switch (state) {
    case StandCharState::Correct:
        return FromColorWord(m_settings.correctText);
    case StandCharState::Wrong:
        return FromColorWord(m_settings.errorText);
    case StandCharState::Untyped:
    default:
        return FromColorWord(m_settings.normalText);
    }
}

PreeditLook CStandView::CompositionLook() const
{
    return {m_font, StateColor(StandCharState::Untyped), FromColorWord(m_settings.background)};
}

StandCaret CStandView::CurrentCaret() const
{
    return m_layout.CaretAt(m_page, m_layout.CaretOffset(m_caret));
}

QRect CStandView::CaretRect() const
{
    // Without a sample there is no caret unless caret-at-end mode is on; an empty rectangle makes
    // repaints and PaintCaret do nothing.
    if (!m_layout.Sample() && m_layout.SampleLength() == 0 && !m_layout.CaretAtEnd())
        return {};
    const StandCaret c = CurrentCaret();
    if (!c.visible)
        return {};
    if (m_settings.caretStyle == CaretStyle::Bar)
        return QRect(c.x - 1, c.y - 1, 2, c.height + 2);
    // The bar is 2 pixels wide and reaches one pixel beyond the character at each end. The pointer
    // is a kPointerSize square centred on the character: below the line in overlay mode, otherwise
    // above it, clamped at y 0.
    const int x = c.x + c.charWidth / 2 - kPointerSize / 2;
    if (m_layout.Overlay())
        return QRect(x, c.y + c.height, kPointerSize, kPointerSize);
    return QRect(x, std::max(0, c.y - kPointerSize), kPointerSize, kPointerSize);
}

void CStandView::EnsureBuffer()
{
    const qreal dpr = devicePixelRatioF();
    // The buffer is in device pixels: a 400x300 view at ratio 1.5 gets 600x450. A size or ratio
    // change creates a new, unpainted image and clears m_bufferValid.
    const QSize pixels = (QSizeF(size()) * dpr).toSize();
    if (m_buffer.size() != pixels || m_buffer.devicePixelRatio() != dpr) {
        // At least 1x1, so a zero-sized widget still has an image to paint into.
        m_buffer = QImage(pixels.expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
        m_buffer.setDevicePixelRatio(dpr);
        m_bufferValid = false;
    }
}

void CStandView::RenderPage(QImage& target, uint32_t page)
{
    QPainter p(&target);
    const QRect all(0, 0, width(), height());
    if (!m_background.isNull())
        p.drawTiledPixmap(all, m_background);
    else
        p.fillRect(all, FromColorWord(m_settings.background));
    PaintItems(p, m_layout.PageItems(page));
}

void CStandView::RenderLines(int firstLine, int lastLine)
{
    for (int line = firstLine; line <= lastLine; ++line) {
        const StandRect band = m_layout.LineBand(line);
        RenderArea(line, QRect(band.left, band.top, band.width, band.height));
    }
}

void CStandView::RenderArea(int line, const QRect& rect)
{
    QPainter p(&m_buffer);
    p.setClipRect(rect);
    // The picture is tiled from the view's origin and clipped to the rectangle, so the redrawn
    // part lines up with the tiles around it.
    if (!m_background.isNull())
        p.drawTiledPixmap(QRect(0, 0, width(), height()), m_background);
    else
        p.fillRect(rect, FromColorWord(m_settings.background));
    std::vector<StandDrawItem> items;
    m_layout.LineItems(m_page, line, items);
    // What cannot reach into the area is left out; what is drawn keeps its order, so the
    // pixels are those of the whole line drawn again.
    const QRect reach = rect.adjusted(-m_inkMargin, 0, m_inkMargin, 0);
    // Take a rectangle from x 100, 20 wide, with a margin of 8: items starting at 128 or later, or
    // ending at or before 92, are dropped.
    std::erase_if(items, [&](const StandDrawItem& item) {
        return item.x >= reach.right() + 1 || item.x + item.width <= reach.left();
    });
    PaintItems(p, items);
}

void CStandView::PaintItems(QPainter& p, const std::vector<StandDrawItem>& items)
{
    if (items.empty())
        return;
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    GlyphCache& glyphs = *m_glyphs;
    const char16_t* sample = m_layout.Sample();
    const char16_t* typed = m_layout.TypedBuffer();
    const int spacing = m_layout.CharSpacing();
    const int lineHeight = m_layout.LineHeight();
    // Strokes grow with the line but are at least 1.2 pixels; a 44-pixel line gives 2.
    const qreal stroke = std::max(1.2, lineHeight / 22.0);

    QVarLengthArray<quint32, 256> indexes;
    QVarLengthArray<QPointF, 256> positions;
    for (const StandDrawItem& item : items) {
        const QColor colour = StateColor(item.state);
        switch (item.kind) {
        case StandItemKind::Text: {
            const char16_t* buffer = item.row == StandRow::Sample ? sample : typed;
            // A text item whose buffer is missing draws nothing.
            if (!buffer)
                break;
            indexes.clear();
            positions.clear();
            const qreal baseline = item.y + m_ascent;
            int x = item.x;
            p.setPen(colour);
            for (uint32_t i = item.first; i < item.end; ++i) {
                const char16_t c = buffer[i];
                // Characters with a glyph are collected into one run drawn at the end; characters
                // with glyph 0 are drawn one by one with drawText so the system's fallback fonts
                // apply, and control characters are skipped.
                if (const quint32 g = glyphs.Index(c)) {
                    indexes.append(g);
                    positions.append(QPointF(x, baseline));
                } else if (c >= 32) {
                    // Not in the font: the font's fallbacks draw it.
                    p.setFont(m_font);
                    p.drawText(QPointF(x, baseline), QString(QChar(c)));
                }
                // The advance comes from the sample character even on the typed row, so each typed
                // character takes the width of the sample character at its index, whatever was
                // typed.
                x += m_layout.Advance(sample[i]) + spacing;
            }
            if (!indexes.isEmpty()) {
                QGlyphRun run;
                run.setRawFont(m_rawFont);
                run.setGlyphIndexes(QList<quint32>(indexes.begin(), indexes.end()));
                run.setPositions(QList<QPointF>(positions.begin(), positions.end()));
                // The positions are absolute, so the run is drawn at the origin.
                p.drawGlyphRun(QPointF(0, 0), run);
            }
            break;
        }
        case StandItemKind::TabBox:
        case StandItemKind::SpaceBox: {
            const bool tab = item.kind == StandItemKind::TabBox;
            // Label objects are kept per kind, index 0 for space and 1 for tab, and are given
            // their text and font on each draw.
            CCentredLabel& label = m_labelTexts[tab ? 1 : 0];
            label.Set(ToQString(tab ? m_layout.TabLabel() : m_layout.SpaceLabel()), m_labelFont);
            const qreal boxHeight = std::max(10.0, lineHeight * 0.46);
            const QRectF box(item.x + 1.5,
                             item.y + (lineHeight - boxHeight) / 2 + lineHeight * 0.06,
                             std::max(4, item.width - 3), boxHeight);
            QColor frame = colour;
            // Untyped boxes are fainter (frame 0.35, label 0.6), and wrong ones get a stronger
            // fill (0.14 against 0.05).
            frame.setAlphaF(item.state == StandCharState::Untyped ? 0.35 : 0.6);
            p.setPen(QPen(frame, 1));
            QColor fill = colour;
            fill.setAlphaF(item.state == StandCharState::Wrong ? 0.14 : 0.05);
            p.setBrush(fill);
            p.drawRoundedRect(box, 3, 3);
            p.setBrush(Qt::NoBrush);
            QColor text = colour;
            text.setAlphaF(item.state == StandCharState::Untyped ? 0.6 : 1.0);
            p.setPen(text);
            label.Draw(p, box);
            break;
        }
        case StandItemKind::ErrorBox: {
            // A blank typed wrong, or typed where a character belongs: a box as tall as the
            // letters with the open-box sign of a blank in it, so that the place stands out
            // in texts that show no space labels.
            const qreal boxHeight = std::max(12.0, lineHeight * 0.66);
            const QRectF box(item.x + 1, item.y + (lineHeight - boxHeight) / 2 + lineHeight * 0.04,
                             std::max(6, item.width - 2), boxHeight);
            QColor fill = colour;
            fill.setAlphaF(0.16);
            p.setPen(QPen(colour, std::max(1.2, stroke * 0.8)));
            p.setBrush(fill);
            p.drawRoundedRect(box, 2.5, 2.5);
            p.setBrush(Qt::NoBrush);
            // The open-box sign is a bracket inset 22% from each side, with its base 22% of the
            // height above the box's bottom and sides rising 20% of the height.
            const qreal inset = std::max(2.0, box.width() * 0.22);
            const qreal bottom = box.bottom() - box.height() * 0.22;
            const qreal rise = box.height() * 0.2;
            QPainterPath sign;
            sign.moveTo(box.left() + inset, bottom - rise);
            sign.lineTo(box.left() + inset, bottom);
            sign.lineTo(box.right() - inset, bottom);
            sign.lineTo(box.right() - inset, bottom - rise);
            p.setPen(QPen(colour, stroke, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.drawPath(sign);
            break;
        }
        case StandItemKind::EnterMark: {
            // A return arrow: down the right side, then left to an arrow head.
            QColor c = colour;
            if (item.state == StandCharState::Untyped)
                c.setAlphaF(0.55);
            const qreal w = std::max(6, item.width);
            const qreal right = item.x + w * 0.82, left = item.x + w * 0.12;
            const qreal top = item.y + lineHeight * 0.30, mid = item.y + lineHeight * 0.62;
            // The arrow head is 12% of the line height, but at least 3 pixels.
            const qreal head = std::max(3.0, lineHeight * 0.12);
            QPainterPath path;
            path.moveTo(right, top);
            path.lineTo(right, mid);
            path.lineTo(left, mid);
            path.moveTo(left + head, mid - head);
            path.lineTo(left, mid);
            path.lineTo(left + head, mid + head);
            p.setPen(QPen(c, stroke, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.drawPath(path);
            break;
        }
        }
    }
}

void CStandView::PaintCaret(QPainter& p)
{
    const QRect r = CaretRect();
    if (r.isEmpty())
        return;
    if (m_settings.caretStyle == CaretStyle::Bar) {
        // A paused bar caret stays lit.
        if (m_caretOn || m_paused)
            p.fillRect(r, FromColorWord(m_settings.normalText));
        return;
    }
    const QPixmap& frame = CaretFrame(m_caretFrame, r.size());
    if (!frame.isNull()) {
        p.drawPixmap(r.topLeft(), frame);
        return;
    }
    const bool above = !m_layout.Overlay();
    // No picture: a 9-pixel red triangle moving in four steps.
    const qreal step = m_caretFrame * 1.3;
    const qreal x = r.left() + 2;
    QPainterPath tri;
    if (above) {
        // Above the line, the triangle points down and rises 1.3 pixels per frame; in overlay
        // mode, it points up and sinks.
        const qreal y = r.top() + 3 - step + 3.9;
        tri.moveTo(x, y);
        tri.lineTo(x + 9, y);
        tri.lineTo(x + 4.5, y + 8);
    } else {
        const qreal y = r.top() + 1 + step;
        tri.moveTo(x + 4.5, y);
        tri.lineTo(x + 9, y + 8);
        tri.lineTo(x, y + 8);
    }
    tri.closeSubpath();
    p.setRenderHint(QPainter::Antialiasing);
    p.fillPath(tri, QColor(0xE5, 0x48, 0x4D));
}

const QPixmap& CStandView::CaretFrame(int index, const QSize& size)
{
    const QPixmap picture = m_look ? SkinPixmap(*m_look, skinbmp::kCaret) : QPixmap();
    const bool above = !m_layout.Overlay();
    const qreal dpr = devicePixelRatioF();
    // The cached frames are dropped when the skin picture (by cacheKey), the direction, the pixel
    // ratio or the size changes.
    if (picture.cacheKey() != m_caretSource || above != m_caretAbove || dpr != m_caretRatio ||
        size != m_caretSize) {
        m_caretSource = picture.cacheKey();
        m_caretAbove = above;
        m_caretRatio = dpr;
        m_caretSize = size;
        for (QPixmap& f : m_caretFrames)
            f = QPixmap();
    }
    QPixmap& cached = m_caretFrames[size_t(index) % m_caretFrames.size()];
    // Without a picture, the empty cached pixmap is returned and PaintCaret draws the triangle
    // instead.
    if (!cached.isNull() || picture.isNull())
        return cached;
    // Each frame is drawn once as the view shows it (turned to point down above the
    // character), so a keystroke's repaint copies it without scaling or turning a picture.
    cached = QPixmap((QSizeF(size) * dpr).toSize());
    cached.setDevicePixelRatio(dpr);
    cached.fill(Qt::transparent);
    QPainter p(&cached);
    // The picture is a strip of kCaretFrames frames side by side: an 80-pixel strip gives 20-pixel
    // frames, with frame 2 starting at x 40.
    const int frameWidth = LogicalSize(picture).width() / kCaretFrames;
    const QRectF source =
        PixelRect(picture, QRect(index * frameWidth, 0, frameWidth, LogicalSize(picture).height()));
    if (above) {
        p.translate(0, size.height());
        p.scale(1, -1);
    }
    p.drawPixmap(QRect(QPoint(0, 0), size), picture, source);
    return cached;
}

void CStandView::paintEvent(QPaintEvent* event)
{
    // The size is synced first, because a resize can change settings and invalidate the buffer
    // before anything is drawn.
    SyncSize();
    EnsureBuffer();
    if (!m_bufferValid) {
        RenderPage(m_buffer, m_page);
        m_bufferValid = true;
    }
    QPainter p(this);
    const qreal dpr = m_buffer.devicePixelRatio();
    auto blit = [&](const QImage& image, const StandRect& src, const StandRect& dst) {
        if (src.width <= 0 || src.height <= 0)
            return;
        p.drawImage(QRectF(dst.left, dst.top, dst.width, dst.height), image,
                    QRectF(src.left * dpr, src.top * dpr, src.width * dpr, src.height * dpr));
    };
    // During a turn, the whole frame is composed from the old picture and the new buffer; the
    // caret and the composition box are not drawn until the turn ends.
    if (!m_oldPage.isNull()) {
        // The frame of this moment (the turn's timer ends the turn itself).
        m_turn.Advance(TickCount());
        const PageTurnFrame f = m_turn.Frame();
        blit(m_oldPage, f.oldSrc, f.oldDst);
        blit(m_buffer, f.newSrc, f.newDst);
        return;
    }
    const QRect r = event->rect();
    // Otherwise only the dirty rectangle is copied from the buffer, scaled to device pixels.
    p.drawImage(QRectF(r), m_buffer,
                QRectF(r.left() * dpr, r.top() * dpr, r.width() * dpr, r.height() * dpr));
    if (CaretRect().intersects(r))
        PaintCaret(p);
    if (!m_preedit.isEmpty()) {
        const QRect box = PreeditRect();
        if (box.intersects(r))
            PaintPreedit(p, box, CompositionLook(), m_preedit, m_preeditCursor);
    }
}

bool CStandView::SyncSize()
{
    // Returns false when the layout already has this size; otherwise it relayouts and returns
    // true.
    if (m_layout.ClientWidth() == width() && m_layout.ClientHeight() == height())
        return false;
    m_layout.SetClientSize(width(), height());
    if (m_options && !m_contextHasWidth) {
        // Lesson margins are a share of the width.
        StandViewContext c = m_context;
        c.clientWidth = width();
        StandViewSettings s = ResolveStandViewSettings(*m_options, c);
        if (!(s == m_settings)) {
            ApplySettings(s);
            return true;
        }
    }
    Relayout();
    return true;
}

void CStandView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    SyncSize();
}

void CStandView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Showing invalidates the buffer, so the first paint afterwards renders the page afresh.
    m_bufferValid = false;
}

} // namespace kf
