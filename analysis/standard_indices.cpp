#include "analysis/standard_indices.h"

namespace {

bool IsValid(int32_t value)
{
    return value >= kLowestValidSpO2 && value <= kHighestValidSpO2;
}

// The scan for drops of `points` points. It is fed the seconds in order with the
// baseline of each; a drop keeps the baseline of its first second to its end.
class DropScan
{
public:
    DropScan(int32_t points, std::vector<BaselineDrop>& drops) : m_points(points), m_drops(drops) {}

    void Feed(int32_t i, int32_t value, bool valid, int64_t sum, int32_t count)
    {
        if (m_open) {
            if (valid && Below(value, m_drop.baselineSum, m_drop.baselineCount)) {
                ++m_drop.length;
                m_drop.valueSum += value;
                return;
            }
            // The second that ended the drop may start the next one.
            Close();
        }
        if (valid && count >= kBaselineLeastValid && Below(value, sum, count)) {
            m_drop = {i, 1, sum, count, value};
            m_open = true;
        }
    }

    void Close()
    {
        if (m_open && m_drop.length >= kDropLeastSeconds)
            m_drops.push_back(m_drop);
        m_open = false;
    }

private:
    bool Below(int32_t value, int64_t sum, int32_t count) const
    {
        return static_cast<int64_t>(value + m_points) * count <= sum;
    }

    int32_t m_points;
    std::vector<BaselineDrop>& m_drops;
    BaselineDrop m_drop{};
    bool m_open = false;
};

} // namespace

StandardIndices ComputeStandardIndices(const int32_t* spo2, size_t count)
{
    StandardIndices out;
    DropScan scan3(3, out.drops3);
    DropScan scan4(4, out.drops4);
    int64_t validSum = 0;
    int32_t lowest = kHighestValidSpO2;
    // The valid values of the seconds [i - 120, i), the baseline of second i.
    int64_t windowSum = 0;
    int32_t windowCount = 0;
    for (size_t k = 0; k < count; ++k) {
        const auto i = static_cast<int32_t>(k);
        const int32_t v = spo2[k];
        const bool valid = IsValid(v);
        scan3.Feed(i, v, valid, windowSum, windowCount);
        scan4.Feed(i, v, valid, windowSum, windowCount);
        if (valid) {
            ++out.validSeconds;
            validSum += v;
            out.secondsBelow90 += v < 90;
            lowest = v < lowest ? v : lowest;
            windowSum += v;
            ++windowCount;
        }
        if (k >= static_cast<size_t>(kBaselineSeconds)) {
            const int32_t leaving = spo2[k - kBaselineSeconds];
            if (IsValid(leaving)) {
                windowSum -= leaving;
                --windowCount;
            }
        }
    }
    scan3.Close();
    scan4.Close();

    // No valid second: no drop was found either, and no figure can be given.
    if (out.validSeconds == 0)
        return out;
    const double V = out.validSeconds;
    const double hours = V / 3600;
    out.meanSpO2 = static_cast<double>(validSum) / V;
    out.nadir = lowest;
    out.t90Percent = 100.0 * out.secondsBelow90 / V;
    out.ct90Minutes = out.secondsBelow90 / 60.0;
    out.odi3 = static_cast<double>(out.drops3.size()) / hours;
    out.odi4 = static_cast<double>(out.drops4.size()) / hours;
    // Each drop's area exactly, in units of 1/c: length × s − c × (sum of values).
    double area = 0;
    for (const BaselineDrop& d : out.drops3)
        area += static_cast<double>(d.length * d.baselineSum - d.baselineCount * d.valueSum) /
                d.baselineCount;
    out.desaturationArea = area / 60 / hours;
    return out;
}
