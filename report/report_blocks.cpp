/*
 * Draws three blocks of a report page: the summary of the whole recording, the trend strip of one
 * window, and the pair of SpO2 distribution charts. Each method starts at the given point, works
 * its way down by measured text heights and returns the size it took, from which the next block
 * can be placed. Series and event spans come from the session's analysis, and the chart, strip and
 * axis helpers do the drawing within the rectangles computed here.
 */
#include "data/session_data.h"
#include "plotting/chart_arithmetic.h"
#include "report/report_painter.h"

#include <algorithm>
#include <cmath>

#include <wx/dc.h>

namespace {

constexpr const char* kSpO2Caption = "SpO2\t   ( 10% per division )";
constexpr const char* kPulseCaption = "Pulse Rate  ( 10 bpm per division )";

// Halves go away from zero: 2.5 gives 3.
int32_t RoundHalf(double value)
{
    return static_cast<int32_t>(std::lround(value));
}

// values[first .. end) of a series, as far as the series goes: what lies past its
// end is drawn as missing, and is never held, so the longest window costs no more
// than the recording.
std::vector<int32_t> Window(const std::vector<int32_t>& series, uint32_t first, uint32_t end)
{
    // Cuts the window to the data: first 10 and end 100 over 50 values give the 40 values from 10
    // to 49. A window that starts at or past the end gives none.
    const uint64_t m = std::min<uint64_t>(end, series.size());
    if (m <= first)
        return {};
    return std::vector<int32_t>(series.begin() + first, series.begin() + m);
}

} // namespace

// Stacks the SpO2 chart, its event strip, the pulse chart, its strip and one shared time axis over
// the full recording. A non-null `drops` adds a framed strip below the desaturation events;
// without it the pulse chart moves up.
wxSize ReportPainter::DrawGraphicSummary(wxDC& dc, const wxPoint& at,
                                         const std::map<int, int>* drops)
{
    const CSessionData& s = *m_source.session;
    const auto& r = m_source.graphRanges;
    const int32_t W = m_layout.bodyWidth;
    const int32_t x = at.x;
    int32_t y = at.y + DrawLabelValue(dc, "Graphic Summary", "", at).y;

    const int32_t hs = DrawLabelValue(dc, "", kSpO2Caption, wxPoint(x, y)).y;
    const int32_t spo2Top = y + hs + hs / 2;
    // Text is measured in the font currently set, so this has to come before GetTextExtent. The
    // width of "Events " becomes the left margin of all charts, strips and the axis, which keeps a
    // sample at the same x in each of them.
    dc.SetFont(m_textFont);
    const wxSize events = dc.GetTextExtent("Events ");
    const int32_t we = events.x;
    const int32_t he = events.y;
    DrawChart(dc, wxRect(x + we, spo2Top, W - we, W / 5), s.Analysis().m_spo2Series, r[0], r[1],
              ReportGridStep(r[0], r[1]), m_spo2Pen, s.DesatLevel(), true, nullptr, 0,
              &s.Artifacts());

    std::map<int, int> spans;
    s.Analysis().GetDesatEventSpans(spans);
    const int32_t desatStrip = spo2Top + W / 5 + he;
    DrawEventStrip(dc, wxRect(x + we, desatStrip, W - we, he), s.Count(), spans, false, 0);

    // One line for the strip itself and one left blank.
    y = desatStrip + 2 * he;
    if (drops) {
        const wxRect strip(x + we, y, W - we, he);
        DrawEventStrip(dc, strip, s.Count(), *drops, true, 0);
        // With a solid brush the frame would paint over the strip just drawn.
        dc.SetBrush(*wxTRANSPARENT_BRUSH);
        dc.DrawRectangle(strip);
        const wxString caption = "Drops ";
        dc.SetFont(m_textFont);
        // Starting one caption width left of the strip makes the caption end at its edge.
        DrawCell(dc, caption, wxPoint(strip.x - dc.GetTextExtent(caption).x, strip.y), m_textFont,
                 0);
        y += 2 * he;
    }
    const int32_t hp = DrawLabelValue(dc, "", kPulseCaption, wxPoint(x, y)).y;
    const int32_t pulseTop = y + hp + hp / 2;
    DrawChart(dc, wxRect(x + we, pulseTop, W - we, W / 5), s.Analysis().m_pulseSeries, r[2], r[3],
              ReportGridStep(r[2], r[3]), m_pulsePen, 0, true, nullptr, 0, &s.Artifacts());

    // The map is reused; clearing it keeps desaturation spans out of the pulse strip.
    spans.clear();
    s.Analysis().GetPulseEventSpans(spans);
    const int32_t pulseStrip = pulseTop + W / 5 + hp;
    DrawEventStrip(dc, wxRect(x + we, pulseStrip, W - we, he), s.Count(), spans, false, 0);

    const int32_t axisTop = pulseStrip + hp + he;
    const wxSize axis = DrawReportTimeAxis(dc, wxRect(x + we, axisTop, W - we, hp / 2), s.Count(),
                                           3600, StartOfDay(), false);
    // axisTop is a page position, so at.y is taken off to give a height.
    return wxSize(W, axisTop + axis.y - at.y);
}

