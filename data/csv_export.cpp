#include "data/csv_export.h"
#include "data/session_data.h"

#include <cstdio>

std::string CsvText(const CSessionData& record)
{
    static const char kHeaderLine[] = "\"SPO2\",\"PULSE\"\r\n";
    // The longest line, "127","255" with CR LF, is 13 bytes.
    constexpr size_t kLongestLine = 13;

    uint32_t stored = record.StoredCount();
    std::string text;
    text.reserve(sizeof kHeaderLine + static_cast<size_t>(stored) * kLongestLine);
    text += kHeaderLine;
    char line[32];
    for (uint32_t i = 0; i < stored; ++i) {
        const Sample* s = record.SampleAt(i);
        int length = std::snprintf(line, sizeof line, "\"%d\",\"%d\"\r\n", s->spo2, s->pulse);
        text.append(line, static_cast<size_t>(length));
    }
    return text;
}
