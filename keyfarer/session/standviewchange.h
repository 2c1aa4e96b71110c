#pragma once

// Where a keystroke changes the standard view: the characters whose state it changed, as the
// view draws them now, so that the view redraws that part of a line instead of the whole line.

#include "session/standviewlayout.h"

#include <cstdint>

namespace kf {

// The part of a line (index on the page) that shows characters first to last (inclusive,
// offsets into the text): their cells, and each item drawn for one of them alone (a wrong
// character of the typed row, a box or an Enter mark, which may be wider than the cell),
// widened by margin on both sides for ink beyond the cells and as tall as the line's band.
// Empty when none of them stands on that line.
StandRect ChangedArea(const CStandViewLayout& layout, uint32_t page, int line, uint32_t first,
                      uint32_t last, int margin);

} // namespace kf
