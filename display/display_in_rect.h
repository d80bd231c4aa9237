#pragma once

#include <wx/colour.h>
#include <wx/gdicmn.h>

class CSessionData;
class wxDC;

// White, the background of the trend graph.
extern const wxColour kDisplayWhite;

// Something that draws itself into a rectangle of a device context it is handed.
// Device contexts are never kept: the caller owns each one. What a display shows
// comes from a session record, which it does not own either: every drawing that
// needs one is handed it.
class CDisplayInRect
{
public:
    CDisplayInRect(const wxRect& rect, const wxColour& colour) : m_rect(rect), m_colour(colour) {}
    virtual ~CDisplayInRect() = default;

    // Draws what needs no session record: DrawContent without one.
    virtual void Draw(wxDC* dc);
    // Draws the display's content from `session`; without a record there is nothing
    // new to draw.
    virtual void DrawContent(wxDC* dc, const CSessionData* session) = 0;
    virtual void SetRect(const wxRect& rect) { m_rect = rect; }
    virtual void SetColour(const wxColour& colour) { m_colour = colour; }
    virtual void Reset() {}
    // Paints Rect(): outline in the pen colour, interior in the brush colour. Leaves
    // the null pen and brush selected.
    virtual void FillRect(wxDC& dc, const wxColour& pen, const wxColour& brush);

    // Where the display draws, in the coordinates of the device context it is handed.
    const wxRect& Rect() const { return m_rect; }
    // Its colour; what it means is the concrete display's affair.
    const wxColour& Colour() const { return m_colour; }

private:
    wxRect m_rect;
    wxColour m_colour;
};
