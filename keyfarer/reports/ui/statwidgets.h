#pragma once

// Small helpers the statistics pages share: labels in the look's dialog font and colour.

#include <QLabel>
#include <QString>

namespace kf {

class CControlAspect;

// A label of a page; bold for headings and values.
QLabel* MakeStatLabel(const CControlAspect* look, const QString& text, QWidget* parent,
                      bool bold = false);

class CTavroSimpleGrid;

// Widens the grid's columns where a title or a cell would be cut short in the look's font
// (the widths given are the least each column gets), then refreshes the grid.
void FitGridColumns(CTavroSimpleGrid& grid);

} // namespace kf
