#pragma once

// The page of a printed report in page units of 1/96 inch: paper size and margins. Page setup
// dialogs and printers speak hundredths of a millimetre; without a printer the paper is A4
// (21000 × 29700) with margins of 25 mm left, top and right and 35 mm at the bottom.

#include <cstdint>

namespace kf {

struct PageGeometry
{
    int32_t width = 0;
    int32_t height = 0;
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;

    int32_t TextWidth() const { return width - left - right; }
    bool operator==(const PageGeometry&) const = default;
};

// Hundredths of a millimetre to page units, rounded (2540 hundredths make an inch).
int32_t UnitsFromHundredthsMm(int32_t value);
// Page units to hundredths of a millimetre, rounded.
int32_t HundredthsMmFromUnits(int32_t units);

// Paper and margins given in hundredths of a millimetre.
PageGeometry PageGeometryFromMm(int32_t paperWidth, int32_t paperHeight, int32_t left,
                                int32_t top, int32_t right, int32_t bottom);

// A4 portrait with the default margins.
PageGeometry DefaultPageGeometry();

// When the page is narrower than minWidth in portrait, turns it to landscape: width and
// height change places, and so do the side and the top and bottom margins (left becomes top,
// top left, right bottom, bottom right). Returns whether it turned the page.
bool TurnToLandscapeWhenNarrow(PageGeometry& page, int32_t minWidth);

} // namespace kf
