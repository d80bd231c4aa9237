#pragma once

#include "display/trend_graph.h"

#include <cstddef>
#include <map>

// What the tests read of a trend graph beyond what its callers need: its picture,
// the cursor, the reference levels, the points and stores behind the traces, and
// what the device view handed it.
class TrendGraphTestAccess
{
public:
    explicit TrendGraphTestAccess(const CTrendGraph& graph) : m_graph(graph) {}

    bool CursorOn() const { return m_graph.m_cursorOn; }
    int CursorIndex() const { return m_graph.m_cursorIndex; }
    int CursorValue(int trace) const { return m_graph.m_cursorValue[trace]; }
    int RefLevel(int trace) const { return m_graph.m_refLevel[trace]; }
    // Values a trace holds, the first of them on point 0, and the window's length.
    int Count(int trace) const { return m_graph.m_count[trace]; }
    int First(int trace) const { return m_graph.m_first[trace]; }
    int Span(int trace) const { return m_graph.m_span[trace]; }
    int TimeOffset() const { return m_graph.m_timeOffset; }
    const std::map<int, int>& ArtifactMarks() const { return m_graph.m_artifactMarks; }
    const wxBitmap& Canvas() const { return m_graph.Canvas(); }
    wxPoint PointAt(int trace, int k) const { return m_graph.PointAt(trace, k); }
    int ValueAt(int trace, int k) const { return m_graph.ValueAt(trace, k); }
    size_t HeldValues(int trace) const { return m_graph.HeldValues(trace); }
    size_t HeldPoints(int trace) const { return m_graph.HeldPoints(trace); }

private:
    const CTrendGraph& m_graph;
};

inline TrendGraphTestAccess Inside(const CTrendGraph& graph)
{
    return TrendGraphTestAccess(graph);
}
