#pragma once

#include "library/recording_summary.h"

#include <cstddef>
#include <string>
#include <vector>

// The columns of the library's table, left to right.
enum LibraryColumn
{
    kColumnPatient,
    kColumnDate,
    kColumnStart,
    kColumnDuration,
    kColumnIndex,
    kColumnOdi4,
    kColumnT90,
    kColumnNadir,
    kLibraryColumns,
};

const char* LibraryColumnTitle(int column);
// The text of one cell: a figure that cannot be given is "----", a date or start
// that is not known is empty.
std::string LibraryCellText(const RecordingSummary& row, int column);

// The recordings of the library as the window shows them: filtered by what the
// user typed and sorted by a column. It holds the rows; filtering and sorting only
// reorder indices, so that ten thousand rows follow each key press at once.
class CLibraryTable
{
public:
    // Shown in the order given (the library's: newest first) until sorted.
    void SetRows(std::vector<RecordingSummary> rows);
    // A row is shown when its patient name, date or file name holds `text`, in any
    // case; all rows when it is empty.
    void SetFilter(const std::string& text);
    // Equal rows keep the library's order; a figure that cannot be given sorts last
    // either way.
    void SortBy(int column, bool ascending);
    int SortColumn() const { return m_sortColumn; }
    bool SortAscending() const { return m_ascending; }

    size_t ShownCount() const { return m_shown.size(); }
    size_t RowCount() const { return m_rows.size(); }
    const RecordingSummary& Shown(size_t index) const { return m_rows[m_shown[index]]; }
    std::string CellText(size_t index, int column) const
    {
        return LibraryCellText(Shown(index), column);
    }

private:
    void Refresh();

    std::vector<RecordingSummary> m_rows;
    std::vector<std::wstring> m_haystacks; // per row, folded: patient, date, file name
    std::vector<size_t> m_shown;
    std::wstring m_filter;
    int m_sortColumn = -1;
    bool m_ascending = true;
};

// One night of the chart of a patient's nights.
struct NightPoint
{
    std::string date; // "YYYY-MM-DD"
    std::optional<double> odi4;
    std::optional<double> t90Percent;
};

// The nights to chart for a selection: when every selected row is of one patient
// (names equal in any case) and dated, its nights in date order; otherwise none.
std::vector<NightPoint> PatientNights(const std::vector<RecordingSummary>& selected);

// Where a value lands on a chart axis of `pixels` from `top` downwards, the axis
// running from 0 at the bottom to `maximum` at the top.
int ChartY(double value, double maximum, int top, int pixels);
// The x of night `index` of `count`, spread over `pixels` from `left`, each in the
// middle of its share.
int ChartX(size_t index, size_t count, int left, int pixels);
