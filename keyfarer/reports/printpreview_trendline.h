#pragma once

// CPrintPreview_TrendLine: the progress page's charts on paper, a single-record report.
//
// A detail line holding one of the chart placeholders is a chart, not text:
//   %TRENDLINE_SINGLE%              the chart type chosen on the progress page
//                                   (2 units: speed and accuracy; free typing draws speed only,
//                                   one unit high)
//   %TRENDLINE_NORMALTEST%          typing tests, 2 units
//   %TRENDLINE_ORIGINALCOPYTEST%    copy tests, 2 units
//   %TRENDLINE_TYPINGATWILL%        free typing, 1 unit
// The detail height grows by 60 page units per chart unit; once paginated, a unit is as high
// as the page leaves room for: (page height + units × 60 + chart lines × normal line height −
// margins − block heights) ÷ units, at most 250, so that the charts and the detail's text
// lines end where the foot begins. Charts span the text width from the left margin.
//
// Page values: %DATE_CREATE%, %DATE_LASTUSE% (empty), %TIMES_USAGE% (the program's uses),
// %DURATION_TEST%, %DURATION_PRACTICE% and %TRENDLINE_CHARTNAME% (the chosen type's name).

#include "reports/printreport.h"

namespace kf {

class CPrintPreview_TrendLine : public CPrintReport
{
public:
    static constexpr std::u16string_view kTemplateFile = u"printtempl_trendline.txt";
    static constexpr int32_t kUnitGrowth = 60;
    static constexpr int32_t kMaxUnitHeight = 250;

    // chartType: the type chosen on the progress page (30, 36 or 99).
    CPrintPreview_TrendLine(ReportContext context, int chartType);

    int ChartType() const { return m_chartType; }
    int32_t ChartUnits() const { return m_units; }
    int32_t UnitHeight() const { return m_unitHeight; }
    // The chart a line draws (0 for a text line) and its height in units.
    struct LineChart
    {
        int type = 0;
        int32_t units = 0;
    };
    LineChart ChartOfLine(std::u16string_view line) const;
    // The name of a chart type ("IDS_SPEEDCHARTTYPE_STEST" ...).
    static std::u16string_view ChartNameKey(int chartType);

protected:
    void MeasureBlocks() override;
    bool Paginate() override;
    void AddPageValues(PlaceholderValues& values) const override;
    int32_t RenderLine(PageCanvas& canvas, std::u16string_view line, int align,
                       int32_t y) const override;
    int32_t DetailExtent() const override;

private:
    int m_chartType = 30;
    int32_t m_units = 0;
    int32_t m_chartLines = 0;
    int32_t m_unitHeight = 0;
};

} // namespace kf
