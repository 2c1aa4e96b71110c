/*
 * A print preview dialog that owns its report and shares a ReportPrinter, creating one when none
 * is given. It places its buttons, zoom box, page label and view by hand on a client widget,
 * whenever that widget is shown or resized. Zoom entries are fixed percentages plus a last "whole
 * page" entry. Page setup, PDF path choice and messages go through optional callbacks in Setup,
 * falling back to built-in dialogs where the code provides one.
 */
#include "reports/ui/dlgprintpreview.h"

#include "platform/qt/qtext.h"
#include "platform/textformat.h"
#include "reports/printpreview_diploma.h"
#include "reports/printpreview_history.h"
#include "reports/printpreview_rank.h"
#include "reports/printpreview_trendline.h"
#include "reports/printreport.h"
#include "reports/ui/dlgpagesetup.h"
#include "reports/ui/printpreviewview.h"
#include "reports/ui/reportpdf.h"
#include "skin/ui/anibutton.h"
#include "skin/ui/kfcombox.h"

#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QRegularExpression>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>

namespace kf {

namespace {

// Pixel gap between the window edge, the buttons and the view.
constexpr int kGap = 10;

} // namespace

CDlgPrintPreview::CDlgPrintPreview(Setup setup, std::unique_ptr<CPrintReport> report,
                                   std::shared_ptr<ReportPrinter> printer, QWidget* parent)
    : COwnerDrawDialog(setup.look, setup.texts, parent), m_setup(std::move(setup)),
      m_report(std::move(report)), m_printer(std::move(printer)), m_client(new QWidget(this)),
      m_view(new CPrintPreviewView(m_client)),
      m_close(new CAniButton(m_setup.look, Text(u"IDS_CT_CLOSE"), m_client)),
      m_print(new CAniButton(m_setup.look, Text(u"IDS_CT_PRINT"), m_client)),
      m_pdf(new CAniButton(m_setup.look, Text(u"IDS_CT_SAVEPDF"), m_client)),
      m_setupButton(new CAniButton(m_setup.look, Text(u"IDS_CT_PAGESETUP"), m_client)),
      m_prev(new CAniButton(m_setup.look, Text(u"IDS_CT_PREVPAGE"), m_client)),
      m_next(new CAniButton(m_setup.look, Text(u"IDS_CT_NEXTPAGE"), m_client)),
      m_pageLabel(new QLabel(m_client)), m_zoom(new CKFCombox(m_setup.look, m_client))
{
    if (!m_printer)
        m_printer = std::make_shared<ReportPrinter>();
    setWindowTitle(Text(u"IDS_WT_PRINTPREVIEW"));
    SetContentPadding(0);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_client);
    // Filters the client's events so that every resize lays the controls out again.
    m_client->installEventFilter(this);
    setMinimumSize(300, 300);

    // The percentages come first and "whole page" is last, so index std::size(kZooms) means whole
    // page.
    for (int z : kZooms)
        m_zoom->addItem(QStringLiteral("%1%").arg(z));
    m_zoom->addItem(Text(u"IDS_VIEWRATE_FULLPAGE"));
    // Set before the currentIndexChanged connection below, so this choice does not call ApplyZoom.
    m_zoom->setCurrentIndex(3);
    m_view->SetChartPainter(m_setup.charts);
    m_view->SetReport(m_report.get());

    connect(m_close, &QAbstractButton::clicked, this, &CDlgPrintPreview::accept);
    connect(m_print, &QAbstractButton::clicked, this, [this] { PrintReport(); });
    connect(m_pdf, &QAbstractButton::clicked, this, [this] { SaveAsPdf(); });
    connect(m_setupButton, &QAbstractButton::clicked, this, &CDlgPrintPreview::PageSetup);
    // Out-of-range pages are left to ShowPage, which ignores a page GoToPage refuses.
    connect(m_prev, &QAbstractButton::clicked, this, [this] { ShowPage(m_report->CurrentPage() - 1); });
    connect(m_next, &QAbstractButton::clicked, this, [this] { ShowPage(m_report->CurrentPage() + 1); });
    connect(m_zoom, &QComboBox::currentIndexChanged, this, [this] { ApplyZoom(); });

    // The whole work area of the desktop.
    if (const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen())
        setGeometry(screen->availableGeometry());
    UpdatePageButtons();
}

CDlgPrintPreview::~CDlgPrintPreview() = default;