// Draws the samples from `first` up to but not including `end` as an SpO2 chart and a pulse chart,
// each with events on its top edge and a time axis on its bottom edge.
wxSize ReportPainter::DrawTrendStrip(wxDC& dc, const wxPoint& at, int32_t chartHeight,
                                     uint32_t first, uint32_t end)
{
    const CSessionData& s = *m_source.session;
    // At least two samples must lie from `first` on: with 100 samples, first 99 draws nothing and
    // returns height 0. The sum is made in 64 bits so that it cannot wrap. The second test also
    // protects the unsigned subtraction for `span`.
    if (s.Count() <= static_cast<uint64_t>(first) + 1 || end <= first)
        return wxSize(m_layout.bodyWidth, 0);
    const auto& r = m_source.graphRanges;
    const int32_t W = m_layout.bodyWidth;
    const int32_t H = chartHeight;
    const int32_t x = at.x;
    const int64_t span = end - first;
    const int32_t interval = TrendStripTickInterval(span);
    const int64_t axisStart = StartOfDay() + static_cast<int64_t>(first);

    std::map<int32_t, int32_t> bands;
    // Artifact starts are shifted to count from the window's first sample, as the cut series does.
    // With first 600, an artifact at 500 gets the key -100 and keeps its full length. The event
    // maps stay in recording positions, and DrawEventStrip is given `first` instead.
    for (const auto& [from, length] : s.Artifacts())
        bands[from - static_cast<int32_t>(first)] = length;
    std::map<int, int> desats;
    std::map<int, int> pulses;
    s.Analysis().GetDesatEventSpans(desats);
    s.Analysis().GetPulseEventSpans(pulses);

    const int32_t hs = DrawLabelValue(dc, "", kSpO2Caption, at).y;
    int32_t y = at.y + 2 * hs;
    dc.SetFont(m_textFont);
    const wxSize events = dc.GetTextExtent("Events ");
    const int32_t we = events.x;
    const int32_t he = events.y;
    // The span is passed separately because Window returns fewer values when the recording ends
    // inside the window; the time scale must still match the strip and the axis.
    DrawChart(dc, wxRect(x + we, y, W - we, H), Window(s.Analysis().m_spo2Series, first, end), r[0],
              r[1], ReportGridStep(r[0], r[1]), m_spo2Pen, s.DesatLevel(), false, nullptr, 0,
              &bands, span);
    // Half a text line high, so it ends exactly where the chart begins.
    DrawEventStrip(dc, wxRect(x + we, y - he / 2, W - we, he / 2), span, desats, true, first);
    // Begins on the chart's last pixel row.
    const wxSize axis = DrawReportTimeAxis(dc, wxRect(x + we, y + H - 1, W - we, he / 2), span,
                                           interval, axisStart, true);
    y += H + axis.y;

    const int32_t hp = DrawLabelValue(dc, "", kPulseCaption, wxPoint(x, y)).y;
    const int32_t top = y + 2 * hp;
    DrawChart(dc, wxRect(x + we, top, W - we, H), Window(s.Analysis().m_pulseSeries, first, end),
              r[2], r[3], ReportGridStep(r[2], r[3]), m_pulsePen, 0, false, nullptr, 0, &bands,
              span);
    DrawEventStrip(dc, wxRect(x + we, top - hp / 2, W - we, he / 2), span, pulses, true, first);
    DrawReportTimeAxis(dc, wxRect(x + we, top + H - 1, W - we, he / 2), span, interval, axisStart,
                       true);
    // The first axis height stands for the second axis too, with as much again left below it.
    return wxSize(W, top + H + 2 * axis.y - at.y);
}

