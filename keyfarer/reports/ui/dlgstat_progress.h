#pragma once

// CDlgStat_Progress: the first page of the statistics sheet. It shows the user's totals
// (account created, times used, lesson and test time) and the progress chart of one chart
// type: gross speed of each stored result and, for tests, its accuracy, oldest first. The
// points of a type are loaded when the type is first chosen and kept while the sheet is open.
//
// The trend-line report prints the charts of this page (StatisticsPrintRequest::kTrendLine):
// it asks for a type's points with EnsureLoaded and draws them with ChartInput and the
// painter's printing style (progresschartpainter.h).

#include "reports/progresschartlayout.h"
#include "reports/statprogressdata.h"
#include "reports/ui/progresschartpainter.h"
#include "reports/ui/statisticsenvironment.h"
#include "skin/ui/tavropropertypage.h"

class QLabel;

namespace kf {

class CKFCombox;
class CProgressChartWnd;

class CDlgStat_Progress : public CTavroPropertyPage
{
    Q_OBJECT
public:
    CDlgStat_Progress(const StatisticsEnvironment& env, QWidget* parent = nullptr);

    // Loads the chart type shown first (the first item) when the page is first shown.
    void OnSetActive() override;

    // The chart type chosen in the list (30, 36 or 99).
    uint8_t ChartType() const;
    // Chooses a chart type as the list does: loads its points (again) and redraws.
    void SelectChartType(uint8_t chartType);

    // The loaded points of every type, and loading a type not asked for yet.
    const CStatProgressData& Data() const { return m_data; }
    bool EnsureLoaded(uint8_t chartType);
    // What the chart of a type is drawn from: its points (as loaded so far) and the user's
    // full mark, pass accuracy and speed unit. Valid while the page lives.
    ProgressChartInput ChartInput(uint8_t chartType) const;
    // The two chart titles in the user's speed unit.
    ProgressChartTitles ChartTitles() const;
    // The name of a chart type in the chart-type list.
    QString ChartTypeName(uint8_t chartType) const;

    // The page's controls (tests and screenshots look at them).
    CProgressChartWnd* Chart() const { return m_chart; }
    CKFCombox* ChartTypeList() const { return m_types; }
    QLabel* CountLabel() const { return m_count; }
    QLabel* SummaryValue(int row) const { return m_summary[row]; }

private:
    void FillSummary();
    void ShowChart();

    const StatisticsEnvironment& m_env;
    CStatProgressData m_data;
    bool m_wpm = false;
    CKFCombox* m_types = nullptr;
    QLabel* m_count = nullptr;
    QLabel* m_summary[4] = {};
    CProgressChartWnd* m_chart = nullptr;
};

} // namespace kf