// Maps a button's text key to the button, and returns nullptr for any other key.
CAniButton* CDlgPrintPreview::Button(std::u16string_view key) const
{
    if (key == u"IDS_CT_CLOSE")
        return m_close;
    if (key == u"IDS_CT_PRINT")
        return m_print;
    if (key == u"IDS_CT_SAVEPDF")
        return m_pdf;
    if (key == u"IDS_CT_PAGESETUP")
        return m_setupButton;
    if (key == u"IDS_CT_PREVPAGE")
        return m_prev;
    if (key == u"IDS_CT_NEXTPAGE")
        return m_next;
    return nullptr;
}

void CDlgPrintPreview::showEvent(QShowEvent* event)
{
    COwnerDrawDialog::showEvent(event);
    // Layout needs real sizes, so it runs once the dialog is shown.
    DoLayout();
}

bool CDlgPrintPreview::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_client && event->type() == QEvent::Resize)
        DoLayout();
    return COwnerDrawDialog::eventFilter(watched, event);
}

void CDlgPrintPreview::DoLayout()
{
    const int w = m_client->width();
    int x = w - kGap;
    int rowHeight = 0;
    // Close sits at the right edge, with print, PDF and page setup placed leftwards from it. x
    // ends one gap left of the page setup button, which bounds the page label.
    for (CAniButton* b : {m_close, m_print, m_pdf, m_setupButton}) {
        const QSize s = b->sizeHint();
        x -= s.width();
        b->setGeometry(x, kGap, s.width(), s.height());
        x -= kGap;
        rowHeight = std::max(rowHeight, s.height());
    }
    int left = kGap;
    for (QWidget* widget : std::initializer_list<QWidget*>{m_prev, m_next}) {
        const QSize s = widget->sizeHint();
        widget->setGeometry(left, kGap, s.width(), s.height());
        // Hidden page buttons still get a position, but only visible ones push the zoom box to the
        // right.
        if (!widget->isHidden())
            left += s.width() + kGap;
        rowHeight = std::max(rowHeight, s.height());
    }
    const QSize zoom = m_zoom->sizeHint();
    // The zoom box is at least 120 pixels wide and centred vertically in the button row.
    m_zoom->setGeometry(left, kGap + (rowHeight - zoom.height()) / 2, std::max(zoom.width(), 120),
                        zoom.height());
    left += std::max(zoom.width(), 120) + kGap;
    m_pageLabel->setGeometry(left, kGap, std::max(0, x - left), rowHeight);
    const int top = kGap + rowHeight + kGap;
    m_view->setGeometry(kGap, top, std::max(0, w - 2 * kGap), std::max(0, m_client->height() - top - kGap));
    // The whole-page zoom depends on the view's size, so it is recomputed after each layout.
    if (ZoomIndex() == int(std::size(kZooms)))
        ApplyZoom();
}

int CDlgPrintPreview::ZoomIndex() const
{
    return m_zoom->currentIndex();
}

void CDlgPrintPreview::SetZoomIndex(int index)
{
    m_zoom->setCurrentIndex(index);
    ApplyZoom();
}

void CDlgPrintPreview::ApplyZoom()
{
    const int index = ZoomIndex();
    // The whole-page entry, or -1 when nothing is selected, falls back to the view's whole-page
    // zoom.
    if (index >= 0 && index < int(std::size(kZooms)))
        m_view->SetZoom(kZooms[index]);
    else
        m_view->SetZoom(m_view->WholePageZoom());
}

void CDlgPrintPreview::UpdatePageButtons()
{
    // Paging controls only appear for list reports of more than one page; the label text is set
    // even while hidden.
    const bool paged = m_report->IsListReport() && m_report->PageCount() > 1;
    m_prev->setVisible(paged);
    m_next->setVisible(paged);
    m_prev->setEnabled(paged && m_report->CurrentPage() > 0);
    m_next->setEnabled(paged && m_report->CurrentPage() < m_report->PageCount() - 1);
    m_pageLabel->setVisible(paged);
    m_pageLabel->setText(ToQString(FormatText(LookupText(m_setup.texts, u"IDS_FORMAT_PREVIEWPAGE"),
                                              {m_report->CurrentPage() + 1, m_report->PageCount()})));
}

void CDlgPrintPreview::ShowPage(int page)
{
    if (!m_report->GoToPage(page))
        return;
    UpdatePageButtons();
    m_view->PageChanged();
}

