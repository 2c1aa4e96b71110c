// The cost of printing a history of 1,000 results to PDF with the shipped template: laying
// the report out with the real font metrics, filling every record's placeholders and writing
// every page through the PDF writer. One iteration is one whole PDF; the counters give the
// pages and the file's size. Goal: under a second.
//
// Run: build/bench/kf_historypdf_bench (Qt runs offscreen).

#include "content/resstring.h"
#include "platform/textfile.h"
#include "platform/utf.h"
#include "reports/printpreview_history.h"
#include "reports/ui/reportdates.h"
#include "reports/ui/reportpdf.h"
#include "testsupport/tempdir.h"
#include "testsupport/ui/benchapp.h"

#include <benchmark/benchmark.h>

#include <filesystem>

using namespace kf;

namespace {

std::vector<CHistoryItem> Items(int count)
{
    std::vector<CHistoryItem> items(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        CHistoryItem& item = items[static_cast<size_t>(i)];
        item.SetRecordNumber(count - 1 - i);
        item.SetContentName(i % 3 ? u"The Fox and the Grapes" : u"Letters of a Traveller");
        item.SetDateTime(1700000000u - uint32_t(i) * 3600u);
        item.SetDuration(300 + i % 60);
        item.SetGrossStrokes(1200 + i);
        item.SetErrorStrokes(i % 17);
        item.SetNetStrokes(1200 + i - 5 * (i % 17));
        item.SetGrossSpeed(240.0f + float(i % 50));
        item.SetNetSpeed(220.0f + float(i % 40));
        item.SetAccuracy(96.5f);
        item.SetDataType(30);
    }
    return items;
}

void BM_HistoryPdf(benchmark::State& state)
{
    static CResString strings;
    strings.LoadStringFile(FromUtf8(KF_SOURCE_DIR "/data/SysDat/StringRes.txt"));
    std::u16string templ;
    if (!ReadTextFile(FromUtf8(KF_SOURCE_DIR "/data/Data/Template/printtempl_history.txt"), templ)) {
        state.SkipWithError("the shipped history template cannot be read");
        return;
    }
    const std::vector<CHistoryItem> items = Items(int(state.range(0)));
    test::TempDir dir;
    const QString path = QString::fromStdString((dir.path() / "history.pdf").string());
    QtReportFontMetrics metrics;
    int32_t pages = 0;
    for (auto _ : state) {
        ReportContext context;
        context.strings = &strings;
        context.userName = u"Anna Berg";
        UseLocalDates(context);
        CPrintPreview_History report(context, items, u"Typing test");
        report.SetFontMetrics(&metrics);
        report.UsePrinterPage(DefaultPageGeometry());
        report.LoadTemplate(templ);
        if (!WriteReportPdf(report, path, {})) {
            state.SkipWithError("the PDF could not be written");
            return;
        }
        pages = report.PageCount();
    }
    state.counters["pages"] = pages;
    state.counters["kilobytes"] = double(std::filesystem::file_size(dir.path() / "history.pdf")) / 1024.0;
}
BENCHMARK(BM_HistoryPdf)->Arg(1000)->Arg(100)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

int main(int argc, char** argv)
{
    return test::RunBenchmarks(argc, argv);
}
