#pragma once

#include <cstdint>

#include <wx/font.h>

// A report font whose em is `pixels` logical units high on any device context
// drawn through cairo (the preview, memory bitmaps, PDF), whatever resolution the
// context reports. Built without a screen, so that a PDF can be drawn headless.
// An empty face is the report's default face.
wxFont ReportFont(int32_t pixels, wxFontWeight weight, wxFontStyle style,
                  const wxString& face = wxString());
