/*
 * Draws the user's keyboard with each timed key tinted by its slowest character's score and every
 * untimed visible key painted over as a grey cap with its label, and builds hover tips from
 * per-key delays and confusions. SetHeat and SetConfusions place each character on a key through
 * KeyOf and file the entries under a 64-bit id made of the keypad and the key index. paintEvent
 * reads the heat after the base keyboard is drawn, and event() turns a ToolTip event into TipText
 * for the key under the pointer. Both setters replace any earlier data.
 */
#include "reports/ui/keyheatview.h"

#include "content/keyrecord.h"
#include "platform/textformat.h"
#include "skin/ui/skinpixmaps.h"

#include <QHelpEvent>
#include <QPainterPath>
#include <QPainter>
#include <QToolTip>

#include <algorithm>

namespace kf {

namespace {

// Interpolates each channel linearly in floating point (t 0 gives a, t 1 gives b); alpha is not
// mixed, so the result is opaque.
QColor Mix(const QColor& a, const QColor& b, double t)
{
    return QColor::fromRgbF(a.redF() + (b.redF() - a.redF()) * t,
                            a.greenF() + (b.greenF() - a.greenF()) * t,
                            a.blueF() + (b.blueF() - a.blueF()) * t);
}

} // namespace

std::u16string CKeyHeatView::CharacterName(char16_t ch) const
{
    // The blank and the controls by their key names in the interface language.
    const auto name = [this](std::u16string_view key, std::u16string_view english) {
        // A missing lookup, an empty text or a text equal to its own key falls back to the English
        // name.
        std::u16string text = m_texts ? m_texts(key) : std::u16string();
        return text.empty() || text == key ? std::u16string(english) : text;
    };
    switch (ch) {
    case u' ':
        return name(u"IDS_KEYNAME_SPACE", u"Space");
    case u'\r':
    case u'\n':
        return name(u"IDS_KEYNAME_ENTER", u"Enter");
    case u'\t':
        return name(u"IDS_KEYNAME_TAB", u"Tab");
    default:
        // Any other character is named by itself.
        return std::u16string(1, ch);
    }
}

QColor KeyHeatNeutralColour()
{
    return QColor(222, 222, 222);
}

QColor KeyHeatColour(uint32_t score)
{
    static const QColor fast(46, 160, 67);
    static const QColor pass(240, 180, 30);
    static const QColor slow(214, 48, 39);
    // Scores above 1000 are clamped. Example: 300 gives t = 0.5 between green and amber; 800 gives
    // (800 - 600) / 400 = 0.5 between amber and red.
    const uint32_t s = std::min<uint32_t>(score, 1000);
    if (s <= 600)
        return Mix(fast, pass, s / 600.0);
    return Mix(pass, slow, (s - 600) / 400.0);
}

KeyRef CKeyHeatView::KeyOf(char16_t ch) const
{
    // A key that types the character comes first; the blank and the controls are looked up by
    // virtual key only when no key types them.
    const KeyRef key = Model().KeyForCharacter(ch);
    if (key)
        return key;
    // The blank and the controls sit on keys that type no character of their own.
    switch (ch) {
    case u' ':
        return Model().KeyForVirtualKey(vk::Space);
    case u'\r':
    case u'\n':
        return Model().KeyForVirtualKey(vk::Enter);
    case u'\t':
        return Model().KeyForVirtualKey(vk::Tab);
    default:
        // Characters without a key are skipped by both setters, so they never show.
        return {};
    }
}

CKeyHeatView::CKeyHeatView(const CTypingAspect* look, QWidget* parent) : CKeyboardView(look, parent)
{
    setMouseTracking(true);
}

void CKeyHeatView::SetHeat(const KeyHeat& heat, const QString& delayFormat)
{
    // Earlier heat is dropped before the new items are filed.
    m_keys.clear();
    m_delayFormat = delayFormat;
    for (const KeyHeatItem& item : heat.items) {
        const KeyRef key = KeyOf(item.ch);
        if (key)
            m_keys[KeyId(key)].push_back(item);
    }
    // Slowest first on each key: paintEvent tints by front() and the tip lists delays in this
    // order; stable_sort keeps equal delays in their input order.
    for (auto& [id, items] : m_keys)
        std::stable_sort(items.begin(), items.end(),
                         [](const KeyHeatItem& a, const KeyHeatItem& b) { return a.delayMs > b.delayMs; });
    update();
}

void CKeyHeatView::SetConfusions(const std::vector<InsightConfusion>& confusions,
                                 const QString& struckFormat, const QString& countFormat)
{
    // Earlier confusions are dropped; only the tip reads them, so no repaint is scheduled.
    m_confusions.clear();
    m_struckFormat = struckFormat;
    m_countFormat = countFormat;
    // The list comes most frequent first; each key keeps that order.
    for (const InsightConfusion& c : confusions) {
        if (const KeyRef key = KeyOf(c.expected))
            m_confusions[KeyId(key)].push_back(c);
    }
}

std::vector<InsightConfusion> CKeyHeatView::ConfusionsOn(KeyRef key) const
{
    const auto it = m_confusions.find(KeyId(key));
    // Returns a copy, empty for a key without confusions.
    return it == m_confusions.end() ? std::vector<InsightConfusion>() : it->second;
}

std::vector<KeyHeatItem> CKeyHeatView::ItemsOn(KeyRef key) const
{
    const auto it = m_keys.find(KeyId(key));
    // Returns a copy, empty for a key without timed characters.
    return it == m_keys.end() ? std::vector<KeyHeatItem>() : it->second;
}

QString CKeyHeatView::TipText(KeyRef key) const
{
    QStringList lines;
    for (const KeyHeatItem& item : ItemsOn(key))
        lines << ToQString(FormatText(FromQString(m_delayFormat),
                                      {CharacterName(item.ch), static_cast<int>(item.delayMs)}));
    // One line per expected character: its three most frequent stand-ins.
    constexpr size_t kShown = 3;
    // Groups the key's confusions by expected character, in the order each first appears.
    std::vector<std::pair<char16_t, std::vector<std::u16string>>> struck;
    for (const InsightConfusion& c : ConfusionsOn(key)) {
        auto it = std::find_if(struck.begin(), struck.end(),
                               [&](const auto& e) { return e.first == c.expected; });
        if (it == struck.end())
            it = struck.insert(struck.end(), {c.expected, {}});
        // Keeps only the first three per expected character, which are its most frequent since the
        // list arrives most frequent first. Example: four confusions of 'e' give one line of three
        // parts.
        if (it->second.size() < kShown)
            it->second.push_back(FormatText(FromQString(m_countFormat),
                                            {CharacterName(c.struck), static_cast<int>(c.count)}));
    }
    for (const auto& [expected, parts] : struck) {
        std::u16string list;
        for (const std::u16string& part : parts)
            list += (list.empty() ? u"" : u", ") + part;
        lines << ToQString(FormatText(FromQString(m_struckFormat), {CharacterName(expected), list}));
    }
    // Empty when the key has neither items nor confusions, which makes event() hide the tip.
    return lines.join(QLatin1Char('\n'));
}

void CKeyHeatView::paintEvent(QPaintEvent* event)
{
    CKeyboardView::paintEvent(event);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, true);
    // Every visible key is painted over: those without heat get the neutral cap, covering the base
    // view's finger colours.
    for (const KeyRef key : Model().VisibleKeys()) {
        const auto it = m_keys.find(KeyId(key));
        if (it == m_keys.end()) {
            PaintNeutralKey(p, key);
            continue;
        }
        // A key shows the tint of its slowest character, over the key's own face so that
        // its labels stay readable.
        QColor tint = KeyHeatColour(it->second.front().score);
        const QRectF r = QRectF(KeyRect(key)).adjusted(2.5, 2.5, -2.5, -2.5);
        QColor fill = tint;
        // An alpha of 120 of 255 lets the key face and labels drawn by the base view show through.
        fill.setAlpha(120);
        p.setPen(QPen(tint.darker(115), 2));
        p.setBrush(fill);
        p.drawRoundedRect(r, 4, 4);
    }
}

