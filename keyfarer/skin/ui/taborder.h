#pragma once

// The Tab order of a window as its layouts read: each layout's items in turn (a grid row by
// row, left to right), a widget's own layout (a group box, a page, the pages of a stack) where
// the widget stands. The program builds many controls before it knows where they go, and the
// order of making is what Qt's focus chain follows otherwise. Controls outside every layout
// keep their place in the chain.

class QWidget;

namespace kf {

void SetTabOrderByLayout(QWidget* window);

} // namespace kf
