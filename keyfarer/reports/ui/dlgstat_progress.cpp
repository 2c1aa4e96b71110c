/*
 * Builds the progress page: a four-value summary of the user profile, and the chart of one chart
 * type picked from a list. The list items carry the chart type as item data, so ChartType,
 * SelectChartType and ChartTypeName all go through that data rather than the index. m_data keeps
 * each type's loaded series. SelectChartType always reloads, while OnSetActive and EnsureLoaded
 * load only a type that is not loaded yet. ShowChart redraws from whatever m_data holds. The speed
 * unit and error factor are fixed here in the constructor.
 */
#include "reports/ui/dlgstat_progress.h"

#include "content/durationtext.h"
#include "platform/textformat.h"
#include "reports/statdatatypes.h"
#include "reports/ui/progresschartwnd.h"
#include "reports/ui/reportdates.h"
#include "reports/ui/statwidgets.h"
#include "skin/ui/kfcombox.h"
#include "skin/typingaspect.h"
#include "skin/ui/skinpixmaps.h"
#include "users/userprofile.h"

#include <QDateTime>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLocale>
#include <QVBoxLayout>

namespace kf {

namespace {

constexpr const char16_t* kChartTypeKeys[3] = {u"IDS_SPEEDCHARTTYPE_STEST",
                                              u"IDS_SPEEDCHARTTYPE_OSTEST",
                                              u"IDS_SPEEDCHARTTYPE_FREETYPE"};

} // namespace

CDlgStat_Progress::CDlgStat_Progress(const StatisticsEnvironment& env, QWidget* parent)
    : CTavroPropertyPage(env.look, env.texts, ToQString(LookupText(env.texts, u"IDS_WT_STAT_PROGRESS")),
                         parent),
      m_env(env)
{
    // The speed unit is the one of the moment the sheet opened.
    m_wpm = env.options && env.options->SpeedUnitWpm() != 0;
    // Without options, the error factor defaults to 5 and the unit is characters per minute.
    m_data.SetOptions(env.options ? env.options->ErrorFactor() : 5, m_wpm);

    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(12, 10, 12, 10);
    page->setSpacing(8);

    auto* summary = new QGridLayout;
    summary->setHorizontalSpacing(10);
    summary->setVerticalSpacing(4);
    const char16_t* keys[4] = {u"IDS_CT_STAT_STARTDATE", u"IDS_CT_STAT_USETIMES",
                               u"IDS_CT_STAT_TRAINTIME", u"IDS_CT_STAT_TESTTIME"};
    for (int i = 0; i < 4; ++i) {
        // Two columns of two: creation and uses on the left, the two times on the right.
        const int row = i % 2;
        const int column = (i / 2) * 2;
        summary->addWidget(MakeStatLabel(env.look, Text(keys[i]), this), row, column);
        m_summary[i] = MakeStatLabel(env.look, QString(), this, true);
        summary->addWidget(m_summary[i], row, column + 1);
    }
    // Only the value columns, 1 and 3, stretch.
    summary->setColumnStretch(1, 1);
    summary->setColumnStretch(3, 1);
    page->addLayout(summary);

    auto* head = new QHBoxLayout;
    head->addWidget(MakeStatLabel(env.look, Text(u"IDS_CT_STAT_SPEEDCHART"), this, true));
    head->addStretch(1);
    head->addWidget(MakeStatLabel(env.look, Text(u"IDS_CT_STAT_CHARTTYPE"), this));
    m_types = new CKFCombox(env.look, this);
    for (int i = 0; i < 3; ++i)
        m_types->addItem(Text(kChartTypeKeys[i]), int(CStatProgressData::kChartTypes[i]));
    m_types->setMinimumWidth(150);
    head->addWidget(m_types);
    head->addSpacing(16);
    head->addWidget(MakeStatLabel(env.look, Text(u"IDS_CT_STAT_TIMES"), this));
    m_count = MakeStatLabel(env.look, QStringLiteral("0"), this, true);
    m_count->setMinimumWidth(36);
    head->addWidget(m_count);
    page->addLayout(head);

    m_chart = new CProgressChartWnd(env.look, this);
    page->addWidget(m_chart, 1);

    // The chart is first drawn from unloaded data; points arrive with OnSetActive or a choice in
    // the list.
    FillSummary();
    ShowChart();
    // activated is emitted only on a user choice, so setCurrentIndex inside SelectChartType does
    // not call back here.
    connect(m_types, qOverload<int>(&QComboBox::activated), this, [this](int index) {
        SelectChartType(static_cast<uint8_t>(m_types->itemData(index).toInt()));
    });
}

void CDlgStat_Progress::FillSummary()
{
    if (!m_env.options)
        return;
    const CUserProfile& o = *m_env.options;
    // Times are in milliseconds and ms / 1000 truncates, so 1999 ms is shown as one second.
    const auto duration = [this](uint32_t ms) {
        const auto unit = [this](std::u16string_view key) { return LookupText(m_env.texts, key); };
        // No time at all would leave the field blank, as if it were missing.
        if (ms < 1000)
            return ToQString(u"0 " + unit(u"IDS_UNITABBR_SEC"));
        return ToQString(DurationText(ms / 1000, unit));
    };
    m_summary[0]->setText(ToQString(LocalDateTimeText(o.AccountCreated())));
    // The login count is formatted with %d.
    m_summary[1]->setText(ToQString(FormatText(u"%d", {o.LoginCount()})));
    m_summary[2]->setText(duration(o.OtherTypingTime()));
    m_summary[3]->setText(duration(o.TestTypingTime()));
}

void CDlgStat_Progress::OnSetActive()
{
    if (!m_data.Series(ChartType()).Loaded())
        SelectChartType(ChartType());
}

uint8_t CDlgStat_Progress::ChartType() const
{
    // With no current item (index -1), the first item's type is used.
    const int index = m_types->currentIndex() < 0 ? 0 : m_types->currentIndex();
    return static_cast<uint8_t>(m_types->itemData(index).toInt());
}

void CDlgStat_Progress::SelectChartType(uint8_t chartType)
{
    // A type that is not in the list is ignored; nothing is loaded or redrawn.
    const int index = m_types->findData(int(chartType));
    if (index < 0)
        return;
    m_types->setCurrentIndex(index);
    // Unlike EnsureLoaded, this reloads even a type that is already loaded; without a supplier,
    // only the redraw happens.
    if (m_env.supplier) {
        StatisticsBusy busy(m_env, u"IDS_MES_LOADHISTORY");
        m_data.Load(*m_env.supplier, chartType);
    }
    ShowChart();
}

bool CDlgStat_Progress::EnsureLoaded(uint8_t chartType)
{
    if (!m_env.supplier)
        return false;
    // A loaded series returns at once, without the busy notice.
    if (m_data.Series(chartType).Loaded())
        return true;
    StatisticsBusy busy(m_env, u"IDS_MES_LOADHISTORY");
    return m_data.EnsureLoaded(*m_env.supplier, chartType);
}

ProgressChartInput CDlgStat_Progress::ChartInput(uint8_t chartType) const
{
    const ProgressSeries& s = m_data.Series(chartType);
    ProgressChartInput in;
    // The input points into m_data, so it is valid only while the page lives, and it sees a reload
    // of that type.
    in.points = &s.points;
    in.largestSpeed = s.largestSpeed;
    in.wordsPerMinute = m_wpm;
    // The full mark and pass accuracy are read when the chart is drawn.
    in.fullmark = m_env.options ? m_env.options->SingleFullmark() : 180;
    in.passAccuracy = m_env.options ? m_env.options->PassAccuracy() : 85;
    in.accuracyChart = CStatProgressData::HasAccuracyChart(chartType);
    return in;
}

ProgressChartTitles CDlgStat_Progress::ChartTitles() const
{
    ProgressChartTitles t;
    // The unit abbreviation follows m_wpm and is inserted into the speed title's format.
    const std::u16string unit =
        LookupText(m_env.texts, m_wpm ? u"IDS_UNITABBR_WPM" : u"IDS_UNITABBR_CPM");
    t.speed = ToQString(FormatText(LookupText(m_env.texts, u"IDS_S_STAT_SPEED"), {unit}));
    t.accuracy = Text(u"IDS_S_STAT_ACCURACY");
    return t;
}

QString CDlgStat_Progress::ChartTypeName(uint8_t chartType) const
{
    const int index = m_types->findData(int(chartType));
    // Returns an empty string for a type that is not in the list.
    return index < 0 ? QString() : m_types->itemText(index);
}

void CDlgStat_Progress::ShowChart()
{
    const uint8_t type = ChartType();
    const ProgressSeries& s = m_data.Series(type);
    // A negative count is printed as 0.
    m_count->setText(ToQString(FormatText(u"%ld", {s.count < 0 ? 0 : s.count})));
    m_chart->SetChart(ChartInput(type), ChartTitles());
}

} // namespace kf
