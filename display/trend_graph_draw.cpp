/*
 * Draws what lies inside the plot, plus the cursor's read-out above it. Redraw fixes the order:
 * artifact bands go under the traces, and the cursor and reference lines come only after the
 * picture has been copied to the cache. Drawn earlier, they would be cached too, and moving them
 * would leave the old ones behind. Bands and cursor get their x from PointToX with the same span
 * and margins as the trace points, so they line up.
 */
#include "display/trend_graph.h"

#include "display/trace_drawing.h"
#include "plotting/trend_scale.h"

#include <algorithm>

namespace {

const wxColour kMarkGrey(128, 128, 128);
const wxColour kCursorGrey(192, 192, 192);

} // namespace

void CTrendGraph::DrawArtifactMarks()
{
    const int span = m_span[0];
    for (const auto& [start, length] : m_artifactMarks) {
        const int64_t end = static_cast<int64_t>(start) + length;
        // Bands wholly outside the window are skipped and the others clipped to it: with span 60,
        // start -10 and length 30 end at 20, so the band runs from index 0 to 20.
        if (end <= 0 || start >= span || length == 0)
            continue;
        m_dc.SetPen(wxPen(kMarkGrey, 1, wxPENSTYLE_SOLID));
        m_dc.SetBrush(wxBrush(kMarkGrey, wxBRUSHSTYLE_SOLID));
        const int x0 = PointToX(std::max(start, 0), span, m_left, m_right);
        const int x1 = PointToX(std::min<int64_t>(span, end), span, m_left, m_right);
        m_dc.DrawRectangle(x0, m_top, x1 - x0, m_bottom - m_top);
    }
}

void CTrendGraph::DrawTraces()
{
    // One pixel for every 200 rows of plot, but at least 2: 500 rows give 2, 700 give 3.
    const int width = std::max(2, (m_bottom - m_top) / 200);
    const wxPen invalid(kMarkGrey, width, wxPENSTYLE_SOLID);
    for (int t = 0; t < 2; ++t) {
        const wxPen valid(m_traceColour[t], width, wxPENSTYLE_SOLID);
        const int n = m_count[t] - m_first[t];
        // Points count from the window's first value, while the store may still hold older ones,
        // so only the values are shifted by m_first.
        DrawTraceSegments(
            m_dc, ColumnReducedSegments(m_points[t].data(), m_values[t].data() + m_first[t], n),
            valid, invalid);
    }
}

void CTrendGraph::DrawReferenceLines()
{
    // Matches no drawn row, since those start at m_top, which is above 0.
    int lastRow = -1;
    for (int t = 0; t < 2; ++t) {
        const int y = PointY(t, m_refLevel[t]);
        if (y < m_top || y > m_bottom)
            continue;
        wxColour colour = m_traceColour[t];
        if (y == lastRow) {
            // The pulse line covers the SpO2 line: show that both lie here.
            const wxColour& a = m_traceColour[0];
            const wxColour& b = m_traceColour[1];
            colour = wxColour((a.Red() + b.Red()) / 2, (a.Green() + b.Green()) / 2,
                              (a.Blue() + b.Blue()) / 2);
        }
        const wxColour savedText = m_dc.GetTextForeground();
        m_dc.SetPen(wxPen(colour, 1, wxPENSTYLE_DOT_DASH));
        m_dc.SetTextForeground(m_traceColour[t]);
        m_dc.DrawLine(m_left + 1, y, m_right, y);
        m_dc.DrawText(wxString::Format("%d", m_refLevel[t]), t == 0 ? m_left + 10 : m_right - 30,
                      y - 12);
        m_dc.SetTextForeground(savedText);
        m_dc.SetPen(wxNullPen);
        lastRow = y;
    }
}

void CTrendGraph::DrawCursor()
{
    const int x = PointToX(m_cursorIndex, m_span[0], m_left, m_right);
    m_dc.SetPen(wxPen(kCursorGrey, 1, wxPENSTYLE_SOLID));
    m_dc.DrawLine(x, m_top, x, m_bottom);
    m_dc.SetPen(wxNullPen);

    // The cursor index counts from the window's first point and the clock from sample 0, so the
    // window's start is added, in 64 bits to avoid overflow.
    const int clock =
        ClockSecond(static_cast<int64_t>(m_windowFirst) + m_cursorIndex, m_timeOffset);
    // HandleMouse stores these values without their sign, so an invalid sample reads as the level
    // held for it.
    const wxString texts[3] = {
        wxString::Format("SpO2: %2d", m_cursorValue[0]),
        wxString::Format("Pulse: %3d", m_cursorValue[1]),
        wxString::Format("time: %02d:%02d:%02d", clock / 3600, clock % 3600 / 60, clock % 60),
    };
    const wxColour colours[3] = {m_traceColour[0], m_traceColour[1], *wxBLACK};

    const wxColour savedText = m_dc.GetTextForeground();
    const int titleWidth = m_dc.GetTextExtent(m_axisTitle[0]).x;
    const wxFont savedFont = m_dc.GetFont();
    m_dc.SetFont(m_readoutFont);
    // Each text follows the one before it, but none runs past the plot's right edge.
    int nextX = titleWidth + 30;
    for (int i = 0; i < 3; ++i) {
        const int width = m_dc.GetTextExtent(texts[i]).x;
        const int textX = std::min(nextX, m_right - width - 10);
        m_dc.SetTextForeground(colours[i]);
        m_dc.DrawText(texts[i], textX, 5);
        nextX = textX + width + 10;
    }
    m_dc.SetFont(savedFont);
    m_dc.SetTextForeground(savedText);
}
