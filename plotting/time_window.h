#pragma once

#include "plotting/time_labels.h"

#include <cstdint>

// The window of samples the device view shows for a span of the time-scale buttons
// or a manual length: its length in samples, its time tick step and its label
// formatter.
struct SpanWindow
{
    int length;
    int step;
    TimeLabelFormatter formatter;
};

// `span` is seconds, or -1 for all data (the window then holds `sessionCount`).
SpanWindow WindowForSpan(int span, uint32_t sessionCount);

// First sample of a window of `length` samples over a session of `count` samples.
// Following, the window ends with the newest sample; otherwise it moves by `shift`
// from `currentFirst` and is clamped to the recording.
int WindowStart(uint32_t count, int length, int currentFirst, int shift, bool follow);
