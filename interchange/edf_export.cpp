/*
 * Gathers what an EDF+ export needs from a session and writes the session's CSV text to a file.
 * EdfAnnotations merges artifacts, analysis events, baseline drops and runs without a reading into
 * one list ordered by onset; EdfStartOf and EdfFieldText turn the start time and header texts into
 * what EDF+ can carry. These three only compute and return their result, while ExportCsv writes to
 * the disk.
 */
#include "interchange/edf_export.h"
#include "analysis/standard_indices.h"
#include "data/csv_export.h"
#include "data/output_file.h"
#include "data/session_data.h"
#include "data/session_header.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

// Runs of seconds whose value is 0, the analysis's "no reading", each as one
// annotation, so that a reader can leave them out of a mean or a minimum.
void AppendInvalidRuns(const CSessionData& record, uint8_t Sample::*value, const char* text,
                       std::vector<EdfAnnotation>& out)
{
    // One stored sample stands for one second, so an index is an onset. 97, 0, 0, 95 gives one
    // annotation with onset 1 and duration 2; a run still open at the last sample ends there.
    const uint32_t count = record.StoredCount();
    for (uint32_t i = 0; i < count;) {
        if (record.SampleAt(i)->*value != 0) {
            ++i;
            continue;
        }
        const uint32_t first = i;
        while (i < count && record.SampleAt(i)->*value == 0)
            ++i;
        out.push_back({first, i - first, text});
    }
}

} // namespace

std::vector<EdfAnnotation> EdfAnnotations(const CSessionData& record)
{
    std::vector<EdfAnnotation> out;
    for (const auto& [first, length] : record.Artifacts())
        out.push_back({first, length, kEdfArtifactText});
    for (const auto& [first, e] : record.Analysis().m_desatEvents)
        out.push_back({first, e.duration, kEdfDesaturationText});
    for (const auto& [first, e] : record.Analysis().m_pulseEvents)
        out.push_back({first, e.duration, kEdfPulseChangeText});
    // These drops are computed here from the SpO2 series of the last analysis, not taken from a
    // stored list.
    for (const BaselineDrop& d : ComputeStandardIndices(record.Analysis().m_spo2Series).drops3)
        out.push_back({d.first, d.length, kEdfDrop3Text});
    AppendInvalidRuns(record, &Sample::spo2, kEdfSpO2InvalidText, out);
    AppendInvalidRuns(record, &Sample::pulse, kEdfPulseInvalidText, out);
    // Stable, so events of the same second keep the order they were added in: artifacts first,
    // invalid runs last.
    std::stable_sort(out.begin(), out.end(), [](const EdfAnnotation& a, const EdfAnnotation& b) {
        return a.onset < b.onset;
    });
    return out;
}

EdfStart EdfStartOf(const StartTime& start)
{
    EdfStart edf;
    if (!start.Known())
        return edf;
    const int year = start.YearOfCentury();
    edf.year = year >= 85 ? 1900 + year : 2000 + year;
    edf.month = start.Month();
    edf.day = start.Day();
    edf.hour = start.Hour();
    edf.minute = start.Minute();
    edf.second = start.Second();
    return edf;
}

namespace {

// The Latin letters of U+00C0..U+017F without their marks, one letter each; '*' for
// those that become two letters, '?' for the two signs among them (x and divide).
constexpr char kLatinBase[] = "AAAAAA*CEEEEIIII"
                              "DNOOOOO?OUUUUY**"
                              "aaaaaa*ceeeeiiii"
                              "dnooooo?ouuuuy*y"
                              "AaAaAaCcCcCcCcDd"
                              "DdEeEeEeEeEeGgGg"
                              "GgGgHhHhIiIiIiIi"
                              "Ii**JjKkkLlLlLlL"
                              "lLlNnNnNnnNnOoOo"
                              "Oo**RrRrRrSsSsSs"
                              "SsTtTtTtUuUuUuUu"
                              "UuUuWwYyYZzZzZzs";
// 192 letters and the closing zero: a letter lost or added would shift all that follow it.
static_assert(sizeof kLatinBase == 0x180 - 0xC0 + 1, "");

std::string Transliterated(wxUniChar::value_type v)
{
    if (v < 0xC0 || v >= 0x180)
        return "?";
    const char base = kLatinBase[v - 0xC0];
    if (base != '*')
        return std::string(1, base);
    // Each '*' of the table needs its case here, as the default gives "oe".
    switch (v) {
    case 0xC6: return "AE";
    case 0xDE: return "Th";
    case 0xDF: return "ss";
    case 0xE6: return "ae";
    case 0xFE: return "th";
    case 0x132: return "IJ";
    case 0x133: return "ij";
    case 0x152: return "OE";
    default: return "oe"; // U+0153
    }
}

} // namespace

std::string EdfFieldText(const wxString& text)
{
    std::string out;
    for (wxUniChar c : text) {
        const wxUniChar::value_type v = c.GetValue();
        // Control characters and code 127 come out as '?'. The result can be longer than the text,
        // as "ß" becomes "ss".
        if (v == ' ')
            out += '_';
        else if (v > ' ' && v < 127)
            out += static_cast<char>(v);
        else
            out += Transliterated(v);
    }
    return out;
}

bool ExportCsv(const CSessionData& record, const wxString& path, wxString& message)
{
    COutputFile file(path);
    // Commit runs only after a successful Write, and `message` is touched only on failure.
    if (!file.Write(CsvText(record)) || !file.Commit()) {
        message = file.Error();
        return false;
    }
    return true;
}
