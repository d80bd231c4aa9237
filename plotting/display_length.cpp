#include "plotting/display_length.h"

#include <cstdint>
#include <limits>

namespace {

// The whole text must be a base-10 integer, and not a negative one.
bool ReadCount(const wxString& text, long& value)
{
    return text.ToLong(&value, 10) && value >= 0;
}

} // namespace

DisplayLengthResult ParseDisplayLength(const wxString& hourText, const wxString& minuteText,
                                       bool allData)
{
    if (allData)
        return {-1, wxString()};
    const wxString badHour = "Please input valid number for hour.";
    long hours = 0;
    if (!ReadCount(hourText, hours))
        return {std::nullopt, badHour};
    long minutes = 0;
    if (!ReadCount(minuteText, minutes))
        return {std::nullopt, "Please input valid number for minute."};
    // The span is a signed 32-bit number of seconds everywhere after this dialog; a
    // longer one would wrap into a negative or a wrong window.
    const int64_t seconds = static_cast<int64_t>(minutes) * 60 + static_cast<int64_t>(hours) * 3600;
    if (minutes > std::numeric_limits<int32_t>::max() / 60 ||
        hours > std::numeric_limits<int32_t>::max() / 3600 ||
        seconds > std::numeric_limits<int32_t>::max())
        return {std::nullopt, badHour};
    return {static_cast<int>(seconds), wxString()};
}

void SplitDisplayLength(int spanSeconds, int& hours, int& minutes)
{
    const int m = (spanSeconds / 60) % 1440;
    hours = m / 60;
    minutes = m % 60;
}
