#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

// The oximetry indices a sleep laboratory reports, computed beside the report's own
// figures so that a night can be compared with other tools. They follow fixed rules
// of their own: a second counts only when its SpO2 is 50 to 100, and a drop is
// measured against the mean of the two minutes before it, not against the start of
// a monotone run.

// A drop below the baseline that lasted long enough to count.
struct BaselineDrop
{
    int32_t first;         // first second of the drop
    int32_t length;        // seconds, counting the first
    int64_t baselineSum;   // s: the valid values of the 120 seconds before `first`
    int32_t baselineCount; // c: how many of them were valid
    int64_t valueSum;      // the SpO2 of the drop's seconds, added up
};

inline bool operator==(const BaselineDrop& a, const BaselineDrop& b)
{
    return a.first == b.first && a.length == b.length && a.baselineSum == b.baselineSum &&
           a.baselineCount == b.baselineCount && a.valueSum == b.valueSum;
}

// What the indices of one night are. Without a valid second every figure is empty
// and no drop is found.
struct StandardIndices
{
    int32_t validSeconds = 0;   // V
    int32_t secondsBelow90 = 0; // valid seconds with SpO2 below 90
    std::optional<double> meanSpO2;
    std::optional<int32_t> nadir;
    std::optional<double> t90Percent;  // share of V below 90
    std::optional<double> ct90Minutes; // time below 90
    std::optional<double> odi3;        // counted 3-point drops per hour of V
    std::optional<double> odi4;
    // Over the counted 3-point drops: baseline minus SpO2, second by second, in
    // %·min per hour of V.
    std::optional<double> desaturationArea;
    std::vector<BaselineDrop> drops3; // the counted drops of at least 3 points
    std::vector<BaselineDrop> drops4; // and of at least 4 points
};

// A second whose SpO2 takes part in the indices.
constexpr int32_t kLowestValidSpO2 = 50;
constexpr int32_t kHighestValidSpO2 = 100;
// The baseline is the mean of the valid values of this many seconds before a second,
// and exists only when at least kBaselineLeastValid of them are valid.
constexpr int32_t kBaselineSeconds = 120;
constexpr int32_t kBaselineLeastValid = 60;
// A drop counts when it lasts at least this many seconds.
constexpr int32_t kDropLeastSeconds = 10;

// The indices of an analysed SpO2 series (one value a second, 0 where blanked as
// artifact). The comparison with the baseline is made in integers, (v + X) × c ≤ s,
// so that every program that follows these rules finds the same drops.
StandardIndices ComputeStandardIndices(const int32_t* spo2, size_t count);
inline StandardIndices ComputeStandardIndices(const std::vector<int32_t>& spo2)
{
    return ComputeStandardIndices(spo2.data(), spo2.size());
}
