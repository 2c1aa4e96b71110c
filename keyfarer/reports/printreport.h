#pragma once

// CPrintReport: the page renderer of the printed reports. It lays out a template
// (printtemplate.h) on a page (pagegeometry.h): the title block from the top margin, the
// detail block below it — once for a single-record report (the diploma, the trend line),
// once per record for a list report (the history, the rank) — and the foot block ending at
// the bottom margin; it paginates the records and fills the placeholders. The report classes
// derive from it and supply the records and their values. Painting is left to a PageCanvas,
// so the same layout serves the preview, the printer and the PDF writer.
//
// Set-up order: SetFontMetrics (the painter's real metrics; estimated ones otherwise),
// SetPage or UsePrinterPage, the report's data, then LoadTemplate, which measures the blocks
// and paginates. Changing the page later calls Paginate again.
//
// Pagination: with need = title + detail + foot heights, a page shorter than need plus both
// margins takes top and bottom margins of (height − need) ÷ 2; a page shorter than need
// itself is too small (PaperTooSmall(), the caller shows "IDS_ERR_PAPERSIZE") and holds no
// records. Records per page = (height − margins − title − foot) ÷ detail height (0 when the
// detail block is empty); list reports have ceil(records ÷ records per page) pages (0 without
// records), single-record reports one.

#include "reports/linemarkup.h"
#include "reports/pagegeometry.h"
#include "reports/placeholders.h"
#include "reports/printtemplate.h"
#include "reports/reportcontext.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace kf {

class PageCanvas;

class CPrintReport
{
public:
    explicit CPrintReport(ReportContext context);
    virtual ~CPrintReport();
    CPrintReport(const CPrintReport&) = delete;
    CPrintReport& operator=(const CPrintReport&) = delete;

    // --- set-up
    // Not owned; must outlive the report. Null: EstimatedFontMetrics.
    void SetFontMetrics(const ReportFontMetrics* metrics);
    // The paper and margins as page setup gives them; the report repaginates.
    void SetPage(const PageGeometry& page);
    // The paper of the default printer (or A4) for a new report: a report that needs a minimum
    // width (the rank list) turns a narrower portrait page to landscape first.
    void UsePrinterPage(PageGeometry page);
    const PageGeometry& Page() const { return m_page; }
    // The width a report's lines need; 0 when any paper will do.
    virtual int32_t MinimumWidth() const { return 0; }

    // Reads the template text, measures its blocks and paginates. False when its tag is
    // wrong: the report then lays out nothing.
    bool LoadTemplate(std::u16string_view text);
    const CPrintTemplate& Template() const { return m_template; }
    const ReportContext& Context() const { return m_context; }

    // --- pages
    virtual bool IsListReport() const { return false; }
    // The number of records of a list report.
    virtual int32_t RecordCount() const { return 0; }
    // True when record i of the current page exists (list reports).
    bool HasRecord(int32_t i) const;
    int32_t PageCount() const { return m_pageCount; }
    int32_t CurrentPage() const { return m_currentPage; }
    int32_t RecordsPerPage() const { return m_recordsPerPage; }
    bool PaperTooSmall() const { return m_paperTooSmall; }
    // Moves to page n (0-based); false, doing nothing, when there is no such page.
    bool GoToPage(int32_t n);
    bool NextPage() { return GoToPage(m_currentPage + 1); }
    bool PreviousPage() { return GoToPage(m_currentPage - 1); }

    // The measured heights in page units.
    int32_t TitleHeight() const { return m_titleHeight; }
    int32_t DetailHeight() const { return m_detailHeight; }
    int32_t FootHeight() const { return m_footHeight; }
    int32_t LineHeight(ReportFontRole role) const;

    // Draws the current page.
    void RenderPage(PageCanvas& canvas) const;

protected:
    // Measures the three blocks (a report may add to the detail height).
    virtual void MeasureBlocks();
    // Splits the records into pages; false when the paper is too small.
    virtual bool Paginate();
    // The values of every block of the current page: %TODAY% and %USER_NAME%, and whatever
    // the report adds.
    virtual void AddPageValues(PlaceholderValues& values) const;
    // The values of one record's detail block (list reports; single-record reports add theirs
    // to the page values).
    virtual void AddRecordValues(int32_t record, PlaceholderValues& values) const
    {
        (void)record, (void)values;
    }
    // Draws one line of a block with its top at y and returns its height.
    virtual int32_t RenderLine(PageCanvas& canvas, std::u16string_view line, int align,
                               int32_t y) const;
    // How far down the single detail block may reach (its measured height by default).
    virtual int32_t DetailExtent() const { return m_detailHeight; }

    // The height of a block's text as laid out (rules take one normal line).
    int32_t MeasureText(std::u16string_view text) const;
    // The height of one line with its markup.
    int32_t MeasureLine(std::u16string_view line) const;
    // Draws a block's lines from y down, stopping at bottom.
    void RenderBlock(PageCanvas& canvas, std::u16string_view text, int align, int32_t y,
                     int32_t bottom) const;
    const ReportFont& FontOf(ReportFontRole role) const { return m_template.Font(role); }

    void SetDetailHeight(int32_t height) { m_detailHeight = height; }

private:
    // Draws one segment of a line from x (a column) or on x (a point; see linemarkup.h), its
    // tabs expanded to the stops.
    void RenderSegment(PageCanvas& canvas, const MarkupSegment& segment, int64_t x, int32_t y,
                       int align) const;

    ReportContext m_context;
    EstimatedFontMetrics m_estimated;
    const ReportFontMetrics* m_metrics = &m_estimated;
    CPrintTemplate m_template;
    PageGeometry m_page = DefaultPageGeometry();
    int32_t m_titleHeight = 0;
    int32_t m_detailHeight = 0;
    int32_t m_footHeight = 0;
    int32_t m_recordsPerPage = 0;
    int32_t m_pageCount = 0;
    int32_t m_currentPage = 0;
    bool m_paperTooSmall = false;
};

} // namespace kf
