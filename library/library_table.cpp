/*
 * Turns recording summaries into cell texts, a filtered and sorted list of rows, and the points of
 * a patient's chart. Setting the rows builds one folded search text per row; setting a filter or a
 * sort column only stores the choice. All three end in Refresh, which rebuilds the shown indices
 * from the rows, so a search text must stay at the same index as its row. The chart functions at
 * the end use no table state and work only on what they are passed.
 */
#include "library/library_table.h"
#include "library/library_database.h"

#include <algorithm>
#include <cstdio>

namespace {

std::string Figure(const std::optional<double>& value)
{
    if (!value)
        return "----";
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", *value);
    return text;
}

std::string FileName(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A number to sort by; none for a figure that cannot be given.
std::optional<double> SortValue(const RecordingSummary& r, int column)
{
    switch (column) {
    case kColumnDuration:
        return r.samples;
    case kColumnIndex:
        return r.desatIndex;
    case kColumnOdi4:
        return r.standard.odi4;
    case kColumnT90:
        return r.standard.t90Percent;
    case kColumnNadir:
        if (r.standard.nadir)
            return *r.standard.nadir;
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

} // namespace

const char* LibraryColumnTitle(int column)
{
    static const char* const titles[kLibraryColumns] = {"Patient",  "Date",         "Start",
                                                        "Duration", "Index (1/hr)", "ODI4 (1/hr)",
                                                        "T90 (%)",  "Nadir (%)"};
    // A column outside the enum gives an empty title instead of reading past the array.
    return column >= 0 && column < kLibraryColumns ? titles[column] : "";
}

std::string LibraryCellText(const RecordingSummary& r, int column)
{
    switch (column) {
    case kColumnPatient:
        return r.patientName;
    case kColumnDate:
        return r.startKey.substr(0, 10);
    case kColumnStart:
        // The time follows the ten characters of the date and one space, so "2024-03-05 22:14:09"
        // gives "22:14:09". The size check matters because substr throws when its position lies
        // past the end of an empty key.
        return r.startKey.size() > 11 ? r.startKey.substr(11) : std::string();
    case kColumnDuration: {
        char text[32];
        // Each sample counts as one second: 27125 samples give 7 hours, 452 % 60 = 32 minutes and
        // 5 seconds, "7:32:05".
        std::snprintf(text, sizeof text, "%d:%02d:%02d", r.samples / 3600, r.samples / 60 % 60,
                      r.samples % 60);
        return text;
    }
    case kColumnIndex:
        return Figure(r.desatIndex);
    case kColumnOdi4:
        return Figure(r.standard.odi4);
    case kColumnT90:
        return Figure(r.standard.t90Percent);
    case kColumnNadir:
        return r.standard.nadir ? std::to_string(*r.standard.nadir) : "----";
    default:
        return std::string();
    }
}

void CLibraryTable::SetRows(std::vector<RecordingSummary> rows)
{
    m_rows = std::move(rows);
    m_haystacks.clear();
    m_haystacks.reserve(m_rows.size());
    // The line breaks between the parts keep a typed text from matching across the end of a name
    // and the start of a date.
    for (const RecordingSummary& r : m_rows)
        m_haystacks.push_back(
            FoldedCase(r.patientName + "\n" + r.startKey.substr(0, 10) + "\n" + FileName(r.path)));
    Refresh();
}

void CLibraryTable::SetFilter(const std::string& text)
{
    m_filter = FoldedCase(text);
    Refresh();
}

void CLibraryTable::SortBy(int column, bool ascending)
{
    m_sortColumn = column;
    m_ascending = ascending;
    Refresh();
}

void CLibraryTable::Refresh()
{
    // Starting again from the row order, not from the last sort, is what lets equal rows fall back
    // to the library's order.
    m_shown.clear();
    for (size_t i = 0; i < m_rows.size(); ++i)
        if (m_filter.empty() || m_haystacks[i].find(m_filter) != std::wstring::npos)
            m_shown.push_back(i);
    if (m_sortColumn < 0)
        return;
    const int column = m_sortColumn;
    const bool ascending = m_ascending;
    auto before = [&](size_t a, size_t b) {
        const RecordingSummary& x = m_rows[a];
        const RecordingSummary& y = m_rows[b];
        if (column == kColumnPatient || column == kColumnDate || column == kColumnStart) {
            // The date column compares the whole key, so two recordings of one date are still
            // ordered by time. The start column compares the time of day alone.
            const std::string& p = column == kColumnPatient ? x.patientName : x.startKey;
            const std::string& q = column == kColumnPatient ? y.patientName : y.startKey;
            const std::string s = column == kColumnStart ? LibraryCellText(x, column) : p;
            const std::string t = column == kColumnStart ? LibraryCellText(y, column) : q;
            // An empty text goes last whatever the direction, so this is settled before ascending
            // is looked at.
            if (s.empty() != t.empty())
                return t.empty();
            return ascending ? s < t : t < s;
        }
        const std::optional<double> s = SortValue(x, column);
        const std::optional<double> t = SortValue(y, column);
        // When both figures are missing this is false both ways, which makes the rows equal to the
        // sort.
        if (!s || !t)
            return s.has_value() && !t.has_value();
        // Descending swaps the operands; negating the comparison would put equal rows each before
        // the other, which stable_sort does not allow.
        return ascending ? *s < *t : *t < *s;
    };
    std::stable_sort(m_shown.begin(), m_shown.end(), before);
}

std::vector<NightPoint> PatientNights(const std::vector<RecordingSummary>& selected)
{
    std::vector<NightPoint> nights;
    if (selected.empty())
        return nights;
    const std::wstring patient = FoldedCase(selected.front().patientName);
    std::vector<const RecordingSummary*> rows;
    for (const RecordingSummary& r : selected) {
        // One row of another patient or without a date empties the whole result, not just its own
        // point.
        if (FoldedCase(r.patientName) != patient || r.startKey.empty())
            return {};
        rows.push_back(&r);
    }
    std::stable_sort(rows.begin(), rows.end(),
                     [](const RecordingSummary* a, const RecordingSummary* b) {
                         // The keys are zero-padded with the year first, so text order is time
                         // order.
                         return a->startKey < b->startKey;
                     });
    for (const RecordingSummary* r : rows)
        nights.push_back({r->startKey.substr(0, 10), r->standard.odi4, r->standard.t90Percent});
    return nights;
}

int ChartY(double value, double maximum, int top, int pixels)
{
    if (maximum <= 0)
        return top + pixels;
    const double share = std::clamp(value / maximum, 0.0, 1.0);
    // The half rounds to the nearest pixel: value 5 of maximum 20 with top 10 and 100 pixels gives
    // 110 - 25 = 85. Values beyond the axis were clamped to its ends.
    return top + pixels - static_cast<int>(share * pixels + 0.5);
}

int ChartX(size_t index, size_t count, int left, int pixels)
{
    if (count == 0)
        return left;
    // With 4 nights over 200 pixels from 10, the first lands at 10 + 200 / 8 = 35 and the last at
    // 10 + 1400 / 8 = 185.
    return left + static_cast<int>((2 * index + 1) * static_cast<double>(pixels) / (2 * count));
}
