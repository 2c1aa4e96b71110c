#pragma once

// CStatTypePage: a statistics page that shows one data type at a time (the history and the
// rank page). Its column holds a head row that begins with a label and the list of data types,
// and the grid below; the page loads the selected type the first time it is shown and again
// whenever a type is chosen. Figures are rated by the user's error factor and speed unit.

#include "reports/ui/statisticsenvironment.h"
#include "skin/simplegriddata.h"
#include "skin/ui/tavropropertypage.h"

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

class QHBoxLayout;
class QVBoxLayout;

namespace kf {

class CKFCombox;
class CTavroSimpleGrid;

class CStatTypePage : public CTavroPropertyPage
{
    Q_OBJECT
public:
    // Loads the selected data type (the first when none is) the first time it is shown.
    void OnSetActive() override;

    // Chooses a data type as the list does and loads it.
    void SelectDataType(uint8_t dataType);
    uint8_t DataType() const;
    QString DataTypeName() const;

    CKFCombox* DataTypeList() const { return m_types; }
    CTavroSimpleGrid* Grid() const { return m_grid; }

    // An entry of a list on the page: its text key and its code.
    struct ListItem
    {
        const char16_t* key;
        int code;
    };

protected:
    CStatTypePage(const StatisticsEnvironment& env, std::u16string_view titleKey, QWidget* parent);

    // A list of the page's head: the items' texts, their codes as the items' data.
    CKFCombox* MakeList(std::span<const ListItem> items, int minimumWidth);
    // The head row with the label and the list of data types; the page adds its own parts.
    QHBoxLayout* AddHead(std::u16string_view labelKey, std::span<const ListItem> types,
                         int minimumWidth);
    // The grid with these columns, below the head.
    void AddGrid(std::vector<GridColumn> columns);

    // The user's rating options: the error factor (5 without options) and the speed unit.
    int32_t ErrorFactor() const;
    bool WordsPerMinute() const;

    // Loads the selected type's figures into the grid.
    virtual void Load() = 0;

    const StatisticsEnvironment& m_env;

private:
    QVBoxLayout* m_page = nullptr;
    bool m_loaded = false;
    CKFCombox* m_types = nullptr;
    CTavroSimpleGrid* m_grid = nullptr;
};

} // namespace kf
