#pragma once

#include "core/optiongrid.h"

#include <QObject>
#include <QRect>

class QComboBox;
class QLineEdit;
class QTreeWidget;

namespace pw {

/// The main window's option grid "LV2" with its two editors: a click on a row opens the text
/// box "txtValue" or the choice "cmbYesNo" over the row's value cell, and every change is
/// written into the grid and checked there (`OptionGrid`). The widgets are children of the
/// window, so that the editors can lie over the grid.
class OptionGridView : public QObject
{
public:
    /// Builds the grid at `area` of `window` with its four rows at their defaults.
    OptionGridView(QWidget* window, const QRect& area);

    const OptionGrid& Grid() const { return m_grid; }
    /// Opens the editor of `row` over its value cell.
    void OpenEditor(int row);
    /// Hides both editors; the values already written stay.
    void HideEditors();

private:
    void ValueTextChanged(const QString& text);
    void ValueChosen(int index);
    void RefreshGridRow(int row);

    QWidget* m_window;
    OptionGrid m_grid;
    QTreeWidget* m_LV2 = nullptr;
    QLineEdit* m_txtValue = nullptr;
    QComboBox* m_cmbYesNo = nullptr;
    int m_editRow = -1;
};

} // namespace pw
