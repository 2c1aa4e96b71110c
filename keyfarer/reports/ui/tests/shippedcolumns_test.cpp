// The shipped print templates as the reader reads them and as the page lays them out with the
// real fonts: no line is longer than the reader takes (it would silently lose its end), and in
// the column reports no text is shortened, runs into its neighbour or leaves the margins.
#include "kf_testpaths.h"
#include "platform/localeform.h"
#include "reports/pagecanvas.h"
#include "reports/pagegeometry.h"
#include "reports/printpreview_class.h"
#include "reports/printtemplate.h"
#include "reports/ui/reportpainter.h"

#include <QFile>
#include <QString>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>

namespace kf {
namespace {

namespace fs = std::filesystem;

const fs::path kTemplates = fs::path(KF_SOURCE_DIR) / "data/Data/Template";

std::u16string ReadTemplate(const fs::path& path)
{
    QFile file(QString::fromStdString(path.string()));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    std::u16string text = QString::fromUtf8(file.readAll()).toStdU16String();
    if (!text.empty() && text[0] == u'\uFEFF')
        text.erase(0, 1);
    return text;
}

std::string Narrow(std::u16string_view s)
{
    return QString::fromStdU16String(std::u16string(s)).toStdString();
}

TEST(ShippedTemplates, NoLineIsLongerThanTheReaderTakes)
{
    int files = 0;
    for (const fs::directory_entry& e : fs::directory_iterator(kTemplates)) {
        const std::u16string text = ReadTemplate(e.path());
        ++files;
        size_t start = 0;
        while (start < text.size()) {
            size_t end = text.find(u'\n', start);
            if (end == std::u16string::npos)
                end = text.size();
            std::u16string_view line(text.data() + start, end - start);
            if (!line.empty() && line.back() == u'\r')
                line.remove_suffix(1);
            const size_t eq = line.find(u'=');
            if (!line.empty() && line[0] != u';' && eq != std::u16string_view::npos)
                EXPECT_LE(line.size() - eq - 1, CPrintTemplate::kMaxLineLength)
                    << e.path().filename().string() << ": " << Narrow(line.substr(0, eq));
            start = end + 1;
        }
    }
    EXPECT_GT(files, 10);
}

// What a page draws, as boxes on its lines.
class BoxCanvas : public PageCanvas
{
public:
    struct Box
    {
        std::u16string text;
        int32_t y = 0;
        int64_t left = 0, right = 0;
        int32_t textWidth = 0, boxWidth = 0;
    };

    explicit BoxCanvas(const ReportFontMetrics& metrics) : m_metrics(metrics) {}

    void DrawText(const ReportFont& font, int32_t x, int32_t y, int32_t width, int align,
                  std::u16string_view text) override
    {
        Box b;
        b.text = text;
        b.y = y;
        b.textWidth = m_metrics.TextWidth(font, text);
        b.boxWidth = width;
        // A box shortens what does not fit; a point places the text by the alignment.
        const int32_t shown = width > 0 ? std::min(b.textWidth, width) : b.textWidth;
        b.left = width > 0 || align == 0 ? x : align == 1 ? x - shown / 2 : x - shown;
        if (width > 0 && align == 1)
            b.left = x + (width - shown) / 2;
        else if (width > 0 && align == 2)
            b.left = x + width - shown;
        b.right = b.left + shown;
        boxes.push_back(b);
    }
    void DrawRule(int32_t, int32_t, int32_t, int32_t) override {}

    std::vector<Box> boxes;

private:
    const ReportFontMetrics& m_metrics;
};

// Every fault of a laid-out page: a shortened text, two texts of a line running into each
// other, a text outside the margins, markup or a placeholder left over.
std::vector<std::string> LayoutFaults(const std::vector<BoxCanvas::Box>& drawn,
                                      const PageGeometry& page)
{
    std::vector<std::string> faults;
    std::vector<BoxCanvas::Box> boxes = drawn;
    std::sort(boxes.begin(), boxes.end(), [](const auto& a, const auto& b) {
        return a.y != b.y ? a.y < b.y : a.left < b.left;
    });
    static const std::regex leftover("<|%[A-Z_]+%?");
    for (size_t i = 0; i < boxes.size(); ++i) {
        const BoxCanvas::Box& b = boxes[i];
        const std::string text = Narrow(b.text);
        if (b.boxWidth > 0 && b.textWidth > b.boxWidth)
            faults.push_back("\"" + text + "\" is cut (" + std::to_string(b.textWidth) + " in " +
                             std::to_string(b.boxWidth) + ")");
        if (b.left < page.left || b.right > page.width - page.right)
            faults.push_back("\"" + text + "\" leaves the margins");
        if (std::regex_search(text, leftover))
            faults.push_back("\"" + text + "\" shows markup or a placeholder");
        // A small gap keeps neighbouring columns apart on paper.
        if (i + 1 < boxes.size() && boxes[i + 1].y == b.y && boxes[i + 1].left < b.right + 4)
            faults.push_back("\"" + text + "\" runs into \"" + Narrow(boxes[i + 1].text) + "\"");
    }
    return faults;
}

// The widest figures a pupil reaches: names that fit, the largest counts and speeds, full
// accuracy, a thousand hours typed and a two-digit day and hour.
std::vector<PupilSummary> WidestPupils()
{
    PupilSummary p;
    p.account = u"maximilian";
    p.fullName = u"Maximilian Weber";
    p.results = 99999;
    p.lessonsFinished = 9999;
    p.lastLesson = u"Kurs: Lektion 12";
    p.typingMs = (999ull * 3600 + 59 * 60 + 59) * 1000;
    p.bestNet = p.latestNet = 999.9;
    p.netHits = p.grossHits = 999900;
    LocalDateTime t;
    t.year = 2026, t.month = 12, t.day = 28, t.hour = 23, t.minute = 58;
    p.lastUse = t;
    PupilSummary empty;
    empty.account = u"ben";
    return {p, empty};
}

TEST(ShippedTemplates, ClassReportColumnsHoldTheirTextsInEveryLanguage)
{
    QtReportFontMetrics metrics;
    struct Paper { const char* name; PageGeometry page; };
    const Paper papers[] = {{"A4", DefaultPageGeometry()},
                            {"Letter", PageGeometryFromMm(21590, 27940, 2500, 2500, 2500, 3500)}};
    for (const char* language : {"en", "de", "fr"}) {
        const std::string code = language;
        SetLocaleForm(QString::fromStdString(code).toStdU16String());
        const std::string file =
            code == "en" ? "printtempl_class.txt" : "printtempl_class_" + code + ".txt";
        const std::u16string text = ReadTemplate(kTemplates / file);
        ASSERT_FALSE(text.empty()) << file;
        for (const Paper& paper : papers) {
            ReportContext context;
            context.today = u"28.12.2026";
            CPrintPreview_Class report(context, WidestPupils());
            report.SetFontMetrics(&metrics);
            report.UsePrinterPage(paper.page);
            ASSERT_TRUE(report.LoadTemplate(text)) << file;
            ASSERT_GT(report.Page().width, report.Page().height) << file << " is not landscape";
            BoxCanvas canvas(metrics);
            report.RenderPage(canvas);
            EXPECT_GT(canvas.boxes.size(), 30u) << file;
            for (const std::string& fault : LayoutFaults(canvas.boxes, report.Page()))
                ADD_FAILURE() << file << " on " << paper.name << ": "
                              << fault;
        }
    }
    SetLocaleForm(u"en");
}

} // namespace
} // namespace kf
