/*
 * Builds the whole table in one string through CsvWriter, reserving the room beforehand.
 */
#include "data/csv_export.h"
#include "data/csv_writer.h"
#include "data/session_data.h"

std::string CsvText(const CSessionData& record)
{
    // The header line, then the longest line, "127","255" with CR LF, 13 bytes.
    constexpr size_t kHeaderLine = 16;
    constexpr size_t kLongestLine = 13;

    const uint32_t stored = record.StoredCount();
    std::string text;
    // Two samples reserve 16 + 2 * 13 = 42 bytes. The cast comes before the multiplication, which
    // is then done in size_t, not 32 bits.
    text.reserve(kHeaderLine + static_cast<size_t>(stored) * kLongestLine);
    CsvWriter csv(text, CsvQuoting::Always, "\r\n");
    csv.Field("SPO2");
    csv.Field("PULSE");
    csv.EndRow();
    for (uint32_t i = 0; i < stored; ++i) {
        const Sample* s = record.SampleAt(i);
        csv.Field(s->spo2);
        csv.Field(s->pulse);
        csv.EndRow();
    }
    return text;
}