// Puts the cumulative SpO2 curve in the left half and the histogram of event lows in the right
// half, both above the same falling scale from 100% to 30%.
wxSize ReportPainter::DrawDistributionCharts(wxDC& dc, const wxPoint& at)
{
    const CSessionData& s = *m_source.session;
    const int32_t W = m_layout.bodyWidth;
    const int32_t x = at.x;
    const int32_t y = at.y;
    dc.SetPen(m_framePen);

    // Ticks and labels 100, 90, ..., 30 under a chart whose x runs from 100% to 30%.
    auto percentAxis = [&](const wxRect& chart) {
        dc.SetFont(m_textFont);
        const int32_t labelHeight = dc.GetCharHeight();
        const int32_t bottom = chart.y + chart.height - 1;
        const int32_t tick = labelHeight / 8;
        dc.SetPen(m_framePen);
        for (int v = 100; v >= 30; v -= 10) {
            // 70 points span the chart: at a width of 350, 90% lies 50 pixels from the left.
            // Multiplying first keeps the integer division from losing the fraction.
            const int32_t xv = chart.x + (100 - v) * chart.width / 70;
            dc.DrawLine(xv, bottom - tick, xv, bottom + tick);
            const wxString label = wxString::Format("%d", v);
            dc.DrawText(label, xv - dc.GetTextExtent(label).x / 2, bottom + labelHeight / 2);
        }
        // Returns the y just below the labels, from which the block's height is taken.
        return bottom + labelHeight / 2 + labelHeight;
    };

    // The cumulative curve, on the left.
    const int32_t h1 = DrawCell(dc, "SpO2 at", at, m_textFont, 5).y;
    const int32_t curveTop = RoundHalf(y + 1.5 * h1);
    const wxSize caption = DrawCell(dc, "(%) Time  ", wxPoint(x, curveTop + 2 * h1), m_textFont, 0);
    // The half width loses the caption and half as much again, which leaves a space before the
    // histogram.
    const wxRect curve(x + caption.x, curveTop, W / 2 - RoundHalf(1.5 * caption.x), 6 * caption.y);
    DrawChart(dc, curve, CumulativeSpO2Curve(s), 100, 0, 100, m_framePen, -1, false,
              wxTRANSPARENT_PEN, -1, nullptr);
    const int32_t curveEnd = percentAxis(curve);

    // The histogram of the events' lowest SpO2, on the right.
    const int32_t right = x + W / 2;
    const int32_t h3 = DrawCell(dc, "SpO2 Events at ", wxPoint(right, y), m_textFont, 0).y;
    const int32_t histTop = RoundHalf(y + 1.5 * h3);
    const wxSize events =
        DrawCell(dc, "Events\t ", wxPoint(right, histTop + 2 * h3), m_textFont, 0);
    const wxRect hist(right + events.x, histTop, W / 2 - RoundHalf(1.5 * events.x), 6 * events.y);
    const int32_t histBottom = hist.y + hist.height - 1;
    dc.SetPen(m_framePen);
    dc.DrawLine(hist.x, hist.y, hist.x, histBottom);
    dc.DrawLine(hist.x, histBottom, hist.x + hist.width - 1, histBottom);

    // The scale comes from the total of events below 100, not from the tallest bar. It must be
    // above zero even without events, because the bar heights are divided by it.
    const int32_t scale = HistogramScale(s.Analysis().CountDesatEventsBelow(100));
    dc.SetFont(m_valueFont);
    const wxSize digits = dc.GetTextExtent("1234");
    DrawCell(dc, "0", wxPoint(hist.x - digits.x, histBottom - digits.y / 2), m_valueFont, 3);
    DrawCell(dc, wxString::Format("%d", scale), wxPoint(hist.x - digits.x, hist.y - digits.y / 2),
             m_valueFont, 3);

    dc.SetBrush(*wxBLACK_BRUSH);
    for (int v = 95; v >= 30; v -= 5) {
        // The difference of two running counts gives the events from v to v + 4: for 90, those
        // below 95 minus those below 90. Lows under 30 get no bar.
        const int64_t count =
            s.Analysis().CountDesatEventsBelow(v + 5) - s.Analysis().CountDesatEventsBelow(v);
        // 3 events on a scale of 10 in a chart 120 high give 36 pixels.
        const int32_t height = static_cast<int32_t>(count * hist.height / scale);
        if (height <= 0)
            continue;
        // A bar is 5 of the 70 points wide, width / 14, so the one for 95 to 99 runs from the 100
        // tick halfway to the 90 tick. Its last row lies on the base line.
        dc.DrawRectangle(hist.x + (95 - v) * hist.width / 70, histBottom - height + 1,
                         hist.width / 14, height);
    }
    const int32_t histEnd = percentAxis(hist);
    // The taller half decides the height of the block.
    return wxSize(W, std::max(curveEnd, histEnd) - y);
}
