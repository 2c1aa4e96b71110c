#include "reports/ui/statwidgets.h"

#include "skin/controlaspect.h"
#include "skin/ui/skinpixmaps.h"
#include "skin/ui/tavrosimplegrid.h"

#include <QFontMetrics>
#include <algorithm>
#include <string>
#include <vector>

#include <QPalette>

namespace kf {

QLabel* MakeStatLabel(const CControlAspect* look, const QString& text, QWidget* parent, bool bold)
{
    auto* label = new QLabel(text, parent);
    if (!look)
        return label;
    label->setFont(LookQFont(*look, bold ? LookFont::DialogBold : LookFont::Dialog));
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, LookQColor(*look, LookColor::DialogText));
    label->setPalette(pal);
    return label;
}

void FitGridColumns(CTavroSimpleGrid& grid)
{
    CSimpleGridData& data = grid.Data();
    const QFontMetrics fm(grid.font());
    // The cells keep 8 pixels free on each side; titles get a little more for the bold face
    // and the divider. A column's cells share their format, so the few longest texts decide
    // its width; measuring every cell of a thousand rows would be slower than the list.
    constexpr size_t kMeasured = 4;
    for (int c = 0; c < data.ColumnCount(); ++c) {
        int need = fm.horizontalAdvance(ToQString(data.Columns()[c].title)) + 26;
        std::vector<std::u16string> longest;
        for (int r = 0; r < data.RowCount(); ++r) {
            std::u16string text = data.CellText(r, c);
            if (longest.size() == kMeasured && text.size() <= longest.back().size())
                continue;
            if (longest.size() == kMeasured)
                longest.pop_back();
            const auto at = std::find_if(longest.begin(), longest.end(), [&](const auto& t) {
                return t.size() < text.size();
            });
            longest.insert(at, std::move(text));
        }
        for (const std::u16string& text : longest)
            need = std::max(need, fm.horizontalAdvance(ToQString(text)) + 18);
        if (need > data.Columns()[c].width)
            data.SetColumnWidth(c, need);
    }
    grid.Refresh();
}

} // namespace kf
