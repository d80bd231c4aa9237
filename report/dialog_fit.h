#pragma once

#include <wx/toplevel.h>
#include <wx/window.h>

// Dialogs are laid out in fixed pixels that suit a smaller system font than GTK's:
// these give every control at least the size GTK needs to show its label and
// content whole, at its place, and let the window grow to hold them.

// Widens and heightens `control` to its best size where its size falls short.
void GiveBestSize(wxWindow& control);

// Grows the client area of `window` so that every child ends at least `margin`
// pixels inside it; never shrinks it.
void GrowToFitChildren(wxTopLevelWindow& window, int margin);
