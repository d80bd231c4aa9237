/*
 * Prepares what the EDF+ writer needs from a session, namely annotations in time order, a checked
 * start time and plain ASCII header texts, and writes the CSV export. Both exports put their
 * output in place through CReplacingFile.
 */
#include "data/edf_export.h"
#include "data/csv_export.h"
#include "data/replacing_file.h"
#include "data/session_data.h"
#include "data/session_header.h"

#include <algorithm>
#include <cstdio>

namespace {

std::string Describe(const char* format, int a, int b, int c)
{
    char text[48];
    // Text beyond 47 characters is cut off, not written past the buffer.
    std::snprintf(text, sizeof text, format, a, b, c);
    return text;
}

} // namespace

std::vector<EdfAnnotation> EdfAnnotations(const CSessionData& record)
{
    std::vector<EdfAnnotation> out;
    for (const auto& [first, length] : record.m_artifactRanges)
        out.push_back({first, length, "Artifact"});
    for (const auto& [first, e] : record.Analysis().m_desatEvents) {
        // A fall from 96 to 91 reads "Desaturation 5% (96% to 91%)".
        out.push_back({first, e.duration,
                       Describe("Desaturation %d%% (%d%% to %d%%)", e.startValue - e.endValue,
                                e.startValue, e.endValue)});
    }
    for (const auto& [first, e] : record.Analysis().m_pulseEvents) {
        // The change keeps its sign: 70 to 92 reads "Pulse +22 bpm (70 to 92)".
        out.push_back({first, e.duration,
                       Describe("Pulse %+d bpm (%d to %d)", e.endValue - e.startValue, e.startValue,
                                e.endValue)});
    }
    // Stable, so at equal onsets artifacts stay ahead of desaturations, and those ahead of pulse
    // events.
    std::stable_sort(out.begin(), out.end(), [](const EdfAnnotation& a, const EdfAnnotation& b) {
        return a.onset < b.onset;
    });
    return out;
}

EdfStart EdfStartFromText(const wxString& startText)
{
    int month = 0, day = 0, year = 0, hour = 0, minute = 0, second = 0;
    char end = 0;
    const std::string text = startText.ToStdString();
    EdfStart start;
    // The final %c catches leftovers: a clean text matches 6 items, while one with anything after
    // the seconds matches 7 and gives the default start.
    if (std::sscanf(text.c_str(), "%2d/%2d/%2d %2d:%2d:%2d%c", &month, &day, &year, &hour, &minute,
                    &second, &end) != 6 ||
        month < 1 || month > 12 || day < 1 || day > 31 || year < 0 || year > 99 || hour < 0 ||
        hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59)
        return start;
    // The two-digit year turns at 85: 85 means 1985, 84 means 2084.
    start.year = year >= 85 ? 1900 + year : 2000 + year;
    start.month = month;
    start.day = day;
    start.hour = hour;
    start.minute = minute;
    start.second = second;
    return start;
}

std::string EdfFieldText(const wxString& text)
{
    std::string out;
    for (wxUniChar c : text) {
        const wxUniChar::value_type v = c.GetValue();
        // Spaces separate the subfields of an EDF+ header, so one inside a text becomes an
        // underscore.
        if (v == ' ')
            out += '_';
        else if (v > ' ' && v < 127)
            out += static_cast<char>(v);
        else
            out += '?';
    }
    return out;
}


bool ExportCsv(const CSessionData& record, const wxString& path, wxString& message)
{
    CReplacingFile file(path);
    // Commit runs only after a successful write; file.Error() supplies the message for either
    // failure.
    if (!file.Write(CsvText(record)) || !file.Commit()) {
        message = file.Error();
        return false;
    }
    return true;
}
