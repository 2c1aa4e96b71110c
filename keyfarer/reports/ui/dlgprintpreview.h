#pragma once

// CDlgPrintPreview: the print preview of a report. It covers the desktop's work area (it can
// be sized down to 300 × 300). At the top right, from the right edge and 10 pixels apart:
// Close, Print, Save as PDF and Page setup; at the top left the previous and next page
// buttons, the page number and the zoom list (25 % to 200 % and the whole page, 100 %
// first). The report view fills the rest, 10 pixels from the left, right and bottom edges.
// The page buttons are hidden for a single-record report and for a list of one page, and
// otherwise enabled while there is a page to move to.
//
// Page setup lays the report out again on the new paper; Print follows the user's
// "ShowPrintDialog" option (print dialog first, else the printer chosen in page setup);
// Save as PDF writes every page to a file the user names, no printer needed.

#include "reports/ui/reportpainter.h"
#include "reports/ui/reportprinter.h"
#include "skin/ui/ownerdrawdialog.h"

#include <functional>
#include <memory>

class QLabel;

namespace kf {

class CAniButton;
class CKFCombox;
class CPrintPreviewView;
class CPrintReport;

class CDlgPrintPreview : public COwnerDrawDialog
{
    Q_OBJECT
public:
    // The zoom list: these percentages, then the whole page.
    static constexpr int kZooms[] = {25, 50, 75, 100, 125, 150, 200};

    // What the dialog takes from the program besides its report.
    struct Setup
    {
        const CControlAspect* look = nullptr;
        TextLookup texts;
        // "ShowPrintDialog": ask with the print dialog before printing.
        bool showPrintDialog = true;
        TrendChartPainter charts;
        // Shows an error box with the interface text key and its arguments (paper too small,
        // PDF not written); may be empty.
        std::function<void(std::u16string_view key, QWidget* owner, const QStringList& args)> showError;
        // Shows a notice box (the PDF was saved, with its path); may be empty.
        std::function<void(std::u16string_view key, QWidget* owner, const QStringList& args)> showNotice;
        // Asks for the PDF file (tests answer without a dialog); empty: the file dialog.
        std::function<QString(QWidget* owner, const QString& suggested)> askPdfPath;
        // Runs the page setup (tests answer without a dialog); empty: CDlgPageSetup.
        std::function<bool(QWidget* owner, PageGeometry& page, QString& printer)> askPageSetup;
    };

    // Takes the report, laid out already on printer.Page(); the printer is shared with the
    // caller so a later print uses the same choice.
    CDlgPrintPreview(Setup setup, std::unique_ptr<CPrintReport> report,
                     std::shared_ptr<ReportPrinter> printer, QWidget* parent = nullptr);
    ~CDlgPrintPreview() override;

    CPrintReport& Report() { return *m_report; }
    CPrintPreviewView* View() const { return m_view; }
    // The zoom list's entry (0..7, 7 the whole page).
    void SetZoomIndex(int index);
    int ZoomIndex() const;

    // The buttons' actions.
    void ShowPage(int page);
    void PageSetup();
    bool PrintReport();
    bool SaveAsPdf();

    // For the tests: the buttons by their key.
    CAniButton* Button(std::u16string_view key) const;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void DoLayout();
    void UpdatePageButtons();
    void ApplyZoom();
    void CheckPaper();
    QString SuggestedPdfName() const;

    Setup m_setup;
    std::unique_ptr<CPrintReport> m_report;
    std::shared_ptr<ReportPrinter> m_printer;
    QWidget* m_client;
    CPrintPreviewView* m_view;
    CAniButton* m_close;
    CAniButton* m_print;
    CAniButton* m_pdf;
    CAniButton* m_setupButton;
    CAniButton* m_prev;
    CAniButton* m_next;
    QLabel* m_pageLabel;
    CKFCombox* m_zoom;
};

} // namespace kf
