#pragma once

#include "data/session_header.h"
#include "tests/support/session_file_builder.h"

#include <string>
#include <vector>

// An hour at SpO2 97 and pulse 70 with `dips` drops to 91, one every five minutes
// from the fourth: each falls over 6 s, stays 20 s and climbs back over 6 s, so it
// is a desaturation event under the default criteria and a 4-point drop of the
// standard indices. The number of dips is what tells one night's figures from
// another's.
inline std::vector<uint8_t> NightBytes(const std::string& patient, const std::string& start,
                                       int dips, size_t seconds = 3600)
{
    std::vector<Sample> samples(seconds, Sample{70, 97});
    for (int k = 0; k < dips; ++k) {
        const size_t t0 = 240 + 300 * static_cast<size_t>(k);
        for (size_t i = 0; i < 32 && t0 + i < seconds; ++i) {
            const int depth = i < 6    ? static_cast<int>(i) + 1
                              : i < 26 ? 6
                                       : static_cast<int>(32 - i);
            samples[t0 + i].spo2 = static_cast<uint8_t>(97 - depth);
        }
    }
    SessionHeader header = HeaderFor(samples);
    header.SetStartTime(start);
    header.SetPatientName(wxString::FromUTF8(patient));
    header.age = 50;
    return SessionFileBytes(header, samples);
}

inline void WriteNight(const std::string& path, const std::string& patient,
                       const std::string& start, int dips, size_t seconds = 3600)
{
    WriteBytes(path, NightBytes(patient, start, dips, seconds));
}
