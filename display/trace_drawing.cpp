/*
 * Turns off line smoothing on a device context and strokes ready-made trace segments onto it,
 * switching between two pens by each segment's invalid flag.
 */
#include "display/trace_drawing.h"

#include <wx/dc.h>
#include <wx/graphics.h>
#include <wx/pen.h>

void UseAliasedLines(wxDC& dc)
{
    if (wxGraphicsContext* context = dc.GetGraphicsContext())
        context->SetAntialiasMode(wxANTIALIAS_NONE);
}

void DrawTraceSegments(wxDC& dc, const std::vector<TraceSegment>& segments, const wxPen& valid,
                       const wxPen& invalid)
{
    const wxPen* current = nullptr;
    for (const TraceSegment& s : segments) {
        const wxPen* pen = s.invalid ? &invalid : &valid;
        // The pen is selected again only where validity changes from one segment to the next.
        if (pen != current) {
            dc.SetPen(*pen);
            current = pen;
        }
        dc.DrawLine(s.from.x, s.from.y, s.to.x, s.to.y);
    }
    dc.SetPen(wxNullPen);
}
