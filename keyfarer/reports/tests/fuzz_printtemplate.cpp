// Arbitrary UTF-16 bytes as a print template, laid out and rendered as a list report and as
// the trend-line report, so the reader, the markup, the pagination and the placeholder
// filling meet every input.
#include "content/sectiontext.h"
#include "reports/pagecanvas.h"
#include "reports/printpreview_history.h"
#include "reports/printpreview_trendline.h"

#include <cstddef>
#include <cstdint>

namespace {

class NullCanvas : public kf::PageCanvas
{
public:
    void DrawText(const kf::ReportFont&, int32_t, int32_t, int32_t, int, std::u16string_view) override {}
    void DrawRule(int32_t, int32_t, int32_t, int32_t) override {}
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    kf::SectionText reader;
    reader.Attach(kf::ByteSpan(data, size));
    const std::u16string& text = reader.Text();

    std::vector<kf::CHistoryItem> items(25);
    items[3].SetContentName(u"%PAGE_NUM%");
    kf::CPrintPreview_History history(kf::ReportContext(), std::move(items), u"t");
    NullCanvas canvas;
    if (history.LoadTemplate(text)) {
        for (int32_t page = 0; page < history.PageCount() && page < 4; ++page) {
            history.GoToPage(page);
            history.RenderPage(canvas);
        }
        // A tiny paper exercises the too-small rule and the shrinking margins.
        history.SetPage(kf::PageGeometry{50, 40, 10, 10, 10, 10});
        history.RenderPage(canvas);
    }
    kf::CPrintPreview_TrendLine trend(kf::ReportContext(), 99);
    if (trend.LoadTemplate(text))
        trend.RenderPage(canvas);
    return 0;
}
