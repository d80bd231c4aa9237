#pragma once

#include <utility>
#include <vector>

#include <wx/string.h>

class wxControl;
class wxWindow;

// Dialogs are laid out in fixed pixels that suit a smaller system font than GTK's.
// These give every control at least the size GTK needs to show its label and its
// content whole (its best size), and let the dialog grow to hold them.

// Widens and heightens `control` to its best size where its size falls short.
void GiveBestSize(wxWindow& control);

// Grows the client area of `window` so that every shown child ends at least
// `margin` pixels inside it; never shrinks it.
void GrowToFitChildren(wxWindow& window, int margin);

// The longest text a control must show whole: a field's longest allowed entry, a
// combo box's longest item, which its current items may not include.
using LongestContent = std::vector<std::pair<wxControl*, wxString>>;

// For a dialog whose layout has no rules of its own beyond its pixel positions:
// gives every control at least its best size and the size of the longest content
// given, and keeps the layout readable: a control that would now overlap one before
// it in its row moves right, one below it moves down, a group box grows round what
// it frames, and the dialog grows to hold everything. Controls that overlap nothing
// keep their positions.
void FitControlsToContent(wxWindow& dialog, const LongestContent& longest = {});
