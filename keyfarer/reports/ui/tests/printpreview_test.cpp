// The print preview and the painter: what the user sees of a report on screen and on paper.
#include "kf_testpaths.h"
#include "reports/printpreview_diploma.h"
#include "reports/printpreview_history.h"
#include "reports/printpreview_rank.h"
#include "reports/ui/dlgprintpreview.h"
#include "reports/ui/printerbackend.h"
#include "reports/ui/printpreviewview.h"
#include "reports/ui/reportdates.h"
#include "reports/ui/reportpainter.h"
#include "reports/pagecanvas.h"
#include "reports/pagegeometry.h"
#include "reports/ui/reportpdf.h"
#include "reports/ui/reportprinter.h"
#include "skin/controlaspect.h"
#include "skin/ui/anibutton.h"
#include "testsupport/tempdir.h"

#include <QDateTime>
#include <QImage>
#include <QLocale>
#include <QPainter>
#include <QPrinter>
#include <QTest>

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace kf {
namespace {

// Builds template text from the given lines. Each line is followed by CRLF, after a general
// section with its tag. For example, {u"[Detail]", u"item_count=1"} becomes the tag header
// followed by "[Detail]\r\nitem_count=1\r\n". Every template in these tests is made here, so they
// all share the same header.
std::u16string Template(std::initializer_list<std::u16string_view> lines)
{
    std::u16string out = u"[General]\r\nTag=KEYFARER_PRINT_TEMPL\r\n";
    for (std::u16string_view l : lines) {
        out += l;
        out += u"\r\n";
    }
    return out;
}

// The user name "Ann" is what the PDF name check in SaveAsPdfWritesEveryPage expects to find in
// the offered file name.
ReportContext Context()
{
    ReportContext c;
    c.userName = u"Ann";
    return c;
}

// Makes a history report of default-constructed records, laid out on the default printer page.
// Three records fit on one page, and 100 or 60 take several, as the page tests assert.
std::unique_ptr<CPrintPreview_History> History(int records)
{
    std::vector<CHistoryItem> items(static_cast<size_t>(records));
    auto report = std::make_unique<CPrintPreview_History>(Context(), std::move(items), u"Tests");
    // Static, so the address handed to the report stays valid after this function returns and the
    // report lives on in the caller.
    static QtReportFontMetrics metrics;
    report->SetFontMetrics(&metrics);
    report->UsePrinterPage(DefaultPageGeometry());
    // Each record takes three detail lines, so the page count grows with the number of records.
    report->LoadTemplate(Template({u"[Title]", u"item_count=1", u"title_0=<l>History",
                                   u"[Detail]", u"item_count=3", u"detail_0=row", u"detail_1=row",
                                   u"detail_2=%LINE%"}));
    return report;
}

// The bounding box of the dark pixels of an image area.
QRect InkOf(const QImage& image, const QRect& area)
{
    // Starts as a null rectangle. Uniting it with the first dark pixel gives that pixel's
    // rectangle, and it stays null when the area has no ink.
    QRect ink;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            // Gray below 128 counts as ink, so anti-aliased glyph edges lighter than mid-gray are
            // ignored.
            if (qGray(image.pixel(x, y)) < 128)
                ink |= QRect(x, y, 1, 1);
        }
    }
    return ink;
}

