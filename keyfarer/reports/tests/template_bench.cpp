// Figures of reading a print template: a certificate's template laid out after its few
// lines, with 1,000, 20,000 and 200,000 further keys in the file. Every key the reader looks
// up is found through its index, so the time grows with the file's length, not with its
// length times its keys (before the index, 200,000 keys took 25 seconds); and one lookup
// takes as long in a section of 200,000 keys as in one of 1,000.
#include "content/sectiontext.h"
#include "reports/printpreview_diploma.h"

#include <benchmark/benchmark.h>

#include <string>

namespace kf {
namespace {

std::u16string TemplateWithKeys(int64_t keys)
{
    std::u16string text = u"[General]\r\nTag=KEYFARER_PRINT_TEMPL\r\n[Detail]\r\nitem_count=3\r\n"
                          u"detail_0=<l>%USER_NAME%\r\ndetail_1=Name:\\t%USER_NAME%\r\n"
                          u"detail_2=%NET_SPEED%\r\n";
    for (int64_t i = 0; i < keys; ++i) {
        const std::string n = std::to_string(i);
        text += u"filler_" + std::u16string(n.begin(), n.end()) + u"=some value\r\n";
    }
    return text;
}

void LoadTemplate(benchmark::State& state)
{
    const std::u16string text = TemplateWithKeys(state.range(0));
    CResultRecord record;
    record.SetExerciseKind(30);
    for (auto _ : state) {
        CPrintPreview_Diploma diploma(ReportContext(), record);
        benchmark::DoNotOptimize(diploma.LoadTemplate(text));
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size() * 2));
}
BENCHMARK(LoadTemplate)->Arg(1000)->Arg(20000)->Arg(200000)->Unit(benchmark::kMillisecond);

// One lookup of a key near the end of a long section, once the index is built.
void LookupInLongSection(benchmark::State& state)
{
    SectionText reader;
    reader.AttachText(TemplateWithKeys(state.range(0)));
    const std::u16string last = u"filler_" + [&] {
        const std::string n = std::to_string(state.range(0) - 1);
        return std::u16string(n.begin(), n.end());
    }();
    reader.Text(u"Detail", u"item_count", u"", 64); // builds the index
    for (auto _ : state)
        benchmark::DoNotOptimize(reader.Text(u"Detail", last, u"", 64));
}
BENCHMARK(LookupInLongSection)->Arg(1000)->Arg(200000);

} // namespace
} // namespace kf

BENCHMARK_MAIN();
