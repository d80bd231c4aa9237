#pragma once

#include <cstdint>

#include <wx/font.h>

class wxDC;

// A report font whose em is `pixels` logical units high on any device context
// drawn through cairo (the preview, memory bitmaps, PDF), whatever resolution the
// context reports. Built without a screen, so that a PDF can be drawn headless.
// An empty face is the report's default face.
wxFont ReportFont(double pixels, wxFontWeight weight, wxFontStyle style,
                  const wxString& face = wxString());

// Lets text on `dc` measure as its outlines do rather than snapped to whole device
// pixels, so that rows of text on a small preview page add up like those on paper.
void UseUnhintedTextMetrics(wxDC& dc);
