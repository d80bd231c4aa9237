#include "data/edf_export.h"
#include "data/replacing_file.h"
#include "data/session_data.h"
#include "data/session_header.h"

#include <algorithm>
#include <cstdio>

#include <edflib.h>

namespace {

// EDFlib counts annotation times in units of 100 microseconds.
constexpr long long kEdfTicksPerSecond = 10000;

constexpr int kSpO2Signal = 0;
constexpr int kPulseSignal = 1;

bool SetSignal(int handle, int signal, const char* label, const char* dimension, int maximum)
{
    // Physical range equal to the digital one: a gain of exactly 1, so readers get
    // the stored whole numbers back without rounding.
    return edf_set_samplefrequency(handle, signal, 1) == 0 &&
           edf_set_digital_minimum(handle, signal, 0) == 0 &&
           edf_set_digital_maximum(handle, signal, maximum) == 0 &&
           edf_set_physical_minimum(handle, signal, 0) == 0 &&
           edf_set_physical_maximum(handle, signal, maximum) == 0 &&
           edf_set_label(handle, signal, label) == 0 &&
           edf_set_physical_dimension(handle, signal, dimension) == 0;
}

bool SetHeaderFields(int handle, const SessionHeader& header, int annotationSignals)
{
    const EdfStart start = EdfStartFromText(header.StartTimeText());
    bool ok = edf_set_startdatetime(handle, start.year, start.month, start.day, start.hour,
                                    start.minute, start.second) == 0;
    const std::string name = EdfFieldText(header.PatientNameText());
    if (ok && !name.empty())
        ok = edf_set_patientname(handle, name.c_str()) == 0;
    // EDFlib's codes: 1 male, 0 female; without a call the field says "X".
    if (ok && (header.sex == 1 || header.sex == 2))
        ok = edf_set_gender(handle, header.sex == 1 ? 1 : 0) == 0;
    const std::string comments = EdfFieldText(header.CommentsText());
    if (ok && !comments.empty())
        ok = edf_set_recording_additional(handle, comments.c_str()) == 0;
    return ok && edf_set_equipment(handle, "Velora") == 0 &&
           edf_set_number_of_annotation_signals(handle, annotationSignals) == 0;
}

bool WriteEdf(int handle, const CSessionData& record, const SessionHeader& header,
              const std::vector<EdfAnnotation>& annotations)
{
    const uint32_t count = record.StoredCount();
    // Each annotation signal carries one annotation per data record: enough of them
    // that every annotation finds a place (the library drops what does not fit).
    const size_t perSignal = count;
    const int annotationSignals = static_cast<int>(
        std::clamp<size_t>((annotations.size() + perSignal - 1) / perSignal, 1, 64));
    if (!SetSignal(handle, kSpO2Signal, "SpO2", "%", 127) ||
        !SetSignal(handle, kPulseSignal, "Pulse", "bpm", 255) ||
        !SetHeaderFields(handle, header, annotationSignals))
        return false;
    for (uint32_t i = 0; i < count; ++i) {
        const Sample* sample = record.SampleAt(i);
        int values[2] = {sample->spo2, sample->pulse};
        if (edf_blockwrite_digital_samples(handle, values) != 0)
            return false;
    }
    for (const EdfAnnotation& a : annotations) {
        if (edfwrite_annotation_latin1(handle, a.onset * kEdfTicksPerSecond,
                                       a.duration * kEdfTicksPerSecond, a.text.c_str()) != 0)
            return false;
    }
    return true;
}

} // namespace

bool ExportEdf(const CSessionData& record, const SessionHeader& header, const wxString& path,
               wxString& message)
{
    if (record.StoredCount() == 0) {
        message = "Nothing to export: the session holds no samples.";
        return false;
    }
    CReplacingFile file(path);
    if (!file.IsOk()) {
        message = file.Error();
        return false;
    }
    const int handle = edfopen_file_writeonly(file.TempPath().c_str(), EDFLIB_FILETYPE_EDFPLUS, 2);
    if (handle < 0) {
        message = "Cannot write " + path + ": the EDF+ file could not be created.";
        return false;
    }
    const bool written = WriteEdf(handle, record, header, EdfAnnotations(record));
    // Closing writes the annotations and the final record count into the header.
    const bool closed = edfclose_file(handle) == 0;
    if (!written || !closed) {
        message = "Cannot write " + path + ": writing the EDF+ file failed.";
        return false;
    }
    if (!file.Commit()) {
        message = file.Error();
        return false;
    }
    return true;
}
