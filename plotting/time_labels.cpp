/*
 * Splits seconds into clock fields by integer division, so labels are cut off, not rounded.
 */
#include "plotting/time_labels.h"

wxString DefaultTimeLabel(int seconds)
{
    // 45 gives "45", 125 gives "2:05" and 3725 gives "1:02:05".
    if (seconds < 60)
        return wxString::Format("%d", seconds);
    if (seconds < 3600)
        return wxString::Format("%d:%02d", seconds / 60, seconds % 60);
    return wxString::Format("%d:%02d:%02d", seconds / 3600, seconds % 3600 / 60, seconds % 60);
}

wxString TimeLabelSeconds(int seconds)
{
    // Below an hour a colon leads: 65 gives ":1:05".
    if (seconds < 60)
        return wxString::Format(":%d", seconds);
    if (seconds < 3600)
        return wxString::Format(":%d:%02d", seconds / 60, seconds % 60);
    return wxString::Format("%d:%02d:%02d", seconds / 3600, seconds % 3600 / 60, seconds % 60);
}

wxString TimeLabelMinutes(int seconds)
{
    // Left-over seconds are dropped: 3599 gives "59", 3660 gives "1:01".
    if (seconds < 3600)
        return wxString::Format("%d", seconds / 60);
    return wxString::Format("%d:%02d", seconds / 3600, seconds % 3600 / 60);
}

wxString FormatValue(int value)
{
    return wxString::Format("%d", value);
}
