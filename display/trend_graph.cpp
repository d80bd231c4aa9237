#include "display/trend_graph.h"

#include "display/trace_drawing.h"
#include "plotting/trend_scale.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Values of 34 or less are what the oximeter sends while it has no reading.
constexpr int kHighestInvalid = 34;

constexpr int kCodeOverPlot = 20001;
constexpr int kCodePulseLevel = 10000;

} // namespace

CTrendGraph::CTrendGraph(int width, int height, const wxBrush& backgroundBrush,
                         const wxColour& outlineColour, int windowFirst, int windowEnd,
                         int windowStep, const wxColour& timeAxisColour, const wxString& spo2Title,
                         int spo2Max, int spo2Min, int spo2Step, const wxColour& spo2Colour,
                         const wxString& pulseTitle, int pulseMax, int pulseMin, int pulseStep,
                         const wxColour& pulseColour)
    : m_canvas(std::max(width, 1), std::max(height, 1)),
      m_cache(std::max(width, 1), std::max(height, 1)), m_dc(m_canvas), m_cacheDc(m_cache),
      m_backgroundBrush(backgroundBrush), m_outlineColour(outlineColour),
      m_timeAxisColour(timeAxisColour),
      m_readoutFont(wxFontInfo(12).Family(wxFONTFAMILY_MODERN).FaceName("Courier New").Bold())
{
    m_windowStep = windowStep;
    m_axisTitle[0] = spo2Title;
    m_axisTitle[1] = pulseTitle;
    m_max[0] = spo2Max;
    m_max[1] = pulseMax;
    m_min[0] = spo2Min;
    m_min[1] = pulseMin;
    m_step[0] = spo2Step;
    m_step[1] = pulseStep;
    m_traceColour[0] = m_axisColour[0] = spo2Colour;
    m_traceColour[1] = m_axisColour[1] = pulseColour;
    // Both reference lines start on the edges of the plot, out of the way.
    m_refLevel[0] = spo2Min;
    m_refLevel[1] = pulseMax;

    // The margins are fixed here, from the size of three digits, and never follow
    // the size of the graph.
    m_dc.SetFont(*wxNORMAL_FONT);
    m_left = m_dc.GetTextExtent("123").x + 10;
    m_top = 3 * m_left / 4;

    // The window has no previous one to keep, so a window of no length becomes one
    // sample long.
    SetWindow(windowFirst, windowEnd == windowFirst ? windowFirst + 1 : windowEnd);
    SetSize(width, height);
}

CTrendGraph::~CTrendGraph()
{
    m_dc.SelectObject(wxNullBitmap);
    m_cacheDc.SelectObject(wxNullBitmap);
}

void CTrendGraph::SetSize(int width, int height)
{
    // A view laid out to nothing still gets a graph, of one pixel.
    m_width = std::max(width, 1);
    m_height = std::max(height, 1);
    m_right = m_width - m_left - 1;
    m_bottom = m_height - m_top - 1;

    m_dc.SelectObject(wxNullBitmap);
    m_cacheDc.SelectObject(wxNullBitmap);
    m_background.Create(m_width, m_height);
    m_canvas.Create(m_width, m_height);
    m_cache.Create(m_width, m_height);

    m_dc.SelectObject(m_background);
    UseAliasedLines(m_dc);
    m_dc.SetPen(wxPen(m_outlineColour, 1, wxPENSTYLE_SOLID));
    m_dc.SetBrush(m_backgroundBrush);
    m_dc.DrawRectangle(0, 0, m_width, m_height);
    m_dc.SetBrush(wxNullBrush);
    m_dc.SetPen(wxNullPen);

    m_dc.SelectObject(m_canvas);
    UseAliasedLines(m_dc);
    m_dc.SetFont(*wxNORMAL_FONT);
    m_cacheDc.SelectObject(m_cache);

    for (int t = 0; t < 2; ++t) {
        PlacePoints(t);
        for (int k = 0; k < m_count[t] - m_first[t]; ++k)
            m_points[t][k].y = PointY(t, m_values[t][m_first[t] + k]);
    }
    Redraw(true, true);
}

bool CTrendGraph::SetTimeRange(TimeLabelFormatter formatter, int first, int end, int step)
{
    // Every x position divides by the window's length.
    if (end == first)
        return false;
    m_labelFormatter = formatter;
    m_windowStep = step;
    SetWindow(first, end);
    m_cursorOn = false;
    return true;
}

void CTrendGraph::SetWindow(int first, int end)
{
    m_windowFirst = first;
    m_windowEnd = end;
    for (int t = 0; t < 2; ++t) {
        m_count[t] = 0;
        m_first[t] = 0;
        m_span[t] = static_cast<int>(std::abs(static_cast<int64_t>(end) - first));
        m_capacity[t] = 2 * static_cast<int64_t>(m_span[t]) + 1;
        // A long window that was shown before gives its memory back.
        std::vector<int>().swap(m_values[t]);
        std::vector<PlotPoint>().swap(m_points[t]);
    }
}

void CTrendGraph::PlacePoints(int trace)
{
    std::vector<PlotPoint>& points = m_points[trace];
    for (size_t k = 0; k < points.size(); ++k)
        points[k].x = PointToX(static_cast<int64_t>(k), m_span[trace], m_left, m_right);
}

int CTrendGraph::PointY(int trace, int value) const
{
    return ValueToY(value, m_min[trace], m_max[trace], m_top, m_bottom);
}

const wxBitmap& CTrendGraph::Canvas() const
{
    // Read through a copy: wxGTK converts a bitmap that is selected into a memory DC
    // once and then keeps showing that picture, whatever is drawn into it later.
    m_canvasCopy.Create(m_width, m_height);
    wxMemoryDC copy(m_canvasCopy);
    copy.Blit(0, 0, m_width, m_height, const_cast<wxMemoryDC*>(&m_dc), 0, 0, wxCOPY);
    copy.SelectObject(wxNullBitmap);
    return m_canvasCopy;
}