void CKeyHeatView::PaintNeutralKey(QPainter& p, KeyRef key)
{
    // A key the exercise did not time says nothing about the user: it is drawn as a plain grey
    // cap with its label, so that no finger colour reads as a rating. A two-row Enter key keeps
    // its notch free, where the key beside it lies.
    const KeyShape& s = Model().Shape(key);
    QPainterPath cap;
    cap.addRoundedRect(QRectF(s.left, s.top, s.width, s.height).adjusted(1.5, 1.5, -1.5, -1.5), 4, 4);
    QRectF labelArea(s.left, s.top, s.width, s.height);
    if (s.HasNotch()) {
        QPainterPath notch;
        // The notch is grown by 1.5 px on every side so the gap toward the neighbouring key
        // matches the cap's own 1.5 px inset.
        notch.addRect(QRectF(s.notchLeft, s.notchTop, s.notchWidth, s.notchHeight).adjusted(-1.5, -1.5, 1.5, 1.5));
        cap = cap.subtracted(notch);
        const int row = Model().Geometry().keyHeight;
        // With the notch at the top the upper row is the narrow one, so the label starts right of
        // the notch; otherwise it spans the full top row. Either way it is one key height tall.
        const bool upperNarrow = s.notchTop == s.top;
        const int left = upperNarrow ? s.notchLeft + s.notchWidth : s.left;
        labelArea = QRectF(left, s.top, s.Right() - left, row);
    }
    p.setPen(QPen(QColor(160, 160, 160), 1));
    p.setBrush(KeyHeatNeutralColour());
    p.drawPath(cap);
    const KeyLabels labels = Model().Labels(key);
    const bool large = !labels.large.empty();
    // Prefers the large label, then the name, then the top-left label; a key with none gets no
    // text.
    const QString text = ToQString(large                   ? labels.large
                                   : !labels.name.empty() ? labels.name
                                                          : labels.topLeft);
    if (text.isEmpty())
        return;
    QFont font = p.font();
    const qreal row = std::min<qreal>(labelArea.height(), Model().Geometry().keyHeight);
    // 42% of the row for a large label, 28% otherwise, at least 9 px. Example: a 40 px row gives
    // 16 px, or 11 px (11.2 truncated).
    font.setPixelSize(std::max(9, int(row * (large ? 0.42 : 0.28))));
    p.setFont(font);
    p.setPen(QColor(70, 70, 70));
    p.drawText(labelArea, Qt::AlignCenter, text);
}

bool CKeyHeatView::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const QString tip = TipText(KeyAt(help->pos()));
        if (tip.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), tip, this);
        // Returning true consumes the event, so the base view shows no tip of its own.
        return true;
    }
    return CKeyboardView::event(event);
}

} // namespace kf
