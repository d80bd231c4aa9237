#pragma once

#include "data/session_header.h"
#include "tests/support/cli_run.h"
#include "tests/support/session_file_builder.h"
#include "tests/support/text_lines.h"

#include <string>
#include <vector>

// Four hours built so that the answer is known by construction:
// - SpO2 97 throughout but for twelve desaturations, one every 1000 s from 600 s;
//   even ones fall by 7 to 90 over 14 s, odd ones by 12 to 85 over 24 s, one
//   point every two samples, and climb back one point a sample;
// - pulse 70 but for six rises of 10 bpm over 10 s, one every 2000 s from 900 s,
//   each falling back over 10 s; the fall runs on through the plateau that follows
//   it, far beyond 180 s, so only the rises are events;
// - ten minutes of zeros in both from 12600 s.
constexpr size_t kSamples = 4 * 3600;

inline std::vector<Sample> KnownNight()
{
    std::vector<uint8_t> spo2(kSamples, 97);
    std::vector<uint8_t> pulse(kSamples, 70);
    for (int k = 0; k < 12; ++k) {
        const size_t t0 = 600 + 1000 * static_cast<size_t>(k);
        const int depth = k % 2 == 0 ? 7 : 12;
        for (int j = 1; j <= 2 * depth; ++j)
            spo2[t0 + j] = static_cast<uint8_t>(97 - (j + 1) / 2);
        for (int i = 1; i <= depth; ++i)
            spo2[t0 + 2 * depth + i] = static_cast<uint8_t>(97 - depth + i);
    }
    for (int k = 0; k < 6; ++k) {
        const size_t p0 = 900 + 2000 * static_cast<size_t>(k);
        for (int j = 1; j <= 10; ++j) {
            pulse[p0 + j] = static_cast<uint8_t>(70 + j);
            pulse[p0 + 10 + j] = static_cast<uint8_t>(80 - j);
        }
    }
    for (size_t i = 12600; i < 13200; ++i)
        spo2[i] = pulse[i] = 0;

    std::vector<Sample> samples(kSamples);
    for (size_t i = 0; i < kSamples; ++i)
        samples[i] = {pulse[i], spo2[i]};
    return samples;
}

inline std::string WriteKnownNight(const std::string& name, int recordSize)
{
    const std::vector<Sample> samples = KnownNight();
    SessionHeader header = HeaderFor(samples);
    header.SetStartTime("03/05/24 22:15:00");
    header.SetPatientName(wxString::FromUTF8("Müller"));
    header.SetComments(wxString::FromUTF8("Nachtschlaf €"));
    header.age = 61;
    header.sex = 2;
    header.height = 172;
    header.weight = 80;
    const std::string path = TempPath(name);
    WriteBytes(path, SessionFileBytes(header, samples, recordSize));
    return path;
}
