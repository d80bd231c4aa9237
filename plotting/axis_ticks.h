#pragma once

#include "plotting/time_labels.h"

#include <functional>
#include <vector>

#include <wx/string.h>

// Where the ticks of a trend graph's axes go and which of them carry a label. The
// widths of texts come from the caller, who knows the font.

struct TimeTick
{
    int t; // sample index
    int x;
    wxString label;
    int labelWidth;
    bool labelled; // long tick with its label, otherwise a short tick alone
};

// Ticks of the window [first, end) every `step` samples, on round clock times: the
// first tick is the first index whose clock time is a multiple of the step. A tick
// is labelled only when its label, centred on it, starts at least a space (the width
// of " ") after the end of the last label. No tick falls on `end`; a step of 0 or
// less gives no ticks. Of the ticks that fall into one pixel column only the first
// is given.
std::vector<TimeTick> LayoutTimeTicks(int first, int end, int step, int timeOffset, int left,
                                      int right, TimeLabelFormatter formatter,
                                      const std::function<int(const wxString&)>& labelWidth);

struct ValueTick
{
    int value;
    int y;
    bool labelled;
};

// The ticks min, min + step, ... that lie below max - 1; the maximum is not among
// them, it is always labelled at the top.
int ValueTickCount(int min, int max, int step);

// The ticks of ValueTickCount from the bottom up. A tick whose label would come
// within one text row of the last label or of the top label gets no label.
std::vector<ValueTick> LayoutValueTicks(int min, int max, int step, int top, int bottom, int row);

// x of an axis title that starts at its labels' x, pulled in when it would end past
// the graph's right edge (less the labels' margin).
int AxisTitleX(int labelX, int titleWidth, int labelMargin, int graphWidth);
