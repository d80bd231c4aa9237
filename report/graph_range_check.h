#pragma once

#include <array>
#include <cstdint>

// Whether the report charts' ranges (SpO2 maximum and minimum, pulse maximum and
// minimum) are what the Graph Setting dialog accepts: SpO2 maximum 1..100, minimum
// 0..99, pulse maximum 1..350, minimum 0..349, each minimum below its maximum.
bool ValidGraphRanges(const std::array<int32_t, 4>& ranges);
