/*
 * Formats grid cells as text and holds a simple grid's columns and rows. Every row is kept at
 * exactly the column count, so Cell only needs its range test before indexing.
 */
#include "skin/simplegriddata.h"

#include "platform/localeform.h"

#include <algorithm>
#include <cstdio>

namespace kf {
namespace {

// Widens the string byte by byte, which is enough for the digits, signs and points that snprintf
// writes here.
std::u16string Ascii(const char* s)
{
    std::u16string out;
    for (; *s; ++s)
        out += char16_t(static_cast<unsigned char>(*s));
    return out;
}

} // namespace

std::u16string FormatGridCell(const GridCell& cell)
{
    char buffer[64];
    switch (cell.kind) {
    case GridCell::Kind::Text:
        return cell.text;
    case GridCell::Kind::Integer:
        std::snprintf(buffer, sizeof buffer, "%lld", static_cast<long long>(cell.integer));
        return Ascii(buffer);
    case GridCell::Kind::Decimal: {
        // Decimals are held to 0..6. The C library may write either point, so both become the
        // user's separator: 3.14159 with 2 decimals gives "3.14", then "3,14" where the separator
        // is a comma.
        std::snprintf(buffer, sizeof buffer, "%.*f", std::clamp(cell.decimals, 0, 6), cell.decimal);
        std::u16string text = Ascii(buffer);
        for (char16_t& c : text)
            if (c == u'.' || c == u',')
                c = DecimalSeparator();
        return text;
    }
    case GridCell::Kind::DateTime: {
        const GridDateTime& d = cell.dateTime;
        return LocaleDateTimeText(d.year, d.month, d.day, d.hour, d.minute);
    }
    default:
        return {};
    }
}

void CSimpleGridData::SetColumns(std::vector<GridColumn> columns)
{
    // Existing rows are padded with empty cells or cut to the new column count.
    m_columns = std::move(columns);
    for (auto& row : m_rows)
        row.resize(m_columns.size());
}

void CSimpleGridData::SetColumnWidth(int column, int width)
{
    if (column >= 0 && column < ColumnCount())
        m_columns[size_t(column)].width = std::max(8, width);
}

void CSimpleGridData::AddRow(std::vector<GridCell> cells)
{
    cells.resize(m_columns.size());
    m_rows.push_back(std::move(cells));
}

const GridCell& CSimpleGridData::Cell(int row, int column) const
{
    // An out-of-range request returns this static empty cell, so the caller always gets a
    // reference that stays valid.
    static const GridCell empty;
    if (row < 0 || row >= RowCount() || column < 0 || column >= ColumnCount())
        return empty;
    return m_rows[size_t(row)][size_t(column)];
}

} // namespace kf
