#pragma once

#include <utility>
#include <vector>

#include <wx/string.h>

class wxControl;
class wxWindow;

// The longest text a control must show whole: a field's longest allowed entry, a
// combo box's longest item, which its current items may not include.
using LongestContent = std::vector<std::pair<wxControl*, wxString>>;

// Gives every control of a dialog laid out at fixed pixel positions at least the
// size the toolkit needs for its label and its content (its best size, and the
// longest content given), and keeps the layout readable: a control that would now
// overlap one before it in its row moves right, one below it moves down, a group
// box grows round what it frames, and the dialog grows to hold everything.
// Controls that overlap nothing keep their positions.
void FitControlsToContent(wxWindow& dialog, const LongestContent& longest = {});
