#pragma once

#include <cstdint>

// A run longer than this many samples is never an event; it is not shortened either.
constexpr int32_t MaxEventDuration = 180;

// One desaturation or pulse-rate event. Its first sample index is the key of the map
// that holds it; its last sample index is that key plus `duration`.
struct EventRecord
{
    int32_t startValue;
    // For a desaturation event this is the lowest SpO2 of the event (its nadir).
    int32_t endValue;
    int32_t duration;
};

inline bool operator==(const EventRecord& a, const EventRecord& b)
{
    return a.startValue == b.startValue && a.endValue == b.endValue && a.duration == b.duration;
}
