#include "reports/ui/statwidgets.h"

#include "skin/controlaspect.h"
#include "skin/ui/skinpixmaps.h"
#include "skin/ui/tavrosimplegrid.h"

#include <QFontMetrics>
#include <algorithm>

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
    // and the divider.
    for (int c = 0; c < data.ColumnCount(); ++c) {
        int need = fm.horizontalAdvance(ToQString(data.Columns()[c].title)) + 26;
        for (int r = 0; r < data.RowCount(); ++r)
            need = std::max(need, fm.horizontalAdvance(ToQString(data.CellText(r, c))) + 18);
        if (need > data.Columns()[c].width)
            data.SetColumnWidth(c, need);
    }
    grid.Refresh();
}

} // namespace kf
