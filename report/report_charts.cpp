/*
 * Draws three pieces of a report page into rectangles the caller gives: a curve of samples with
 * its grid and markings, a strip of event bars, and a time axis. Positions come from helpers such
 * as ChartLevelYs, ChartTrace, EventStripBars and ReportTimeTicks; the code here clips, merges and
 * paints them. Pens, fonts and m_layout must already be set by PrepareReportPage. What is drawn
 * later covers what came before, so the order of steps decides what stays visible.
 */
#include "plotting/chart_arithmetic.h"
#include "report/report_painter.h"

#include <algorithm>
#include <vector>

#include <wx/dc.h>

void ReportPainter::DrawChart(wxDC& dc, const wxRect& rect, const std::vector<int32_t>& values,
                              int32_t max, int32_t min, int32_t step, const wxPen& pen,
                              int32_t level, bool greyInvalid, const wxPen* gridPen,
                              int32_t threshold, const std::map<int32_t, int32_t>* bands,
                              int64_t span)
{
    // The full width stands for n samples. With 100 values and a span of 400 the curve fills the
    // first quarter; a span of 0 lets the values fill it all.
    const int64_t n = std::max(span, static_cast<int64_t>(values.size()));
    if (n == 0 || max <= min)
        return;
    const int32_t x = rect.x;
    const int32_t y = rect.y;
    const int32_t w = rect.width;
    const int32_t h = rect.height;
    const int32_t bottom = y + h - 1;

    dc.SetPen(m_framePen);
    dc.DrawLine(x, y, x, bottom);
    dc.DrawLine(x, bottom, x + w - 1, bottom);

    // One y for each whole level, indexed by level minus min: with min 50, level 88 is ys[38]. The
    // line at max needs the entry at max - min.
    const std::vector<int32_t> ys = ChartLevelYs(bottom, h, max, min);
    dc.SetFont(m_valueFont);
    const wxSize digits = dc.GetTextExtent("1234");

    if (bands) {
        dc.SetPen(*wxGREY_PEN);
        dc.SetBrush(*wxGREY_BRUSH);
        for (const auto& [first, length] : *bands) {
            const int64_t from = std::max<int64_t>(first, 0);
            // The sum is taken in 64 bits so that it cannot overflow, then cut to the samples
            // shown: first -5 with length 20 shades samples 0 to 15.
            const int64_t to = std::min<int64_t>(static_cast<int64_t>(first) + length, n);
            if (length == 0 || to <= 0 || first >= n || to <= from)
                continue;
            const int32_t left = ChartSampleX(x, from, w, n);
            dc.DrawRectangle(left, y, std::max(ChartSampleX(x, to, w, n) - left, 1), h);
        }
    }

    // A unit of 150 gives dashes of 10, one in every 30. The floor of 1 keeps the dash loop below
    // advancing on a tiny page.
    const int32_t dash = std::max(m_layout.unit / 15, 1);
    auto gridLine = [&](int32_t v) {
        const int32_t at = ys[v - min];
        // The cell is padded to three characters but placed by the width of four, which leaves a
        // character's gap between a label and the frame.
        DrawCell(dc, wxString::Format("%d", v), wxPoint(x - digits.x, at - digits.y / 2),
                 m_valueFont, 3);
        if (gridPen) {
            dc.SetPen(*gridPen);
            dc.DrawLine(x, at, x + w - 1, at);
            return;
        }
        dc.SetPen(m_framePen);
        for (int32_t from = x; from < x + w - 1; from += 3 * dash)
            dc.DrawLine(from, at, std::min(from + dash, x + w - 1), at);
    };
    if (step > 0) {
        // The loop stops short of max, which gets its own line afterwards even when the steps miss
        // it: 50 to 100 by 20 gives 50, 70, 90 and then 100. The 64-bit counter cannot overflow on
        // the last addition.
        for (int64_t v = min; v < max; v += step)
            gridLine(static_cast<int32_t>(v));
    }
    gridLine(max);

    // A level outside the range gets no line, and the test also keeps the index into ys valid.
    if (min <= level && level < max) {
        wxPen red(m_levelPen);
        red.SetColour(*wxRED);
        dc.SetPen(red);
        dc.DrawLine(x, ys[level - min], x + w - 1, ys[level - min]);
    }

    wxPen grey(pen);
    grey.SetColour(wxColour(128, 128, 128));
    const ChartGeometry chart{x, y, w, h, max, min};
    // Strokes that continue one another in one colour go out as one polyline: a
    // page of a few thousand lines is then a few paths, not thousands.
    std::vector<wxPoint> line;
    bool lineGrey = false;
    auto flush = [&]() {
        if (line.empty())
            return;
        dc.SetPen(lineGrey ? grey : pen);
        if (line.size() == 2 && line[0] == line[1])
            dc.DrawLine(line[0], line[1]);
        else
            dc.DrawLines(static_cast<int>(line.size()), line.data());
        line.clear();
    };
    for (const ChartStroke& s : ChartTrace(chart, values, threshold, greyInvalid, n)) {
        const wxPoint from(s.from.x, s.from.y);
        // A gap or a change of colour ends the polyline. The flush has to come before lineGrey
        // changes, because it picks its pen from the old value.
        if (line.empty() || s.grey != lineGrey || line.back() != from) {
            flush();
            lineGrey = s.grey;
            line.push_back(from);
        }
        line.push_back(wxPoint(s.to.x, s.to.y));
    }
    // The last polyline is still pending when the loop ends.
    flush();
}

void ReportPainter::DrawEventStrip(wxDC& dc, const wxRect& rect, int64_t total,
                                   const std::map<int, int>& spans, bool plain, int64_t offset)
{
    if (total <= 0)
        return;
    dc.SetPen(m_framePen);
    if (!plain) {
        dc.SetBrush(*wxTRANSPARENT_BRUSH);
        dc.DrawRectangle(rect);
    }
    dc.SetBrush(*wxBLACK_BRUSH);
    for (const EventBar& bar : EventStripBars(rect.x, rect.width, total, spans, offset))
        dc.DrawRectangle(bar.x, rect.y, std::max(bar.width, 1), rect.height);
    if (!plain) {
        dc.SetFont(m_textFont);
        const wxString caption = "Events ";
        const wxSize size = dc.GetTextExtent(caption);
        DrawCell(dc, caption, wxPoint(rect.x - size.x, rect.y), m_textFont, 5);
    }
}

wxSize ReportPainter::DrawReportTimeAxis(wxDC& dc, const wxRect& rect, int64_t total,
                                         int32_t interval, int64_t startSeconds, bool plain)
{
    const int32_t x = rect.x;
    const int32_t y = rect.y;
    const int32_t h = rect.height;
    dc.SetPen(m_framePen);
    dc.DrawLine(x, y, x + rect.width - 1, y);
    dc.SetFont(m_textFont);
    const int32_t labelHeight = dc.GetCharHeight();
    for (const ReportTick& tick : ReportTimeTicks(x, rect.width, total, interval, startSeconds)) {
        dc.DrawLine(tick.x, y, tick.x, y + h - 1);
        const wxString label(tick.label);
        const wxSize size = dc.GetTextExtent(label);
        dc.DrawText(label, tick.x - size.x / 2, y + h - 1);
    }
    // Measuring the strip's caption, trailing space included, lines this word up with the left
    // edge of the one DrawEventStrip writes.
    if (!plain)
        dc.DrawText("Time", x - dc.GetTextExtent("Events ").x, y + h - 1);
    return wxSize(rect.width, h + labelHeight);
}
