/*
 * Walks a window's layouts depth first, collecting each widget that accepts Tab focus, then chains
 * those widgets with setTabOrder in the order found. Collect, CollectItem and CollectWidget
 * recurse into one another. A layout yields its items, an item its widget or nested layout, and a
 * widget first itself and then the content of its own layout.
 */
#include "skin/ui/taborder.h"

#include <QGridLayout>
#include <QLayout>
#include <QWidget>

#include <algorithm>
#include <tuple>
#include <vector>

namespace kf {
namespace {

void Collect(QLayout* layout, std::vector<QWidget*>& out);

void CollectWidget(QWidget* w, std::vector<QWidget*>& out)
{
    // A widget comes before its children, so a focusable group comes before its controls. Widgets
    // without Tab focus are still searched for focusable children.
    if (w->focusPolicy() & Qt::TabFocus)
        out.push_back(w);
    if (w->layout())
        Collect(w->layout(), out);
}

void CollectItem(QLayoutItem* item, std::vector<QWidget*>& out)
{
    if (QWidget* w = item->widget())
        CollectWidget(w, out);
    else if (QLayout* inner = item->layout())
        Collect(inner, out);
}

void Collect(QLayout* layout, std::vector<QWidget*>& out)
{
    // Grid items are ordered by their top-left cell, so (0, 2) comes before (1, 0). The stable
    // sort keeps the insertion order of items that start in the same cell.
    if (auto* grid = qobject_cast<QGridLayout*>(layout)) {
        std::vector<std::tuple<int, int, QLayoutItem*>> cells;
        for (int i = 0; i < grid->count(); ++i) {
            int row = 0, column = 0, rows = 0, columns = 0;
            grid->getItemPosition(i, &row, &column, &rows, &columns);
            cells.emplace_back(row, column, grid->itemAt(i));
        }
        std::stable_sort(cells.begin(), cells.end(), [](const auto& a, const auto& b) {
            return std::tie(std::get<0>(a), std::get<1>(a)) < std::tie(std::get<0>(b), std::get<1>(b));
        });
        for (const auto& cell : cells)
            CollectItem(std::get<2>(cell), out);
        return;
    }
    for (int i = 0; i < layout->count(); ++i)
        CollectItem(layout->itemAt(i), out);
}

} // namespace

void SetTabOrderByLayout(QWidget* window)
{
    if (!window || !window->layout())
        return;
    std::vector<QWidget*> order;
    Collect(window->layout(), order);
    // Each widget is chained after the one before it; with fewer than two widgets, nothing
    // changes.
    for (size_t i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

} // namespace kf
