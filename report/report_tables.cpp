/*
 * Draws the report's tables of figures and its criteria text from strings that m_figures already
 * holds. Columns lie on multiples of K, an eighth of the body width, and rows are stepped by the
 * height that DrawLabelValue returns for a heading. The drawing methods return a size in the same
 * units, so a caller can place what comes next. The two narrow tables differ only in headings,
 * rows and heading offset, and share DrawFigureColumnTable.
 */
#include "report/report_painter.h"

#include <wx/dc.h>

namespace {

wxString Text(const std::string& utf8)
{
    return wxString::FromUTF8(utf8);
}

} // namespace

wxSize ReportPainter::DrawEventTable(wxDC& dc, const wxPoint& at)
{
    const int32_t K = m_layout.bodyWidth / 8;
    const int32_t x = at.x;
    DrawLabelValue(dc, kEventDataHeading, "", at);
    DrawLabelValue(dc, kSpO2ColumnHeading, "", wxPoint(x + 2 * K, at.y));
    const int32_t R = DrawLabelValue(dc, kPulseColumnHeading, "", wxPoint(x + 3 * K, at.y)).y;

    int32_t y = at.y;
    // Moves y down before drawing each row, so y stays on the last row drawn and the three groups
    // and their headings run on from one another.
    auto rows = [&](const std::vector<FigureRow>& figures) {
        for (const FigureRow& row : figures) {
            y += R;
            DrawLabelValue(dc, "", Text(row.label), wxPoint(x, y));
            for (size_t column = 0; column < row.values.size(); ++column)
                DrawCell(dc, Text(row.values[column]),
                         wxPoint(x + (2 + static_cast<int32_t>(column)) * K, y), m_valueFont, 5);
        }
    };
    rows(m_figures.eventTable);
    y += R;
    DrawLabelValue(dc, kSpO2DataHeading, "", wxPoint(x, y));
    rows(m_figures.spo2Data);
    y += R;
    DrawLabelValue(dc, kPulseDataHeading, "", wxPoint(x, y));
    rows(m_figures.pulseData);
    // y is the top of the last row, so one more R takes in that row's own height.
    return wxSize(4 * K, y + R - at.y);
}

wxSize ReportPainter::DrawFigureColumnTable(wxDC& dc, const wxPoint& at, const char* heading,
                                            const char* valueHeading, int32_t valueX,
                                            const std::vector<FigureRow>& rows)
{
    const int32_t K = m_layout.bodyWidth / 8;
    DrawLabelValue(dc, heading, "", at);
    const int32_t R = DrawLabelValue(dc, valueHeading, "", wxPoint(at.x + valueX, at.y)).y;
    int32_t y = at.y;
    for (const FigureRow& row : rows) {
        y += R;
        DrawCell(dc, Text(row.label), wxPoint(at.x, y), m_valueFont, 5);
        // A row without values gets a blank cell, because values[0] must not be read from an empty
        // vector.
        DrawCell(dc, Text(row.values.empty() ? std::string() : row.values[0]), wxPoint(at.x + K, y),
                 m_valueFont, 5);
    }
    // The height is a fixed 15 row steps, the heading and 14 rows, whatever the length of rows.
    return wxSize(2 * K, 15 * R);
}

wxSize ReportPainter::DrawEventDistributionTable(wxDC& dc, const wxPoint& at)
{
    const int32_t K = m_layout.bodyWidth / 8;
    return DrawFigureColumnTable(dc, at, kSpO2LevelHeading, kEventsHeading, K + K / 8,
                                 m_figures.eventDistribution);
}

wxSize ReportPainter::DrawTimeBelowTable(wxDC& dc, const wxPoint& at)
{
    const int32_t K = m_layout.bodyWidth / 8;
    return DrawFigureColumnTable(dc, at, kBelowHeading, kTimeHeading, K, m_figures.timeBelow);
}

wxSize ReportPainter::DrawCriteriaText(wxDC& dc, const wxPoint& at)
{
    int32_t y = at.y + DrawLabelValue(dc, kCriteriaHeading, "", at).y;
    // Each line moves y by the height of its own cell, so lines of different heights do not
    // overlap.
    for (const std::string& line : m_figures.criteriaText)
        y += DrawCell(dc, Text(line), wxPoint(at.x, y), m_textFont, 0).y;
    return wxSize(m_layout.bodyWidth, y - at.y);
}
