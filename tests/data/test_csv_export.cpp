/*
 * Fills a record with samples through the device frame path and compares the whole CSV text, byte
 * for byte, including the CR LF line ends.
 */
#include "data/csv_export.h"
#include "data/device_frame.h"
#include "data/session_data.h"

#include <gtest/gtest.h>

namespace {

// Takes the way of live readings: the pair is encoded as a frame and decoded into the record.
// Pulse comes first here, while the CSV puts SpO2 first.
void Store(CSessionData& record, uint8_t pulse, uint8_t spo2)
{
    DecodeFrame(record, EncodeFrame({pulse, spo2}));
}

} // namespace

TEST(CsvExport, SpO2FirstQuotedWithCrLf)
{
    struct Case
    {
        const char* why;
        std::vector<Sample> samples; // pulse, spo2
        const char* expected;
    };
    const Case cases[] = {
        {"the two-sample example",
         {{72, 98}, {133, 96}},
         "\"SPO2\",\"PULSE\"\r\n\"98\",\"72\"\r\n\"96\",\"133\"\r\n"},
        {"zero is written as 0, the widest values in full",
         {{0, 0}, {255, 127}},
         "\"SPO2\",\"PULSE\"\r\n\"0\",\"0\"\r\n\"127\",\"255\"\r\n"},
        {"an empty record gives the header line alone", {}, "\"SPO2\",\"PULSE\"\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        CSessionData record;
        record.DecodeFrame(0xF2, 0x8C, 0x1E);
        for (const Sample& s : c.samples)
            Store(record, s.pulse, s.spo2);
        EXPECT_EQ(CsvText(record), c.expected);
    }
}
