#pragma once

#include <cstdint>

// The detection criteria shared by every session of a run. They live in memory
// only: every start of the program begins with these values.
struct AnalysisCriteria
{
    int32_t desatDrop = 4;         // percentage points
    int32_t desatMinDuration = 10; // samples
    int32_t pulseChange = 6;       // beats per minute
    int32_t pulseMinDuration = 8;  // samples
};
