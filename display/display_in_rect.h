#pragma once

#include <wx/colour.h>
#include <wx/gdicmn.h>

class wxDC;

// White, the background of the trend graph.
extern const wxColour kDisplayWhite;

// Something that draws itself into a rectangle of a device context it is handed.
// Device contexts are never kept: the caller owns each one.
class CDisplayInRect
{
public:
    CDisplayInRect(const wxRect& rect, const wxColour& colour) : m_rect(rect), m_colour(colour) {}
    virtual ~CDisplayInRect() = default;

    virtual void Draw(wxDC* dc);
    virtual void DrawContent(wxDC* dc, void* data) = 0;
    virtual void SetRect(const wxRect& rect) { m_rect = rect; }
    virtual void SetColour(const wxColour& colour) { m_colour = colour; }
    virtual void Reset() {}
    // Paints m_rect: outline in the pen colour, interior in the brush colour. Leaves
    // the null pen and brush selected.
    virtual void FillRect(wxDC& dc, const wxColour& pen, const wxColour& brush);

    wxRect m_rect;
    wxColour m_colour;
};
