#pragma once

#include <wx/string.h>

// Turns seconds after midnight (0..86399) into the text of a time-axis label.
using TimeLabelFormatter = wxString (*)(int secondsAfterMidnight);

wxString DefaultTimeLabel(int seconds);
wxString TimeLabelSeconds(int seconds);
wxString TimeLabelMinutes(int seconds);
wxString FormatValue(int value);