wxPoint CTrendGraph::PointAt(int trace, int k) const
{
    // A point that shows no value yet has its x all the same, and y 0.
    const std::vector<PlotPoint>& points = m_points[trace];
    if (k >= 0 && static_cast<size_t>(k) < points.size())
        return wxPoint(points[k].x, points[k].y);
    return wxPoint(PointToX(k, m_span[trace], m_left, m_right), 0);
}

int CTrendGraph::ValueAt(int trace, int k) const
{
    return m_values[trace][m_first[trace] + k];
}

void CTrendGraph::AppendValue(int t, int value)
{
    std::vector<int>& values = m_values[t];
    std::vector<PlotPoint>& points = m_points[t];
    const int span = m_span[t];

    if (value > m_max[t])
        value = m_max[t];
    else if (value < m_min[t] && (value > kHighestInvalid || m_count[t] == 0))
        value = m_min[t];

    // The store holds two windows, so the newest window moves to its front only once
    // per span appended values.
    if (m_count[t] == m_capacity[t]) {
        std::copy(values.begin() + (m_count[t] - span - 1), values.begin() + m_count[t],
                  values.begin());
        m_count[t] = span + 1;
    }

    // An invalid sample carries on at the level before it, marked by its sign.
    if (m_count[t] > 0 && value <= kHighestInvalid)
        value = -std::abs(values[m_count[t] - 1]);

    if (static_cast<size_t>(m_count[t]) == values.size())
        values.push_back(value);
    else
        values[m_count[t]] = value;
    ++m_count[t];

    if (m_count[t] > static_cast<int64_t>(span) + 1) {
        m_first[t] = m_count[t] - span - 1;
        for (int k = 0; k < span; ++k)
            points[k].y = points[k + 1].y;
    } else {
        m_first[t] = 0;
    }
    const int k = m_count[t] - m_first[t] - 1;
    if (static_cast<size_t>(k) == points.size())
        points.push_back({PointToX(k, span, m_left, m_right), 0});
    points[k].y = PointY(t, value);
}

void CTrendGraph::AddSample(wxDC* dc, const wxPoint& origin, const int* pair)
{
    if (!pair)
        return;
    AppendValue(0, pair[0]);
    AppendValue(1, pair[1]);
    if (m_count[0] > static_cast<int64_t>(m_span[0]) + 1) {
        // The time axis moves with the data.
        ++m_windowFirst;
        ++m_windowEnd;
        m_cursorOn = false;
    }
    if (dc) {
        Redraw(true, true);
        dc->Blit(origin.x, origin.y, m_width, m_height, &m_dc, 0, 0, wxCOPY);
    }
}

void CTrendGraph::Redraw(bool withBackground, bool rebuild)
{
    if (rebuild) {
        if (withBackground) {
            m_dc.DrawBitmap(m_background, 0, 0);
            DrawArtifactMarks();
        }
        DrawTraces();
        DrawTimeAxis();
        DrawValueAxes();
        m_cacheDc.Blit(0, 0, m_width, m_height, &m_dc, 0, 0, wxCOPY);
    } else {
        // The cache covers the whole canvas, background and marks included.
        m_dc.Blit(0, 0, m_width, m_height, &m_cacheDc, 0, 0, wxCOPY);
    }
    if (m_cursorOn)
        DrawCursor();
    DrawReferenceLines();
}

void CTrendGraph::RenderInto(wxDC& dc, const wxPoint& origin, bool redraw, bool rebuild)
{
    if (redraw)
        Redraw(true, rebuild);
    dc.Blit(origin.x, origin.y, m_width, m_height, &m_dc, 0, 0, wxCOPY);
}

int CTrendGraph::HandleMouse(const wxPoint& p)
{
    if (p.x < m_left) {
        m_refLevel[0] = LevelAtY(p.y, m_min[0], m_max[0], m_top, m_bottom);
        return m_refLevel[0];
    }
    if (p.x > m_right) {
        m_refLevel[1] = LevelAtY(p.y, m_min[1], m_max[1], m_top, m_bottom);
        return kCodePulseLevel + m_refLevel[1];
    }
    if (p.x == m_left || p.x == m_right || p.y < m_top || p.y > m_bottom) {
        m_cursorOn = false;
        return kCodeOverPlot;
    }
    int index = PointIndexAtX(p.x, m_span[0], m_left, m_right);
    if (m_cursorOn && index == m_cursorIndex)
        return kCodeOverPlot;
    m_cursorIndex = index;
    m_cursorOn = index < PlottedCount();
    if (m_cursorOn) {
        for (int t = 0; t < 2; ++t)
            m_cursorValue[t] = std::abs(m_values[t][m_first[t] + index]);
    }
    return kCodeOverPlot;
}

int CTrendGraph::SampleAtX(const wxPoint& p) const
{
    // Right of the plot is one past the last plotted value: in a scrolled window the
    // store also holds values that have left the window.
    return ::SampleAtX(p.x, m_windowFirst, PlottedCount(), m_span[0], m_left, m_right);
}

int CTrendGraph::HitZone(const wxPoint& p) const
{
    if (p.x < m_left)
        return -1;
    return p.x > m_right ? 1 : 0;
}

void CTrendGraph::Clear()
{
    m_windowEnd -= m_windowFirst;
    m_windowFirst = 0;
    for (int t = 0; t < 2; ++t) {
        m_count[t] = 0;
        m_first[t] = 0;
    }
    m_artifactMarks.clear();
    m_cursorOn = false;
    Redraw(true, true);
}
