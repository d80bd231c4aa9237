#include "report/font_em_size.h"
#include "report/report_fonts.h"

#include <cmath>

#include <wx/font.h>

// A GDI font asked for by a negative height has an em of that many logical units on
// whatever device context it is selected into, printer or screen.
void SetFontEmPixels(wxFont& font, double pixels)
{
    font.SetPixelSize(wxSize(0, static_cast<int>(std::lround(pixels))));
}

// GDI lays text out in logical units already; there are no device-pixel metrics
// to turn off.
void UseUnhintedTextMetrics(wxDC&) {}
