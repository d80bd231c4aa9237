#pragma once

#include <functional>
#include <vector>

#include <wx/string.h>

// Breaks `text` into the lines that fit `width`, as `measure` gives a text's width:
// at its own line breaks first, then between words; a word wider than a line is
// broken between characters. Spaces at a break are dropped. An empty text gives no
// lines.
std::vector<wxString> BreakIntoLines(const wxString& text, int width,
                                     const std::function<int(const wxString&)>& measure);
