/*
 * Draws a display through DrawContent without a session, unless the device context is null, and
 * fills its rectangle, deselecting pen and brush afterwards.
 */
#include "display/display_in_rect.h"

#include <wx/brush.h>
#include <wx/dc.h>
#include <wx/pen.h>

const wxColour kDisplayWhite(255, 255, 255);

void CDisplayInRect::Draw(wxDC* dc)
{
    if (dc)
        DrawContent(dc, nullptr);
}

void CDisplayInRect::FillRect(wxDC& dc, const wxColour& pen, const wxColour& brush)
{
    dc.SetPen(wxPen(pen, 1, wxPENSTYLE_SOLID));
    dc.SetBrush(wxBrush(brush, wxBRUSHSTYLE_SOLID));
    dc.DrawRectangle(m_rect);
    dc.SetBrush(wxNullBrush);
    dc.SetPen(wxNullPen);
}
