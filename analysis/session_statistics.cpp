/*
 * Derives counts, means and durations from what AnalyseRecording stored. Figures about values read
 * the histograms, figures about events walk the event maps, and only DesatTimeBelow goes back to
 * the series. Levels are exclusive: a value equal to the level is not below it.
 */
#include "analysis/session_analysis.h"

#include <algorithm>

// Read-only figures over the last analysis pass. Nothing is cached, so a figure
// always follows the latest pass and the current criteria level.

namespace {

constexpr int kHistogramValues = 256;

double MeanOfValid(const ValueHistogram& histogram)
{
    int64_t sum = 0;
    int64_t count = 0;
    // Starting at 1 keeps blanked and invalid seconds out of both sum and count: ten zeros, one 90
    // and two 96s give 282 / 3 = 94.
    for (int v = 1; v < kHistogramValues; ++v) {
        sum += static_cast<int64_t>(v) * histogram[v];
        count += histogram[v];
    }
    return count == 0 ? 0.0 : static_cast<double>(sum) / static_cast<double>(count);
}

int TotalDuration(const std::map<int32_t, EventRecord>& events)
{
    int total = 0;
    for (const auto& entry : events)
        total += entry.second.duration;
    return total;
}

} // namespace

int SessionAnalysis::CountSpO2Below(int level) const
{
    int count = 0;
    for (int v = 1; v < std::min(level, kHistogramValues); ++v)
        count += m_spo2Histogram[v];
    return count;
}

int SessionAnalysis::CountDesatEventsBelow(int level) const
{
    return static_cast<int>(
        std::count_if(m_desatEvents.begin(), m_desatEvents.end(),
                      [level](const auto& entry) { return entry.second.endValue < level; }));
}

int SessionAnalysis::MinDesatLow() const
{
    // 100 is the result when there are no events, and also the highest this figure can be.
    int lowest = 100;
    for (const auto& entry : m_desatEvents)
        lowest = std::min(lowest, entry.second.endValue);
    return lowest;
}

double SessionAnalysis::AvgDesatLowBelow(int level) const
{
    int64_t sum = 0;
    int count = 0;
    for (const auto& entry : m_desatEvents) {
        if (entry.second.endValue < level) {
            sum += entry.second.endValue;
            ++count;
        }
    }
    return count == 0 ? 0.0 : static_cast<double>(sum) / count;
}

int SessionAnalysis::TotalDesatEventDuration() const
{
    return TotalDuration(m_desatEvents);
}

int SessionAnalysis::TotalPulseEventDuration() const
{
    return TotalDuration(m_pulseEvents);
}

int SessionAnalysis::DesatTimeBelow(int level) const
{
    int total = 0;
    for (const auto& [start, event] : m_desatEvents) {
        if (event.endValue >= level || event.duration <= 0)
            continue;
        for (int j = 1; j <= event.duration; ++j) {
            size_t at = static_cast<size_t>(start) + static_cast<size_t>(j);
            if (at < m_spo2Series.size() && m_spo2Series[at] < level) {
                // A fall never rises again before its end, so every sample from the first low one
                // to the last is below the level. With a duration of 12 and the first low sample
                // at j = 5, samples 5 to 12 add 12 - 5 + 1 = 8.
                total += event.duration - j + 1;
                break;
            }
        }
    }
    return total;
}

double SessionAnalysis::MeanSpO2() const
{
    return MeanOfValid(m_spo2Histogram);
}

double SessionAnalysis::MeanPulse() const
{
    return MeanOfValid(m_pulseHistogram);
}

int SessionAnalysis::LowestPulse() const
{
    // Going upwards, the first value that occurred is the lowest; 0 means there was no valid
    // pulse.
    for (int v = 1; v < kHistogramValues; ++v)
        if (m_pulseHistogram[v] != 0)
            return v;
    return 0;
}
