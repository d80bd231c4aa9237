#pragma once

#include <string>
#include <vector>

#include <edflib.h>

// One signal of an EDF file written for a test with EDFlib, the library sleep
// laboratories' software is built on, so the files are what other programs write.
struct EdfTestSignal
{
    std::string label;
    std::string dimension;
    int samplesPerRecord;
    double physMin, physMax;
    int digMin, digMax;
    std::vector<double> values; // physical values, samplesPerRecord per record
};

struct EdfTestFile
{
    std::vector<EdfTestSignal> signals;
    int recordDuration10us = 100000; // one second
    int year = 2024, month = 3, day = 5, hour = 22, minute = 15, second = 30;
    std::string patientName;
    int gender = -1; // EDFlib's: 1 male, 0 female; -1 not set
    int birthYear = 0, birthMonth = 0, birthDay = 0; // year 0: not set
    bool plus = true;
};

// Writes the file; false when EDFlib refuses a parameter or the file.
inline bool WriteEdfTestFile(const std::string& path, const EdfTestFile& f)
{
    const int n = static_cast<int>(f.signals.size());
    const int h = edfopen_file_writeonly(path.c_str(),
                                         f.plus ? EDFLIB_FILETYPE_EDFPLUS : EDFLIB_FILETYPE_EDF, n);
    if (h < 0)
        return false;
    bool ok = edf_set_datarecord_duration(h, f.recordDuration10us) == 0 &&
              edf_set_startdatetime(h, f.year, f.month, f.day, f.hour, f.minute, f.second) == 0;
    if (!f.patientName.empty())
        ok = ok && edf_set_patientname(h, f.patientName.c_str()) == 0;
    if (f.gender >= 0)
        ok = ok && edf_set_gender(h, f.gender) == 0;
    if (f.birthYear != 0)
        ok = ok && edf_set_birthdate(h, f.birthYear, f.birthMonth, f.birthDay) == 0;
    size_t records = 0;
    for (int i = 0; i < n && ok; ++i) {
        const EdfTestSignal& s = f.signals[i];
        ok = edf_set_samplefrequency(h, i, s.samplesPerRecord) == 0 &&
             edf_set_physical_minimum(h, i, s.physMin) == 0 &&
             edf_set_physical_maximum(h, i, s.physMax) == 0 &&
             edf_set_digital_minimum(h, i, s.digMin) == 0 &&
             edf_set_digital_maximum(h, i, s.digMax) == 0 &&
             edf_set_label(h, i, s.label.c_str()) == 0 &&
             edf_set_physical_dimension(h, i, s.dimension.c_str()) == 0;
        records = s.values.size() / s.samplesPerRecord;
    }
    for (size_t r = 0; r < records && ok; ++r) {
        for (const EdfTestSignal& s : f.signals) {
            std::vector<double> chunk(s.values.begin() + r * s.samplesPerRecord,
                                      s.values.begin() + (r + 1) * s.samplesPerRecord);
            ok = ok && edfwrite_physical_samples(h, chunk.data()) == 0;
        }
    }
    return edfclose_file(h) == 0 && ok;
}

inline EdfTestFile EdfOf(std::vector<EdfTestSignal> signals, int recordDuration10us = 100000)
{
    EdfTestFile f;
    f.signals = std::move(signals);
    f.recordDuration10us = recordDuration10us;
    return f;
}
