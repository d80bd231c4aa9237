#include "analysis/standard_indices.h"
#include "data/session_data.h"
#include "report/report_painter.h"
#include "plotting/standard_figures.h"

#include <wx/dc.h>

namespace {

wxString Text(const std::string& utf8)
{
    return wxString::FromUTF8(utf8);
}

} // namespace

// The standard indices in a table, each numbered for its rule below, beside the
// report figure of a like name; then what sets the two apart, and the graphic
// summary with a strip of the 3% drops.
void ReportPainter::DrawStandardIndicesBody(wxDC& dc)
{
    const CSessionData& s = *m_source.session;
    const std::vector<StandardFigure> figures =
        ComputeStandardFigures(s, *m_source.header, m_source.criteria);
    const int32_t W = m_layout.bodyWidth;
    const int32_t K = W / 8;
    const int32_t x = m_layout.bodyX;
    int32_t y = m_layout.bodyY;

    DrawLabelValue(dc, kStandardIndicesHeading, "", wxPoint(x, y));
    DrawLabelValue(dc, "Report's figure", "", wxPoint(x + 7 * K / 2, y));
    const int32_t R = DrawLabelValue(dc, "", "", wxPoint(x, y)).y;
    for (size_t i = 0; i < figures.size(); ++i) {
        const StandardFigure& f = figures[i];
        y += R;
        DrawCell(dc, wxString::Format("%d", static_cast<int>(i + 1)), wxPoint(x, y), m_valueFont,
                 2);
        DrawLabelValue(dc, "", Text(f.label), wxPoint(x + K / 4, y));
        DrawCell(dc, Text(f.value), wxPoint(x + 5 * K / 2, y), m_valueFont, 5);
        DrawLabelValue(dc, "", Text(f.lookalike), wxPoint(x + 7 * K / 2, y));
        DrawCell(dc, Text(f.lookalikeValue), wxPoint(x + 11 * K / 2, y), m_valueFont, 8);
    }
    y += R + m_layout.gap;
    DrawRule(dc, wxPoint(x, y), W, true);
    y += m_layout.rule + m_layout.gap;

    // The rules, by number; the baseline that the drops share.
    for (size_t i = 0; i < figures.size(); ++i)
        y += DrawCell(dc, wxString::Format("%2d ", static_cast<int>(i + 1)) + Text(figures[i].rule),
                      wxPoint(x, y), m_textFont, 0)
                 .y;
    y += DrawCell(dc, kBaselineRule, wxPoint(x, y), m_textFont, 0).y + m_layout.textPoints;

    y += DrawLabelValue(dc, "How the report's figures differ", "", wxPoint(x, y)).y;
    for (const StandardFigure& f : figures)
        if (!f.difference.empty())
            y += DrawCell(dc, Text(f.difference), wxPoint(x, y), m_textFont, 0).y;
    y += m_layout.textPoints;

    std::map<int, int> drops;
    for (const BaselineDrop& d : ComputeStandardIndices(s.Analysis().m_spo2Series).drops3)
        drops.emplace_hint(drops.end(), d.first, d.length);
    DrawGraphicSummary(dc, wxPoint(x, y), &drops);
}
