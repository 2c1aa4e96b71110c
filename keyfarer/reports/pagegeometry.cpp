/*
 * Converts paper size and margins from hundredths of a millimetre to page units of 1/96 inch and
 * turns narrow portrait pages to landscape.
 */
#include "reports/pagegeometry.h"

#include <utility>

namespace kf {

int32_t UnitsFromHundredthsMm(int32_t value)
{
    const int64_t v = int64_t(value) * 96;
    // Rounds half away from zero, using 64 bits: A4's 21000 gives (2016000 + 1270) / 2540 = 794
    // units.
    return int32_t(v >= 0 ? (v + 1270) / 2540 : (v - 1270) / 2540);
}

int32_t HundredthsMmFromUnits(int32_t units)
{
    const int64_t v = int64_t(units) * 2540;
    return int32_t(v >= 0 ? (v + 48) / 96 : (v - 48) / 96);
}

PageGeometry PageGeometryFromMm(int32_t paperWidth, int32_t paperHeight, int32_t left,
                                int32_t top, int32_t right, int32_t bottom)
{
    PageGeometry p;
    p.width = UnitsFromHundredthsMm(paperWidth);
    p.height = UnitsFromHundredthsMm(paperHeight);
    p.left = UnitsFromHundredthsMm(left);
    p.top = UnitsFromHundredthsMm(top);
    p.right = UnitsFromHundredthsMm(right);
    p.bottom = UnitsFromHundredthsMm(bottom);
    return p;
}

PageGeometry DefaultPageGeometry()
{
    return PageGeometryFromMm(21000, 29700, 2500, 2500, 2500, 3500);
}

bool TurnToLandscapeWhenNarrow(PageGeometry& page, int32_t minWidth)
{
    // A minWidth of 0 or less, a wide enough page, or a page that is already landscape is left
    // alone.
    if (minWidth <= 0 || page.width >= minWidth || page.width > page.height)
        return false;
    std::swap(page.width, page.height);
    std::swap(page.left, page.top);
    std::swap(page.right, page.bottom);
    return true;
}

} // namespace kf
