#pragma once

#include "plotting/trace_reduction.h"

#include <vector>

class wxDC;
class wxPen;

// The graph draws its lines without anti-aliasing: every pixel is either painted in
// the pen's colour or left alone, so lines drawn over each other give the same
// picture in any order and grouping (what the column reduction of the traces relies
// on), and the colours on screen are exactly the trace colours. Selecting another
// bitmap into a memory DC gives it a new drawing context: call this again after it.
void UseAliasedLines(wxDC& dc);

// Draws the lines in order, valid ones in `valid`, invalid ones in `invalid`.
void DrawTraceSegments(wxDC& dc, const std::vector<TraceSegment>& segments, const wxPen& valid,
                       const wxPen& invalid);
