#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// Counts of the values 0..255 of one analysed series. A value that never occurred
// reads as 0, exactly as a missing entry of an ordered map would.
class ValueHistogram
{
public:
    void Clear() { m_counts.fill(0); }
    void Add(uint8_t value) { ++m_counts[value]; }
    void Add(uint8_t value, int32_t count) { m_counts[value] += count; }
    int32_t operator[](int value) const
    {
        return value >= 0 && value < 256 ? m_counts[static_cast<size_t>(value)] : 0;
    }
    bool Empty() const
    {
        for (int32_t c : m_counts)
            if (c != 0)
                return false;
        return true;
    }

private:
    std::array<int32_t, 256> m_counts{};
};
