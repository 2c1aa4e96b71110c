/*
 * Draws the information panel: the speed, accuracy, hit and error figures with their captions and
 * bars, taken from the latest statistics block, plus a wink level that FlashWink fills and the
 * wink timer's ticks change until WinkLevel::Tick ends it. A worker thread times the panel's
 * timers. Under m_timerLock it checks the timer slots and posts an InfoTimerEvent for each one
 * that is due; OnTimer handles that event on the GUI thread. The thread stops by itself once no
 * slot is in use, and SetPanelTimer starts it again. SetStatistics and the wink calls repaint just
 * the rectangles whose text or bar changed, and paintEvent redraws only what the dirty region
 * covers.
 */
#include "session/ui/typinginfownd.h"

#include "platform/textformat.h"
#include "session/typingfigures.h"
#include "skin/typingaspect.h"
#include "skin/ui/skinpixmaps.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMutexLocker>
#include <QPaintEvent>
#include <QPainter>

namespace kf {

namespace {
// Declared ahead because SetStatistics, defined before the anonymous namespace below, needs it. An
// empty block yields default figures.
PanelFigures FiguresOf(const std::optional<StatisticsBlock>& block, int factor);
} // namespace

// The custom event type is registered once, on first use, and every InfoTimerEvent shares it.
QEvent::Type InfoTimerEvent::EventType()
{
    static const QEvent::Type type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

// The worker: wakes every 10 ms and lets the panel post what is due, until no timer is left.
class CTypingInfoWnd::TimerThread : public QThread
{
public:
    explicit TimerThread(CTypingInfoWnd* panel) : m_panel(panel) {}
    // Started in the panel's constructor. It is read only under m_timerLock, and its milliseconds,
    // cut to 32 bits, are what the slots' lastTick values count in.
    QElapsedTimer clock;

protected:
    void run() override
    {
        // The loop ends on the pass where CheckTimers finds no slot in use. The destructor and
        // KillPanelTimer bring that about by clearing slots.
        while (m_panel->CheckTimers())
            QThread::msleep(kCheckMs);
    }

private:
    CTypingInfoWnd* m_panel;
};

// With no notify object the panel posts its timer events to itself, and event() takes them. The
// thread is only created here; the first SetPanelTimer starts it.
CTypingInfoWnd::CTypingInfoWnd(const CTypingAspect* look, TextLookup texts, QObject* notify,
                               QWidget* parent)
    : QWidget(parent), m_look(look), m_texts(std::move(texts)), m_notify(notify ? notify : this)
{
    m_thread = new TimerThread(this);
    static_cast<TimerThread*>(m_thread)->clock.start();
}

CTypingInfoWnd::~CTypingInfoWnd()
{
    {
        // Clearing every slot makes the thread's next CheckTimers return false, so wait() returns
        // within one check period. Deleting the thread while it still ran would be undefined.
        QMutexLocker lock(&m_timerLock);
        for (PanelTimer& t : m_timers)
            t = PanelTimer{};
    }
    m_thread->wait();
    delete m_thread;
}

bool CTypingInfoWnd::SetPanelTimer(int id, int periodMs)
{
    // Id 0 marks a free slot, so ids of zero or below cannot be set.
    if (id <= 0)
        return false;
    bool start = false;
    {
        QMutexLocker lock(&m_timerLock);
        const uint32_t now = uint32_t(m_thread->clock.elapsed());
        PanelTimer* slot = nullptr;
        for (PanelTimer& t : m_timers)
            if (t.id == id)
                slot = &t;
        // A timer that is set again keeps its slot. Otherwise the first free slot is taken, and
        // when all are in use the call fails.
        if (!slot)
            for (PanelTimer& t : m_timers)
                if (t.id == 0 && !slot)
                    slot = &t;
        if (!slot)
            return false;
        const bool wasNew = slot->id == 0;
        slot->id = id;
        // Periods shorter than the thread's check interval would never fire any sooner, so they
        // are raised to it. For example, a period of 1 becomes kCheckMs.
        slot->periodMs = std::max(periodMs, kCheckMs);
        // Only a new timer starts counting from now. Setting an existing timer again changes its
        // period but keeps lastTick, so repeated calls do not put off its next tick.
        if (wasNew) {
            slot->lastTick = now;
            slot->posted = false;
        }
        // The flag is read and set under the same lock in which CheckTimers clears it, so exactly
        // one caller restarts a thread that has stopped.
        start = !m_threadAlive;
        m_threadAlive = true;
    }
    if (start) {
        m_thread->wait(); // a thread that has decided to end ends at once
        m_thread->start();
    }
    return true;
}

void CTypingInfoWnd::KillPanelTimer(int id)
{
    QMutexLocker lock(&m_timerLock);
    for (PanelTimer& t : m_timers)
        if (t.id == id)
            t = PanelTimer{};
}

bool CTypingInfoWnd::HasPanelTimer(int id) const
{
    QMutexLocker lock(&m_timerLock);
    for (const PanelTimer& t : m_timers)
        if (t.id == id)
            return true;
    return false;
}

bool CTypingInfoWnd::TimerThreadRunning() const
{
    QMutexLocker lock(&m_timerLock);
    return m_threadAlive;
}

bool CTypingInfoWnd::CheckTimers()
{
    QMutexLocker lock(&m_timerLock);
    // This runs on the worker thread. The unsigned difference below stays correct when the 32-bit
    // clock wraps around.
    const uint32_t now = uint32_t(m_thread->clock.elapsed());
    bool any = false;
    for (PanelTimer& t : m_timers) {
        if (t.id == 0)
            continue;
        any = true;
        // While an event is posted and not yet handled, the timer posts no other. A busy GUI
        // thread therefore gets at most one pending event per timer. For example, with a period of
        // 100 and lastTick 1000, the timer skips at 1090 and posts at 1105.
        if (t.posted || now - t.lastTick < uint32_t(t.periodMs))
            continue;
        t.lastTick = now;
        t.posted = true;
        QCoreApplication::postEvent(m_notify, new InfoTimerEvent(this, t.id));
    }
    // Cleared inside the same lock, so a SetPanelTimer that comes after this sees the thread as
    // ended and starts it again.
    if (!any)
        m_threadAlive = false;
    return any;
}

void CTypingInfoWnd::OnTimer(int id)
{
    {
        // The lock is released before the timer is handled, because KillPanelTimer takes the same
        // lock.
        QMutexLocker lock(&m_timerLock);
        bool found = false;
        for (PanelTimer& t : m_timers)
            if (t.id == id) {
                t.posted = false;
                found = true;
            }
        // The timer was killed after its event was posted, so the late event is ignored.
        if (!found)
            return;
    }
    if (id == kWinkTimer) {
        const int before = m_wink.Level();
        // The timer ends when Tick reports that the level has nothing left to change. The bar is
        // repainted only when the level actually moved.
        if (!m_wink.Tick(m_active))
            KillPanelTimer(kWinkTimer);
        if (m_wink.Level() != before)
            UpdateWinkBar();
    }
}

bool CTypingInfoWnd::event(QEvent* e)
{
    if (e->type() == InfoTimerEvent::EventType()) {
        auto* te = static_cast<InfoTimerEvent*>(e);
        // Events that belong to another panel are still accepted, so they never reach
        // QWidget::event.
        if (te->Panel() == this)
            OnTimer(te->TimerId());
        return true;
    }
    return QWidget::event(e);
}

void CTypingInfoWnd::SetStatistics(const StatisticsBlock& block, int errorFactor)
{
    const bool had = m_block.has_value();
    // The old figures and texts are taken before the block is replaced, so that they can be
    // compared with the new ones.
    const PanelFigures before = FiguresOf(m_block, m_errorFactor);
    const FigureTexts beforeTexts = Texts();
    m_block = block;
    m_errorFactor = errorFactor;
    // The first block after an empty panel, or a panel without a look, is painted whole, since
    // there is nothing to compare against or no layout to find rectangles in.
    if (!had || !m_look) {
        update();
        return;
    }
    // The block comes every second: only the figures whose text or bar changed are drawn again.
    const PanelFigures after = FiguresOf(m_block, m_errorFactor);
    const FigureTexts afterTexts = Texts();
    for (size_t i = 0; i < afterTexts.size(); ++i) {
        // The array positions follow the InfoFigure order that Texts() builds: gross, net, wink,
        // accuracy, total hits, errors.
        const InfoFigure figure = static_cast<InfoFigure>(i);
        const bool barChanged = (figure == InfoFigure::Gross && before.grossBar != after.grossBar) ||
                                (figure == InfoFigure::Net && before.netBar != after.netBar);
        if (beforeTexts[i] == afterTexts[i] && !barChanged)
            continue;
        const InfoFigureLayout& l = m_look->InfoLayout(figure);
        if (!l.value.IsEmpty())
            update(Local(l.value.left, l.value.top, l.value.right, l.value.bottom));
        if (barChanged && !l.bar.IsEmpty())
            update(Local(l.bar.left, l.bar.top, l.bar.right, l.bar.bottom));
    }
}

CTypingInfoWnd::FigureTexts CTypingInfoWnd::Texts() const
{
    static_assert(std::tuple_size_v<FigureTexts> == size_t(InfoFigure::Count));
    // With no block every text is empty, so SetStatistics sees each figure of the first block as
    // changed.
    if (!m_block)
        return {};
    return {GrossText(), NetText(),       WinkText(),
            AccuracyText(), TotalHitsText(), ErrorsText()};
}

void CTypingInfoWnd::ClearStatistics()
{
    m_block.reset();
    ResetWink();
    update();
}

void CTypingInfoWnd::ResetWink()
{
    m_wink.Reset();
    KillPanelTimer(kWinkTimer);
    UpdateWinkBar();
}

void CTypingInfoWnd::FlashWink()
{
    // A flash at a level that is already full needs no repaint. The timer is still set, which
    // keeps its existing slot and tick.
    const bool changed = m_wink.Level() != WinkLevel::kFull;
    m_wink.Flash();
    SetPanelTimer(kWinkTimer, WinkLevel::kTickMs);
    if (changed)
        UpdateWinkBar();
}

void CTypingInfoWnd::UpdateWinkBar()
{
    if (!m_look)
        return;
    const SkinRect& b = m_look->InfoLayout(InfoFigure::Wink).bar;
    if (!b.IsEmpty())
        update(Local(b.left, b.top, b.right, b.bottom));
}

const std::u16string& CTypingInfoWnd::Text(std::u16string_view key) const
{
    // The string table is searched line by line; the panel's dozen texts are looked up once,
    // not at every repaint of a figure.
    auto it = m_textCache.find(key);
    // The string is stored in the cache, and the returned reference points into it. Keys that are
    // never found are cached too, with whatever LookupText returned.
    if (it == m_textCache.end())
        it = m_textCache.emplace(std::u16string(key), LookupText(m_texts, key)).first;
    return it->second;
}

QString CTypingInfoWnd::Pattern(std::u16string_view key) const
{
    return ToQString(Text(key));
}

QString CTypingInfoWnd::SpeedText(int64_t value) const
{
    // Without a block, speeds are given in characters per minute.
    const SpeedUnit unit = m_block ? m_block->Unit() : SpeedUnit::CharactersPerMinute;
    const char16_t* key = unit == SpeedUnit::WordsPerMinute ? u"IDS_TYPINGINFO_SPUNITWPM"
                          : unit == SpeedUnit::ScriptCharactersPerMinute
                              ? u"IDS_TYPINGINFO_SPUNITCHC"
                              : u"IDS_TYPINGINFO_SPUNITCPM";
    return ToQString(FormatText(Text(key), {FormatArg(int64_t(value))}));
}

namespace {

// The font made smaller, as far as 8 points, until the text fits the width: only an unusually
// long figure (a five-digit error count) ever needs it.
QFont Fitted(QFont font, const QString& text, int width)
{
    // The size drops in steps of half a point and stops once it is 8 points or less, even if the
    // text still overflows. For example, a 12-point text that fits at 10.5 takes three steps.
    while (font.pointSizeF() > 8.0 && QFontMetrics(font).horizontalAdvance(text) > width)
        font.setPointSizeF(font.pointSizeF() - 0.5);
    return font;
}

PanelFigures FiguresOf(const std::optional<StatisticsBlock>& block, int factor)
{
    return block ? ComputePanelFigures(*block, factor) : PanelFigures{};
}
} // namespace

QString CTypingInfoWnd::GrossText() const
{
    return SpeedText(FiguresOf(m_block, m_errorFactor).gross);
}

QString CTypingInfoWnd::NetText() const
{
    return SpeedText(FiguresOf(m_block, m_errorFactor).net);
}

QString CTypingInfoWnd::WinkText() const
{
    return SpeedText(FiguresOf(m_block, m_errorFactor).wink);
}

QString CTypingInfoWnd::SpokenFigures() const
{
    if (!m_block)
        return {};
    // These are the figures a screen reader speaks, joined into one line such as "caption value,
    // caption value". The wink speed is left out, and each caption is trimmed of surrounding
    // space.
    const std::pair<const char16_t*, QString> figures[] = {
        {u"IDS_TYPINGINFO_GROSSSPEED", GrossText()},   {u"IDS_TYPINGINFO_NETSPEED", NetText()},
        {u"IDS_TYPINGINFO_ACCURACY", AccuracyText()}, {u"IDS_TYPINGINFO_TOTALHITS", TotalHitsText()},
        {u"IDS_TYPINGINFO_ERROR", ErrorsText()},
    };
    QStringList parts;
    for (const auto& [key, value] : figures)
        parts << ToQString(Text(key)).trimmed() + QLatin1Char(' ') + value;
    return parts.join(QStringLiteral(", "));
}

QString CTypingInfoWnd::AccuracyText() const
{
    // Before the first keystroke there is no accuracy to show.
    if (FiguresOf(m_block, m_errorFactor).totalHits == 0)
        return {};
    const double a = FiguresOf(m_block, m_errorFactor).accuracy;
    return ToQString(
        FormatText(Text(u"IDS_TYPINGINFO_ACCURACYVALUE"), {FormatArg(a)}));
}

QString CTypingInfoWnd::TotalHitsText() const
{
    return ToQString(FormatText(Text(u"IDS_TYPINGINFO_TOTALHITUNIT"),
                                {FormatArg(int64_t(FiguresOf(m_block, m_errorFactor).totalHits))}));
}

QString CTypingInfoWnd::ErrorsText() const
{
    const ErrorFigures e = FiguresOf(m_block, m_errorFactor).errors;
    return ToQString(FormatText(Text(u"IDS_TYPINGINFO_ERRORUNIT"),
                                {FormatArg(e.weighted), FormatArg(e.errors), FormatArg(e.factor)}));
}

QRect CTypingInfoWnd::Local(int left, int top, int right, int bottom) const
{
    const QPoint origin = pos();
    // Skin rectangles are in the parent's coordinates, with right and bottom exclusive. For
    // example, (100,20,180,40) with the panel at (90,10) becomes the 80 by 20 rectangle from
    // (10,10) to (89,29).
    return QRect(QPoint(left, top) - origin, QPoint(right - 1, bottom - 1) - origin);
}

void CTypingInfoWnd::DrawBar(QPainter& p, const QRect& r, int row, double fill) const
{
    if (r.isEmpty())
        return;
    fill = std::clamp(fill, 0.0, 1.0);
    // The filled width is rounded to the nearest pixel. For example, a 120-pixel bar at 0.5 fills
    // 60.
    const int filled = int(r.width() * fill + 0.5);
    const QPixmap bars = m_look ? SkinPixmap(*m_look, skinbmp::kInfoBars) : QPixmap();
    // Without a strip of at least four rows, the bar is drawn as a plain back fill with a coloured
    // fill over it. Row 1 is gross, row 2 is net, and any other row is wink.
    if (bars.isNull() || LogicalSize(bars).height() < 4) {
        p.fillRect(r, m_look ? LookQColor(*m_look, LookColor::InfoBarBack) : QColor(60, 60, 60));
        const LookColor c = row == 1   ? LookColor::InfoBarGross
                            : row == 2 ? LookColor::InfoBarNet
                                       : LookColor::InfoBarWink;
        p.fillRect(QRect(r.left(), r.top(), filled, r.height()),
                   m_look ? LookQColor(*m_look, c) : QColor(80, 160, 240));
        return;
    }
    // The strip is four equal rows. Row 0, the empty bar, covers the whole rectangle, and the
    // figure's row is clipped to the filled width on top of it.
    const int rowHeight = LogicalSize(bars).height() / 4;
    DrawThreeSlice(p, bars, QRect(0, 0, LogicalSize(bars).width(), rowHeight), r, 3);
    if (filled <= 0)
        return;
    p.save();
    p.setClipRect(QRect(r.left(), r.top(), filled, r.height()));
    DrawThreeSlice(p, bars, QRect(0, row * rowHeight, LogicalSize(bars).width(), rowHeight), r, 3);
    p.restore();
}

void CTypingInfoWnd::paintEvent(QPaintEvent* event)
{
    if (!m_look)
        return;
    QPainter p(this);
    const PanelFigures f = FiguresOf(m_block, m_errorFactor);
    const QFont captionFont = LookQFont(*m_look, LookFont::InfoCaption);
    const QFont valueFont = LookQFont(*m_look, LookFont::InfoValue);
    const QColor captionInk = LookQColor(*m_look, LookColor::InfoCaption);
    const QColor valueInk = LookQColor(*m_look, LookColor::InfoValue);

    struct Row
    {
        InfoFigure figure;
        const char16_t* caption;
        QString (CTypingInfoWnd::*text)() const;
        // A bar row of 0 means the figure has no bar.
        int barRow;
        double fill;
    };
    const bool shown = m_block.has_value();
    const Row rows[] = {
        {InfoFigure::Gross, u"IDS_TYPINGINFO_GROSSSPEED", &CTypingInfoWnd::GrossText, 1,
         f.grossBar},
        {InfoFigure::Net, u"IDS_TYPINGINFO_NETSPEED", &CTypingInfoWnd::NetText, 2, f.netBar},
        {InfoFigure::Wink, u"IDS_TYPINGINFO_WINKSPEED", &CTypingInfoWnd::WinkText, 3,
         m_wink.Level() / double(WinkLevel::kFull)},
        {InfoFigure::Accuracy, u"IDS_TYPINGINFO_ACCURACY", &CTypingInfoWnd::AccuracyText, 0, 0},
        {InfoFigure::TotalHits, u"IDS_TYPINGINFO_TOTALHITS", &CTypingInfoWnd::TotalHitsText, 0, 0},
        {InfoFigure::Errors, u"IDS_TYPINGINFO_ERROR", &CTypingInfoWnd::ErrorsText, 0, 0},
    };
    // Figures that share their caption's line are set in a smaller size of the value font,
    // the same for all of them.
    QFont lineValueFont = valueFont;
    // The smaller size never goes below 9 points. For example, a 16-point value font gives 12
    // points, and a 10-point one gives 9.
    lineValueFont.setPointSizeF(std::max(9.0, valueFont.pointSizeF() * 0.75));
    // A keystroke repaints the wink bar alone: only the parts of a figure that were exposed
    // are set again.
    const QRegion& dirty = event->region();
    const QFontMetrics captionMetrics(captionFont);
    for (const Row& row : rows) {
        const InfoFigureLayout& l = m_look->InfoLayout(row.figure);
        const bool sameLine = l.ValueOnCaptionLine();
        int captionWidth = 0;
        if (!l.caption.IsEmpty()) {
            const QRect r = Local(l.caption.left, l.caption.top, l.caption.right, l.caption.bottom);
            const bool drawn = dirty.intersects(r);
            // The caption is measured even when only its value needs repainting, because a value
            // on the caption's line starts after the caption's width plus 8 pixels.
            if (drawn || (sameLine && !l.value.IsEmpty() &&
                          dirty.intersects(Local(l.value.left, l.value.top, l.value.right,
                                                 l.value.bottom)))) {
                const QString text = Pattern(row.caption);
                captionWidth = captionMetrics.horizontalAdvance(text) + 8;
                if (drawn) {
                    p.setFont(captionFont);
                    p.setPen(captionInk);
                    p.drawText(r, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
                }
            }
        }
        const QRect valueRect = l.value.IsEmpty()
                                    ? QRect()
                                    : Local(l.value.left, l.value.top, l.value.right, l.value.bottom);
        // The value text is built only when a block exists and its rectangle is dirty.
        const QString value =
            shown && dirty.intersects(valueRect) ? (this->*row.text)() : QString();
        if (!value.isEmpty()) {
            QRect r = valueRect;
            if (sameLine)
                r.setLeft(r.left() + captionWidth);
            p.setFont(Fitted(sameLine ? lineValueFont : valueFont, value, r.width()));
            p.setPen(valueInk);
            p.drawText(r,
                       (sameLine ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter |
                           Qt::TextSingleLine,
                       value);
        }
        // Without a block, the gross and net bars are drawn empty. The wink bar always shows the
        // current level, since ResetWink and FlashWink act on it without a block.
        if (!l.bar.IsEmpty() && row.barRow > 0 &&
            dirty.intersects(Local(l.bar.left, l.bar.top, l.bar.right, l.bar.bottom)))
            DrawBar(p, Local(l.bar.left, l.bar.top, l.bar.right, l.bar.bottom), row.barRow,
                    shown || row.figure == InfoFigure::Wink ? row.fill : 0);
    }
}

} // namespace kf
