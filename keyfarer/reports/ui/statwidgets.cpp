#include "reports/ui/statwidgets.h"

#include "skin/controlaspect.h"
#include "skin/ui/skinpixmaps.h"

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

} // namespace kf
