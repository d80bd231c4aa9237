#pragma once

#include <wx/bitmap.h>
#include <wx/colour.h>
#include <wx/image.h>

// Helpers of the GUI tests. The test program runs one wxApp under Xvfb; a modal
// dialog that no wxTEST_DIALOG expects fails the test and is cancelled, and a wx
// assert fails the test instead of opening its dialog.

// Lets pending events, idle handlers and the X server catch up.
void PumpEvents();

// The colour of one pixel of a bitmap.
wxColour PixelAt(const wxBitmap& bitmap, int x, int y);

// Same size and the same RGB at every pixel.
bool SameImage(const wxImage& a, const wxImage& b);
inline bool SameBitmap(const wxBitmap& a, const wxBitmap& b)
{
    return SameImage(a.ConvertToImage(), b.ConvertToImage());
}