void CDlgPrintPreview::CheckPaper()
{
    // Without a showError callback a too-small paper passes silently.
    if (m_report->PaperTooSmall() && m_setup.showError)
        m_setup.showError(u"IDS_ERR_PAPERSIZE", this, {});
}

void CDlgPrintPreview::PageSetup()
{
    PageGeometry page = m_report->Page();
    QString printer = m_printer->PrinterName();
    bool accepted = false;
    if (m_setup.askPageSetup) {
        // The callback replaces the built-in dialog and may change page and printer through its
        // references.
        accepted = m_setup.askPageSetup(this, page, printer);
    } else {
        CDlgPageSetup dialog(m_setup.look, m_setup.texts, page, m_printer->PrinterNames(),
                             printer, this);
        accepted = dialog.exec() == QDialog::Accepted;
        // Read even after Cancel; the values are discarded by the check below.
        page = dialog.Page();
        printer = dialog.PrinterName();
    }
    if (!accepted)
        return;
    // The printer and the report both take the new page first. The paper check, the zoom, which
    // depends on page size, the page count, the layout and the repaint all follow from that.
    m_printer->SetPage(page, printer);
    m_report->SetPage(page);
    CheckPaper();
    ApplyZoom();
    UpdatePageButtons();
    DoLayout();
    m_view->PageChanged();
}

bool CDlgPrintPreview::PrintReport()
{
    const bool done = m_printer->Print(this, *m_report, m_setup.showPrintDialog, m_setup.charts);
    // The buttons and the view are refreshed whatever Print returned.
    UpdatePageButtons();
    m_view->PageChanged();
    return done;
}

QString CDlgPrintPreview::SuggestedPdfName() const
{
    // The report and whose it is: "Certificate - Anna Berg.pdf".
    const CPrintReport* r = m_report.get();
    // The report's concrete type picks the name key; any other type uses the window title.
    const char16_t* kind = dynamic_cast<const CPrintPreview_Diploma*>(r)     ? u"IDS_PDFNAME_DIPLOMA"
                           : dynamic_cast<const CPrintPreview_History*>(r)   ? u"IDS_PDFNAME_HISTORY"
                           : dynamic_cast<const CPrintPreview_Rank*>(r)      ? u"IDS_PDFNAME_RANK"
                           : dynamic_cast<const CPrintPreview_TrendLine*>(r) ? u"IDS_PDFNAME_TRENDLINE"
                                                                             : nullptr;
    QString name = kind ? Text(kind) : windowTitle();
    // A key with no text in the table also falls back to the window title.
    if (name.isEmpty())
        name = windowTitle();
    const QString user = ToQString(r->Context().userName).simplified();
    if (!user.isEmpty())
        name += QStringLiteral(" - ") + user;
    // Characters that Windows forbids in file names become spaces, and simplified() then collapses
    // runs of spaces. For example, "History - A/B" becomes "History - A B".
    name.replace(QRegularExpression(QStringLiteral("[\\\\/:*?\"<>|]")), QStringLiteral(" "));
    return QDir::home().filePath(name.simplified() + QStringLiteral(".pdf"));
}

bool CDlgPrintPreview::SaveAsPdf()
{
    QString path;
    if (m_setup.askPdfPath) {
        path = m_setup.askPdfPath(this, SuggestedPdfName());
    } else {
        CTavroBaseDialog::ModalScope dim;
        path = QFileDialog::getSaveFileName(this, Text(u"IDS_CT_SAVEPDF"), SuggestedPdfName(),
                                            Text(u"IDS_FILTER_FORPDF"));
    }
    // An empty path means the user cancelled, so nothing is written.
    if (path.isEmpty())
        return false;
    // Only a path without any suffix gets ".pdf": "report" becomes "report.pdf", while "report.v2"
    // is kept as is.
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".pdf");
    QString error;
    const bool ok = WriteReportPdf(*m_report, path, m_setup.charts, &error);
    if (!ok && m_setup.showError)
        m_setup.showError(u"IDS_ERR_SAVEPDF", this, {QDir::toNativeSeparators(path), error});
    if (ok && m_setup.showNotice)
        m_setup.showNotice(u"IDS_MES_PDFSAVED", this, {QDir::toNativeSeparators(path)});
    m_view->PageChanged();
    return ok;
}

} // namespace kf
