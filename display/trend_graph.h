#pragma once

#include "plotting/time_labels.h"
#include "plotting/trace_reduction.h"

#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include <wx/bitmap.h>
#include <wx/brush.h>
#include <wx/colour.h>
#include <wx/dcmemory.h>
#include <wx/font.h>
#include <wx/gdicmn.h>

// The SpO2 and pulse-rate trends of one time window: two polylines over a common
// time axis, SpO2 axis on the left and pulse axis on the right. The graph renders
// into bitmaps of its own and keeps a cached rendering without cursor and reference
// lines, so that moving those costs one copy.
//
// Positions along the time axis are sample indices (one per second); the clock time
// of index i is (i + m_timeOffset) mod 86400 seconds after midnight.
class CTrendGraph
{
public:
    CTrendGraph(int width, int height, const wxBrush& backgroundBrush,
                const wxColour& outlineColour, int windowFirst, int windowEnd, int windowStep,
                const wxColour& timeAxisColour, const wxString& spo2Title, int spo2Max, int spo2Min,
                int spo2Step, const wxColour& spo2Colour, const wxString& pulseTitle, int pulseMax,
                int pulseMin, int pulseStep, const wxColour& pulseColour);
    ~CTrendGraph();
    CTrendGraph(const CTrendGraph&) = delete;
    CTrendGraph& operator=(const CTrendGraph&) = delete;

    // New size: re-creates the bitmaps and renders completely.
    void SetSize(int width, int height);
    // New window [first, end) with time ticks every `step` samples; empties both
    // traces and switches the cursor off. No rendering. A window of length 0 is
    // refused: the graph keeps its previous window and the call returns false.
    bool SetTimeRange(TimeLabelFormatter formatter, int first, int end, int step);
    // Appends one pair {SpO2, pulse}; values of 34 or less are invalid. With a device
    // context, renders completely and copies the canvas to it at `origin`. A null
    // pair does nothing.
    void AddSample(wxDC* dc, const wxPoint& origin, const int* pair);
    void Redraw(bool withBackground, bool rebuild);
    // When redraw: Redraw(true, rebuild). Then the canvas is copied to dc at origin.
    void RenderInto(wxDC& dc, const wxPoint& origin, bool redraw, bool rebuild);
    // Point in graph coordinates. 1..9999: new SpO2 reference level; 10000 + level:
    // new pulse reference level; 20001: over the plot (cursor moved or switched off).
    int HandleMouse(const wxPoint& p);
    int SampleAtX(const wxPoint& p) const;
    // -1 left of the plot, 1 right of it, 0 otherwise.
    int HitZone(const wxPoint& p) const;
    // Restarts on an empty recording: the window keeps its length but starts at 0.
    void Clear();

    // The device view's artifact ranges, relative to the window's first sample:
    // first point index -> length in samples. They replace the marks as a whole.
    void SetArtifactMarks(std::map<int, int> marks) { m_artifactMarks = std::move(marks); }
    // Seconds after midnight of sample 0, for the time labels and the read-out.
    void SetTimeOffset(int seconds) { m_timeOffset = seconds; }

    // The window shown: samples [WindowFirst, WindowEnd) with time ticks every
    // WindowStep samples, labelled by LabelFormatter.
    int WindowFirst() const { return m_windowFirst; }
    int WindowEnd() const { return m_windowEnd; }
    int WindowStep() const { return m_windowStep; }
    TimeLabelFormatter LabelFormatter() const { return m_labelFormatter; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    // The plot between the margins; its right and bottom are the last column and row
    // of it. Clicks left of it set the SpO2 level, right of it the pulse level.
    wxRect PlotArea() const { return wxRect(wxPoint(m_left, m_top), wxPoint(m_right, m_bottom)); }
    // Samples plotted in the window, from its first point on.
    int PlottedCount() const { return m_count[0] - m_first[0]; }

private:
    // The tests read the state behind the picture through this.
    friend class TrendGraphTestAccess;

    std::map<int, int> m_artifactMarks; // first point index -> length, window-relative
    int m_timeOffset = 0;               // seconds after midnight of sample 0

    TimeLabelFormatter m_labelFormatter = nullptr;
    int m_width = 0;
    int m_height = 0;
    int m_left = 0;
    int m_top = 0;
    int m_bottom = 0;
    int m_right = 0;
    int m_windowFirst = 0;
    int m_windowEnd = 0;
    int m_windowStep = 0;
    bool m_cursorOn = false;
    int m_cursorIndex = -1;
    int m_cursorValue[2] = {0, 0};
    int m_refLevel[2] = {0, 0};
    int m_min[2] = {0, 0};
    int m_max[2] = {0, 0};
    int m_step[2] = {0, 0};
    int m_count[2] = {0, 0};
    int m_first[2] = {0, 0};
    int m_span[2] = {0, 0};
    wxColour m_traceColour[2];
    wxColour m_axisColour[2];
    wxString m_axisTitle[2];

    // For the tests: the picture last rendered.
    const wxBitmap& Canvas() const;
    // Point k of a trace, and the value stored for it (negative when invalid and held
    // at the level before it).
    wxPoint PointAt(int trace, int k) const;
    int ValueAt(int trace, int k) const;
    // Values and points actually held in memory: they grow with what is appended,
    // never with the window's length, so that a window of years over a night costs
    // what the night costs.
    size_t HeldValues(int trace) const { return m_values[trace].capacity(); }
    size_t HeldPoints(int trace) const { return m_points[trace].capacity(); }

    void SetWindow(int first, int end);
    void PlacePoints(int trace);
    void AppendValue(int trace, int value);
    int PointY(int trace, int value) const;

    void DrawArtifactMarks();
    void DrawTraces();
    void DrawTimeAxis();
    void DrawValueAxes();
    void DrawReferenceLines();
    void DrawCursor();

    // m_canvas stays selected into m_dc, m_cache into m_cacheDc. The bitmaps come
    // first: a memory DC made without a bitmap asks the display for a measuring
    // context, and velora-cli draws without a display.
    wxBitmap m_background;
    wxBitmap m_canvas;
    wxBitmap m_cache;
    wxMemoryDC m_dc;
    wxMemoryDC m_cacheDc;
    wxBrush m_backgroundBrush;
    wxColour m_outlineColour;
    wxColour m_timeAxisColour;
    wxFont m_readoutFont;
    mutable wxBitmap m_canvasCopy;

    // Each store holds up to 2 * span + 1 values; point k shows value m_first + k.
    // Both grow as values arrive: only the points that show a value exist.
    std::vector<int> m_values[2];
    int64_t m_capacity[2] = {0, 0};
    std::vector<PlotPoint> m_points[2];
};
