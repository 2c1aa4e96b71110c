#pragma once

// Small helpers the statistics pages share: labels in the look's dialog font and colour.

#include <QLabel>
#include <QString>

namespace kf {

class CControlAspect;

// A label of a page; bold for headings and values.
QLabel* MakeStatLabel(const CControlAspect* look, const QString& text, QWidget* parent,
                      bool bold = false);

} // namespace kf
