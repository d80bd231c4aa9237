#pragma once

#include <wx/graphics.h>
#include <wx/image.h>

#include <functional>
#include <vector>

// The artwork of the frame's and the toolbar's icons, each drawn by a function on a
// transparent 32 x 32 canvas.

constexpr int kIconSize = 32;

using IconPainter = std::function<void(wxGraphicsContext&)>;

struct IconArtwork
{
    const char* name; // the resource name the program loads it by
    IconPainter paint;
};

// Every icon the program loads, in the order of the contact sheet.
std::vector<IconArtwork> ToolbarIconArtwork();

// The program's own icon, the frame's "I0": a green heart with a pulse trace, drawn
// on the same 32 x 32 canvas.
IconPainter ProgramIconArtwork();

// Runs the painter on a transparent image of size x size pixels, anti-aliased.
wxImage PaintIcon(const IconPainter& painter, int size = kIconSize);