// Renders the same one-line diploma twice, with and without a width on the bold label. At scale
// 2.0, page units become two pixels each.
TEST(ReportPainter, WidthTagMovesTheTextOnTheDevice)
{
    for (const bool withWidth : {true, false}) {
        CPrintPreview_Diploma report(Context(), CResultRecord());
        QtReportFontMetrics metrics;
        report.SetFontMetrics(&metrics);
        // A 400 × 200 page with 20-unit margins on every side. At scale 2 the text area starts 40
        // pixels from the left and top.
        report.SetPage(PageGeometry{400, 200, 20, 20, 20, 20});
        ASSERT_TRUE(report.LoadTemplate(Template(
            {u"[Detail]", u"item_count=1",
             withWidth ? u"detail_0=<b width=200>Name:<n>%USER_NAME%" : u"detail_0=<b>Name:<n>%USER_NAME%"})));
        // The image is twice the page size, matching the scale passed to RenderReportPage.
        QImage image(800, 400, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        RenderReportPage(painter, report, 2.0);
        // Ends painting before the pixels are read, so all drawing has reached the image.
        painter.end();
        // "Name:" starts at the left margin (40 pixels at this scale); the name starts either
        // 200 units (400 pixels) further right or at the same place.
        const QRect name = InkOf(image, QRect(0, 0, 800, 200));
        // A few pixels of tolerance around 40 allow for the glyphs' side bearings.
        EXPECT_GE(name.left(), 38);
        EXPECT_LE(name.left(), 46);
        // The area starts at x = 430, to the right of where "Name:" ends. It finds ink only if the
        // name was pushed to the 200-unit column.
        const QRect right = InkOf(image, QRect(430, 0, 370, 200));
        if (withWidth) {
            EXPECT_GE(right.left(), 438) << "the name at 40 + 400 pixels";
            EXPECT_LE(right.left(), 446);
        } else {
            EXPECT_TRUE(right.isNull()) << "both texts start at the margin";
        }
    }
}

// Opens a preview dialog on a given report. Error messages are collected by key in m_errors
// instead of being shown, so tests can compare them.
class PreviewTest : public ::testing::Test
{
protected:
    std::unique_ptr<CDlgPrintPreview> Open(std::unique_ptr<CPrintReport> report)
    {
        CDlgPrintPreview::Setup setup;
        setup.look = &m_look;
        setup.showError = [this](std::u16string_view key, QWidget*, const QStringList&) {
            m_errors.push_back(std::u16string(key));
        };
        auto dialog = std::make_unique<CDlgPrintPreview>(setup, std::move(report), nullptr);
        dialog->resize(900, 700);
        dialog->show();
        // A short wait lets the shown dialog process its layout and show events before visibility
        // and geometry are checked.
        QTest::qWait(10);
        return dialog;
    }
    CControlAspect m_look;
    std::vector<std::u16string> m_errors;
};

TEST_F(PreviewTest, PageButtonsFollowThePages)
{
    // The diploma has no page buttons.
    CPrintPreview_Diploma* diplomaPtr = nullptr;
    {
        auto diploma = std::make_unique<CPrintPreview_Diploma>(Context(), CResultRecord());
        diploma->LoadTemplate(Template({u"[Detail]", u"item_count=1", u"detail_0=x"}));
        // The pointer is taken before ownership moves into the dialog, so the test can check that
        // the dialog shows this very report.
        diplomaPtr = diploma.get();
        auto dialog = Open(std::move(diploma));
        EXPECT_EQ(&dialog->Report(), diplomaPtr);
        EXPECT_FALSE(dialog->Button(u"IDS_CT_PREVPAGE")->isVisible());
        EXPECT_FALSE(dialog->Button(u"IDS_CT_NEXTPAGE")->isVisible());
    }
    // A list of one page has none either; a longer one moves page by page.
    EXPECT_FALSE(Open(History(3))->Button(u"IDS_CT_NEXTPAGE")->isVisible());
    auto dialog = Open(History(100));
    const int pages = dialog->Report().PageCount();
    ASSERT_GT(pages, 2);
    CAniButton* prev = dialog->Button(u"IDS_CT_PREVPAGE");
    CAniButton* next = dialog->Button(u"IDS_CT_NEXTPAGE");
    EXPECT_TRUE(prev->isVisible());
    EXPECT_FALSE(prev->isEnabled());
    EXPECT_TRUE(next->isEnabled());
    // From page 0, pages - 1 clicks reach the last index. For example, 4 pages take 3 clicks and
    // end on page 3.
    for (int i = 1; i < pages; ++i)
        QTest::mouseClick(next, Qt::LeftButton);
    EXPECT_EQ(dialog->Report().CurrentPage(), pages - 1);
    EXPECT_FALSE(next->isEnabled());
    EXPECT_TRUE(prev->isEnabled());
    QTest::mouseClick(prev, Qt::LeftButton);
    EXPECT_EQ(dialog->Report().CurrentPage(), pages - 2);
}

// Checks the button row and view against 10-pixel spacing. QRect::right() is left + width - 1, so
// right == width - 11 leaves a 10-pixel gap to the edge, and right == left - 11 leaves 10 pixels
// between neighbours.
TEST_F(PreviewTest, ButtonsSitTopRightInTheirOrder)
{
    auto dialog = Open(History(3));
    const QRect close = dialog->Button(u"IDS_CT_CLOSE")->geometry();
    const QRect print = dialog->Button(u"IDS_CT_PRINT")->geometry();
    const QRect pdf = dialog->Button(u"IDS_CT_SAVEPDF")->geometry();
    const QRect setup = dialog->Button(u"IDS_CT_PAGESETUP")->geometry();
    const QWidget* client = dialog->Button(u"IDS_CT_CLOSE")->parentWidget();
    EXPECT_EQ(close.right(), client->width() - 11);
    EXPECT_EQ(close.top(), 10);
    EXPECT_EQ(print.right(), close.left() - 11);
    EXPECT_EQ(pdf.right(), print.left() - 11);
    EXPECT_EQ(setup.right(), pdf.left() - 11);
    const QRect view = dialog->View()->geometry();
    EXPECT_EQ(view.left(), 10);
    EXPECT_EQ(view.right(), client->width() - 11);
    EXPECT_EQ(view.bottom(), client->height() - 11);
}

TEST_F(PreviewTest, ZoomListAndWholePage)
{
    // The figures are consistent with 20 pixels kept around the sheet. (814 - 20) / 794 and (1143
    // - 20) / 1123 give 100, and (420 - 20) / 800 gives 50. A viewport too small for any sheet
    // still yields 1.
    EXPECT_EQ(CPrintPreviewView::WholePageZoom(814, 1143, 794, 1123), 100);
    EXPECT_EQ(CPrintPreviewView::WholePageZoom(420, 2000, 800, 400), 50);
    EXPECT_EQ(CPrintPreviewView::WholePageZoom(10, 10, 800, 400), 1);
    auto dialog = Open(History(3));
    EXPECT_EQ(dialog->View()->Zoom(), 100);
    // Zoom index 0 is 25%. A quarter of 794 × 1123 rounds to the 199 × 281 checked next.
    dialog->SetZoomIndex(0);
    EXPECT_EQ(dialog->View()->Zoom(), 25);
    EXPECT_EQ(dialog->View()->SheetRect().size(), QSize(199, 281));
    // Index 7 chooses whole-page zoom, which must fit the sheet into the viewport's height.
    dialog->SetZoomIndex(7);
    EXPECT_EQ(dialog->View()->Zoom(), dialog->View()->WholePageZoom());
    const QRect sheet = dialog->View()->SheetRect();
    EXPECT_LE(sheet.bottom(), dialog->View()->viewport()->height());
}

TEST_F(PreviewTest, PageSetupLaysTheReportOutAgain)
{
    PageGeometry landscape = DefaultPageGeometry();
    std::swap(landscape.width, landscape.height);
    CDlgPrintPreview::Setup setup;
    setup.look = &m_look;
    // The answer of a user who chose A4 landscape.
    setup.askPageSetup = [&](QWidget*, PageGeometry& page, QString&) {
        page = landscape;
        return true;
    };
    setup.showError = [this](std::u16string_view key, QWidget*, const QStringList&) {
        m_errors.push_back(std::u16string(key));
    };
    CDlgPrintPreview dialog(setup, History(60), nullptr);
    dialog.show();
    const int portraitPages = dialog.Report().PageCount();
    // The test moves to the last page, so next is disabled. After the relayout adds pages, next
    // must be enabled again, which shows the buttons are refreshed.
    dialog.ShowPage(portraitPages - 1);
    EXPECT_FALSE(dialog.Button(u"IDS_CT_NEXTPAGE")->isEnabled());
    dialog.PageSetup();
    EXPECT_EQ(dialog.Report().Page(), landscape);
    EXPECT_GT(dialog.Report().PageCount(), portraitPages) << "fewer rows fit on a landscape page";
    EXPECT_TRUE(dialog.Button(u"IDS_CT_NEXTPAGE")->isEnabled());
    EXPECT_TRUE(m_errors.empty());

    // A paper too small for one record says so.
    setup.askPageSetup = [](QWidget*, PageGeometry& page, QString&) {
        // 60 units high with 10-unit margins leaves 40 units, too little for a single record.
        page = PageGeometry{400, 60, 10, 10, 10, 10};
        return true;
    };
    CDlgPrintPreview tiny(setup, History(5), nullptr);
    tiny.PageSetup();
    EXPECT_EQ(m_errors, std::vector<std::u16string>{u"IDS_ERR_PAPERSIZE"});
    // The failed layout leaves the report with no pages at all.
    EXPECT_EQ(tiny.Report().PageCount(), 0);
}

TEST_F(PreviewTest, SaveAsPdfWritesEveryPage)
{
    test::TempDir dir;
    const QString path = QString::fromStdString((dir.path() / "history").string());
    CDlgPrintPreview::Setup setup;
    setup.look = &m_look;
    // Only the history PDF name has a text. Every other key gives an empty string.
    setup.texts = [](std::u16string_view key) -> std::u16string {
        return key == u"IDS_PDFNAME_HISTORY" ? u"Typing history" : u"";
    };
    QString suggested;
    // Records the name offered to the user and answers with a path without ".pdf". The notice
    // shows that the extension is added.
    setup.askPdfPath = [&](QWidget*, const QString& offered) {
        suggested = offered;
        return path;
    };
    QStringList notice;
    setup.showNotice = [&](std::u16string_view key, QWidget*, const QStringList& args) {
        notice = QStringList{QString::fromStdU16String(std::u16string(key))} + args;
    };
    CDlgPrintPreview dialog(setup, History(100), nullptr);
    const int pages = dialog.Report().PageCount();
    // Page 1 is shown before saving, so the test can check that writing every page does not move
    // the preview.
    dialog.Report().GoToPage(1);
    ASSERT_TRUE(dialog.SaveAsPdf());
    // The name offered is the report's and the user's; the saved file is confirmed.
    EXPECT_EQ(QFileInfo(suggested).fileName(), QStringLiteral("Typing history - Ann.pdf"));
    EXPECT_EQ(notice, (QStringList{QStringLiteral("IDS_MES_PDFSAVED"), path + ".pdf"}));
    EXPECT_EQ(dialog.Report().CurrentPage(), 1) << "the preview keeps its page";
    std::ifstream in(dir.path() / "history.pdf", std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    size_t count = 0;
    // Counts page objects. A match followed by "s" is the "/Type /Pages" tree node and is not
    // counted, hence the 12-character comparison.
    for (size_t at = bytes.find("/Type /Page"); at != std::string::npos; at = bytes.find("/Type /Page", at + 1))
        count += bytes.compare(at, 12, "/Type /Pages") == 0 ? 0 : 1;
    EXPECT_EQ(int(count), pages);

    // A folder that cannot be written to fails with the message, and writes nothing.
    setup.askPdfPath = [](QWidget*, const QString&) { return QStringLiteral("/proc/no/such/x.pdf"); };
    setup.showError = [this](std::u16string_view key, QWidget*, const QStringList&) {
        m_errors.push_back(std::u16string(key));
    };
    notice.clear();
    CDlgPrintPreview failing(setup, History(3), nullptr);
    EXPECT_FALSE(failing.SaveAsPdf());
    EXPECT_EQ(m_errors, std::vector<std::u16string>{u"IDS_ERR_SAVEPDF"});
    EXPECT_TRUE(notice.isEmpty());
}

// The printer comes from the module of the installation folder: on its device a list report
// prints the pages asked for, at the printer's resolution, and the preview keeps its page.
TEST_F(PreviewTest, PrinterModulePrintsTheChosenPages)
{
    // The installation folder needs its trailing slash. u"" before the macro makes the joined
    // literal a UTF-16 string.
    std::unique_ptr<PrinterBackend> backend = LoadPrinterBackend(u"" KF_STAGE_DIR "/");
    ASSERT_NE(backend, nullptr) << "kfprint.so in " KF_STAGE_DIR;
    EXPECT_EQ(LoadPrinterBackend(u"/proc/no/such/"), nullptr);
    test::TempDir dir;
    const std::filesystem::path pdf = dir.path() / "printed.pdf";
    // Printed to a file here, as the print dialog's "Print to file" does.
    auto* device = dynamic_cast<QPrinter*>(&backend->StartJob(QStringLiteral("probe")));
    ASSERT_NE(device, nullptr);
    device->setOutputFormat(QPrinter::PdfFormat);
    device->setOutputFileName(QString::fromStdString(pdf.string()));
    // The backend is moved only after its device is configured, because the pointer is empty after
    // the move.
    ReportPrinter printer(std::move(backend));
    auto report = History(100);
    ASSERT_GE(report->PageCount(), 3);
    report->GoToPage(2);
    // Pages 0 to 1, both included, give the two pages counted below.
    ASSERT_TRUE(printer.PrintPages(*report, 0, 1, {}));
    EXPECT_EQ(report->CurrentPage(), 2);
    std::ifstream in(pdf, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(bytes.rfind("%PDF", 0), 0u);
    size_t count = 0;
    for (size_t at = bytes.find("/Type /Page"); at != std::string::npos; at = bytes.find("/Type /Page", at + 1))
        count += bytes.compare(at, 12, "/Type /Pages") == 0 ? 0 : 1;
    EXPECT_EQ(count, 2u);

    // Without the module there is no printer and nothing prints.
    ReportPrinter none(nullptr);
    EXPECT_FALSE(none.HasPrinter());
    EXPECT_FALSE(none.PrintPages(*report, 0, 0, {}));
}

// A canvas that keeps the font of every column text.
class ColumnCanvas : public PageCanvas
{
public:
    // One column text as drawn: its font, its box width and its text.
    struct Drawn
    {
        ReportFont font;
        int32_t width = 0;
        std::u16string text;
    };
    // Position and alignment are not kept. Only what fits the box matters to the column test.
    void DrawText(const ReportFont& font, int32_t, int32_t, int32_t width, int,
                  std::u16string_view text) override
    {
        drawn.push_back({font, width, std::u16string(text)});
    }
    void DrawRule(int32_t, int32_t, int32_t, int32_t) override {}
    std::vector<Drawn> drawn;
};

// The shipped history list, on A4 in both orientations: each column's text fits its column
// with the real fonts, so none is shortened ("250 pen…") for a large result.
TEST(ReportPdf, ShippedHistoryColumnsHoldTheirTexts)
{
    // The shipped history template is read from the source tree, not the staged one.
    QFile file(QStringLiteral(KF_SOURCE_DIR "/data/Data/Template/printtempl_history.txt"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    std::u16string text = QString::fromUtf8(file.readAll()).toStdU16String();
    // A leading byte order mark is dropped so the template's first line starts with its bracket.
    if (!text.empty() && text[0] == u'\uFEFF')
        text.erase(0, 1);
    CHistoryItem item;
    // A long title is shortened by design; the figures never are.
    item.SetContentName(u"The Fox");
    // The counts and speeds are set to the widest values, so every figure column is tested at its
    // largest text.
    item.SetDateTime(1733000000);
    item.SetDuration(3599);
    item.SetGrossStrokes(99999);
    item.SetNetStrokes(98749);
    item.SetErrorStrokes(250);
    item.SetGrossSpeed(999.9f);
    item.SetNetSpeed(999.9f);
    item.SetAccuracy(100.0f);
    ReportContext context = Context();
    context.userName = u"Anna Berg";
    for (const bool landscape : {false, true}) {
        PageGeometry page = DefaultPageGeometry();
        // Turns the A4 page to landscape when it is narrower than it is tall.
        if (landscape)
            TurnToLandscapeWhenNarrow(page, page.height);
        CPrintPreview_History report(context, {item}, u"Typing test");
        QtReportFontMetrics metrics;
        report.SetFontMetrics(&metrics);
        report.UsePrinterPage(page);
        ASSERT_TRUE(report.LoadTemplate(text));
        ColumnCanvas canvas;
        report.RenderPage(canvas);
        int columns = 0;
        for (const ColumnCanvas::Drawn& d : canvas.drawn) {
            // Texts with no box width are placed at a point, not in a column, and cannot be
            // shortened.
            if (d.width <= 0)
                continue;
            ++columns;
            EXPECT_LE(metrics.TextWidth(d.font, d.text), d.width)
                << QString::fromStdU16String(d.text).toStdString() << (landscape ? " landscape" : "");
        }
        // More than 14 column texts must be checked, so a template that draws almost nothing
        // cannot pass.
        EXPECT_GT(columns, 14);
    }
}

TEST(ReportPdf, RankPdfIsLandscapeA4)
{
    test::TempDir dir;
    // The rank report is given a portrait page, yet its PDF must come out landscape.
    CPrintPreview_Rank rank(Context(), std::vector<CRankEntry>(3));
    rank.UsePrinterPage(DefaultPageGeometry());
    rank.LoadTemplate(Template({u"[Detail]", u"item_count=1", u"detail_0=%USER_NAME%"}));
    const QString path = QString::fromStdString((dir.path() / "rank.pdf").string());
    ASSERT_TRUE(WriteReportPdf(rank, path, {}));
    std::ifstream in(dir.path() / "rank.pdf", std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A4 landscape: 842 × 595 points.
    EXPECT_NE(bytes.find("/MediaBox [0 0 842"), std::string::npos);
}

// The dates of the reports and the statistics write the year in four digits in every
// language, as the program's own dates do ("13.12.2026", never "13.12.26").
TEST(ReportDates, TheYearHasFourDigitsInEveryLanguage)
{
    // Keeps the default locale so it can be restored, and later tests see the usual one.
    const QLocale before;
    // 13 December 2026 at 14:05 local time. The day and month differ, so the expected texts can
    // tell their order apart.
    const int64_t moment = QDateTime(QDate(2026, 12, 13), QTime(14, 5)).toSecsSinceEpoch();
    struct Case { QLocale locale; const char* date; };
    const Case cases[] = {
        {QLocale(QLocale::German, QLocale::Germany), "13.12.2026"},
        {QLocale(QLocale::French, QLocale::France), "13/12/2026"},
        {QLocale(QLocale::English, QLocale::UnitedStates), "12/13/2026"},
    };
    for (const Case& c : cases) {
        QLocale::setDefault(c.locale);
        const QString text = QString::fromStdU16String(LocalDateTimeText(moment));
        EXPECT_TRUE(text.startsWith(QString::fromUtf8(c.date) + QLatin1Char(' '))) << text.toStdString();
        // Today's date must also hold the current year in full in each locale.
        EXPECT_TRUE(QString::fromStdU16String(LocalShortDateToday())
                        .contains(QString::number(QDate::currentDate().year())));
    }
    // Restores the default locale changed by the loop.
    QLocale::setDefault(before);
}

} // namespace
} // namespace kf
