/*
 * Builds the keys page once, in the constructor. The key-delay table kept in the user profile is
 * rated into a KeyHeat, and the user's confusions are read from the practice insight; both go to
 * the keyboard view for tinting and hover texts. A private legend widget paints the heat colour
 * scale with the full-mark, pass and slowest paces. When the heat is empty, a no-data notice
 * replaces the legend. Nothing is reloaded afterwards, so the page shows the data of the moment it
 * was created.
 */
#include "reports/ui/dlgstat_keys.h"

#include "content/keyboardlayout.h"
#include "platform/textformat.h"
#include "reports/ui/keyheatview.h"
#include "reports/ui/statwidgets.h"
#include "session/keydelayblock.h"
#include "skin/typingaspect.h"
#include "skin/ui/skinpixmaps.h"
#include "users/pump_typingdata.h"
#include "users/userprofile.h"

#include <QHBoxLayout>
#include <QLinearGradient>
#include <QPainter>
#include <QVBoxLayout>

namespace kf {

// The colour scale under the keyboard: green at the full-mark pace, amber at the pass pace
// (six tenths along, where the key-delay page puts it), red at the slowest key; below it the
// grey of the keys without data, with its meaning.
class CKeyHeatLegend : public QWidget
{
public:
    CKeyHeatLegend(const CControlAspect* look, QWidget* parent) : QWidget(parent), m_look(look)
    {
        setMinimumHeight(kHeight);
    }
    void SetTexts(const QString& fast, const QString& pass, const QString& slow,
                  const QString& neutral)
    {
        m_fast = fast;
        m_pass = pass;
        m_slow = slow;
        m_neutral = neutral;
        update();
    }
    QSize sizeHint() const override { return {560, kHeight}; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        const QRect bar(10, 4, width() - 20, 14);
        QLinearGradient g(bar.topLeft(), bar.topRight());
        // Eleven stops at 0, 100, …, 1000; each is coloured by KeyHeatColour of that value and
        // placed at value / 1000 along the bar.
        for (int s = 0; s <= 1000; s += 100)
            g.setColorAt(s / 1000.0, KeyHeatColour(static_cast<uint32_t>(s)));
        p.fillRect(bar, g);
        // Without a look, the text and outlines are black and the widget's own font is kept.
        const QColor text = m_look ? LookQColor(*m_look, LookColor::DialogText) : Qt::black;
        p.setPen(text);
        p.drawRect(bar.adjusted(0, 0, -1, -1));
        if (m_look)
            p.setFont(LookQFont(*m_look, LookFont::Dialog));
        const int y = bar.bottom() + 4;
        const int h = kTextHeight;
        // The pass mark is drawn six tenths along the bar. With the 560-pixel hint, the bar is 540
        // wide from x 10, so the line sits at x 10 + 324 = 334.
        const int pass = bar.left() + bar.width() * 6 / 10;
        p.drawLine(pass, bar.top() - 2, pass, bar.bottom() + 2);
        p.drawText(QRect(bar.left(), y, bar.width() / 2, h), Qt::AlignLeft | Qt::AlignTop, m_fast);
        // The pass text is centred on the mark in a 300-pixel box; the fast text takes the left
        // half and the slow text the right third.
        p.drawText(QRect(pass - 150, y, 300, h), Qt::AlignHCenter | Qt::AlignTop, m_pass);
        p.drawText(QRect(bar.right() - bar.width() / 3, y, bar.width() / 3, h),
                   Qt::AlignRight | Qt::AlignTop, m_slow);
        // The grey swatch sits one text row below the pace labels, with its meaning drawn to its
        // right.
        const QRect swatch(bar.left(), y + h + 4, 28, 14);
        p.fillRect(swatch, KeyHeatNeutralColour());
        p.drawRect(swatch.adjusted(0, 0, -1, -1));
        p.drawText(QRect(swatch.right() + 8, swatch.top() - 2, bar.width() - 40, h),
                   Qt::AlignLeft | Qt::AlignTop, m_neutral);
    }

private:
    static constexpr int kTextHeight = 20;
    // 4 + 14 + 4 + 20 + 4 + 20 = 66 pixels: the top gap, the bar, the gap, the labels, the gap and
    // the swatch row.
    static constexpr int kHeight = 4 + 14 + 4 + kTextHeight + 4 + kTextHeight;
    const CControlAspect* m_look;
    QString m_fast, m_pass, m_slow, m_neutral;
};

CDlgStat_Keys::CDlgStat_Keys(const StatisticsEnvironment& env, QWidget* parent)
    : CTavroPropertyPage(env.look, env.texts, ToQString(LookupText(env.texts, u"IDS_WT_STAT_KEYS")),
                         parent),
      m_env(env)
{
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(12, 10, 12, 10);
    page->setSpacing(8);
    QLabel* tip = MakeStatLabel(env.look, Text(u"IDS_CT_STAT_KEYS_TIP"), this);
    tip->setWordWrap(true);
    page->addWidget(tip);

    m_keyboard = new CKeyHeatView(env.look, this);
    m_keyboard->SetTexts(env.texts);
    if (env.keyboardLayout)
        m_keyboard->LoadLayoutImage(env.keyboardLayout->LayoutImage(), false);
    auto* centre = new QHBoxLayout;
    centre->addStretch(1);
    centre->addWidget(m_keyboard);
    centre->addStretch(1);
    page->addLayout(centre);

    // Without options, m_heat keeps its default value, and the legend and notice below are chosen
    // from that.
    if (env.options) {
        KeyDelayBlock block;
        block.Assign(env.options->KeyDelayTable());
        // The pass and full-mark paces from the options become the legend's pass and fast values.
        m_heat = RateKeyDelays(block, env.options->SinglePass(), env.options->SingleFullmark());
    }
    m_keyboard->SetHeat(m_heat, Text(u"IDS_FORMAT_STAT_KEYS_DELAY"));
    // What the user strikes instead of each key, from his practice insight (the user's own
    // file, read by the supplier; a damaged one is set aside there with its message).
    if (env.supplier && env.supplier->Store().HasOpenUserFile()) {
        PracticeInsight insight;
        // The error key is set before the load so a failure is reported under that key; if the
        // load fails, m_confusions stays empty.
        env.supplier->SetErrorKey(u"IDS_ERR_LOADINSIGHT");
        if (env.supplier->LoadPracticeInsight(insight))
            m_confusions = insight.Confusions();
    }
    m_keyboard->SetConfusions(m_confusions, Text(u"IDS_FORMAT_STAT_KEYS_STRUCK"),
                              Text(u"IDS_FORMAT_STAT_KEYS_STRUCKCOUNT"));

    m_legend = new CKeyHeatLegend(env.look, this);
    // Formats one pace into a legend text; the value reaches the format as an int.
    const auto ms = [this](std::u16string_view key, uint32_t value) {
        return ToQString(FormatText(LookupText(m_env.texts, key), {static_cast<int>(value)}));
    };
    m_legend->SetTexts(ms(u"IDS_FORMAT_STAT_KEYS_FAST", m_heat.fullmarkPace),
                       ms(u"IDS_FORMAT_STAT_KEYS_PASS", m_heat.passPace),
                       ms(u"IDS_FORMAT_STAT_KEYS_SLOW", m_heat.slowestDelay),
                       Text(u"IDS_CT_STAT_KEYS_NODATAKEY"));
    page->addWidget(m_legend);
    m_empty = MakeStatLabel(env.look, Text(u"IDS_CT_STAT_KEYS_NODATA"), this, true);
    m_empty->setAlignment(Qt::AlignCenter);
    page->addWidget(m_empty);
    // Exactly one of the legend and the no-data notice is shown, chosen once here from the heat.
    m_legend->setVisible(!m_heat.Empty());
    m_empty->setVisible(m_heat.Empty());
    page->addStretch(1);
}

} // namespace kf
