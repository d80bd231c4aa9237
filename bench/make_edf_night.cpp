// Writes a polysomnograph's night for the opening benchmark: 24 hours of SpO2 and
// heart rate at 256 Hz each, in EDF+ through EDFlib, scaled over the full 16-bit
// range as sleep laboratories store them.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <edflib.h>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make-edf-night OUT.edf\n");
        return 2;
    }
    constexpr int kRate = 256;
    constexpr int kSeconds = 24 * 3600;
    const int h = edfopen_file_writeonly(argv[1], EDFLIB_FILETYPE_EDFPLUS, 2);
    if (h < 0)
        return 1;
    const char* labels[] = {"SpO2", "HR"};
    const char* units[] = {"%", "bpm"};
    const double maxima[] = {100, 250};
    for (int s = 0; s < 2; ++s) {
        edf_set_samplefrequency(h, s, kRate);
        edf_set_physical_minimum(h, s, 0);
        edf_set_physical_maximum(h, s, maxima[s]);
        edf_set_digital_minimum(h, s, -32768);
        edf_set_digital_maximum(h, s, 32767);
        edf_set_label(h, s, labels[s]);
        edf_set_physical_dimension(h, s, units[s]);
    }
    edf_set_startdatetime(h, 2024, 3, 5, 22, 0, 0);
    std::vector<double> spo2(kRate), pulse(kRate);
    for (int t = 0; t < kSeconds; ++t) {
        for (int i = 0; i < kRate; ++i) {
            const double x = t + i / static_cast<double>(kRate);
            spo2[i] = 94 + 3 * std::sin(x / 97.0) + (i % 7) * 0.1;
            pulse[i] = 65 + 10 * std::sin(x / 300.0) + (i % 5) * 0.2;
        }
        if (edfwrite_physical_samples(h, spo2.data()) != 0 ||
            edfwrite_physical_samples(h, pulse.data()) != 0)
            return 1;
    }
    return edfclose_file(h) == 0 ? 0 : 1;
}
