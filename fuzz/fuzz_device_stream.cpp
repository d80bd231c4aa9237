// The device's stream of 3-byte frames, fed to the receiver in batches the fuzzer
// chooses: the recordings that come out are those of the plain decoder below, which
// reads the whole stream at once, however the bytes were split.
//
// Input: one byte k (taken mod 8), k batch sizes, then the stream. The batches take
// the sizes in turn until the stream is used up; without sizes it goes in whole.

#include "fuzz/fuzz_support.h"

#include "device/recording_receiver.h"

#include <algorithm>

namespace {

struct Recording
{
    uint32_t count = 0; // samples received, stored or not
    int hour = 0;
    int minute = 0;
    std::vector<Sample> stored; // oldest first
};

bool operator==(const Recording& a, const Recording& b)
{
    if (a.count != b.count || a.hour != b.hour || a.minute != b.minute ||
        a.stored.size() != b.stored.size())
        return false;
    for (size_t i = 0; i < a.stored.size(); ++i) {
        if (a.stored[i].pulse != b.stored[i].pulse || a.stored[i].spo2 != b.stored[i].spo2)
            return false;
    }
    return true;
}

// The protocol read straight from its description: a frame is F0, F1 or F2, then a
// byte with bit 7 set, then one with bit 7 clear; anything else, and a data frame
// before a header, moves on by one byte. A header after data ends the recording and
// is dropped, so the next recording needs a header of its own.
std::vector<Recording> ReferenceDecode(const uint8_t* s, size_t n, ReceptionSummary& totals)
{
    std::vector<Recording> out;
    std::vector<Sample> samples;
    bool header = false;
    int hour = 0;
    int minute = 0;
    auto close = [&] {
        Recording r;
        r.count = static_cast<uint32_t>(samples.size());
        r.hour = hour;
        r.minute = minute;
        // A full store keeps the newest samples.
        const size_t keep = std::min<size_t>(samples.size(), kSampleCapacity);
        r.stored.assign(samples.end() - static_cast<std::ptrdiff_t>(keep), samples.end());
        out.push_back(std::move(r));
        samples.clear();
        header = false;
    };
    size_t i = 0;
    while (i + 3 <= n) {
        const uint8_t b0 = s[i], b1 = s[i + 1], b2 = s[i + 2];
        const bool frame =
            (b0 == 0xF0 || b0 == 0xF1 || b0 == 0xF2) && (b1 & 0x80) != 0 && (b2 & 0x80) == 0;
        if (frame && b0 == 0xF2) {
            if (samples.empty()) {
                header = true;
                hour = b1 & 0x7F;
                minute = b2;
                ++totals.headersStored;
            } else {
                close();
                ++totals.recordingsEnded;
            }
            i += 3;
        } else if (frame && header) {
            samples.push_back(Sample{static_cast<uint8_t>((b0 & 1) << 7 | (b1 & 0x7F)),
                                     static_cast<uint8_t>(b2 & 0x7F)});
            ++totals.samplesStored;
            i += 3;
        } else {
            ++i;
        }
    }
    // The end of the stream saves what has no end header.
    if (!samples.empty())
        close();
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const size_t k = std::min<size_t>(data[0] % 8, size - 1);
    const uint8_t* sizes = data + 1;
    const uint8_t* stream = data + 1 + k;
    const size_t n = size - 1 - k;

    ReceptionSummary expectedTotals;
    const std::vector<Recording> expected = ReferenceDecode(stream, n, expectedTotals);

    CSessionData& record = EmptyRecord();
    std::vector<Recording> received;
    RecordingReceiver receiver(record, [&received](CSessionData& r) {
        FUZZ_CHECK(r.HeaderSeen() && r.Count() != 0);
        Recording got;
        got.count = r.Count();
        got.hour = r.StartHour();
        got.minute = r.StartMinute();
        for (uint32_t i = 0; i < r.StoredCount(); ++i)
            got.stored.push_back(*r.SampleAt(i));
        received.push_back(std::move(got));
    });

    ReceptionSummary totals;
    auto feed = [&](const uint8_t* from, size_t count) {
        // Each batch is a copy of its own size, so a read past it is caught.
        const std::vector<uint8_t> bytes(from, from + count);
        const ReceptionSummary s = receiver.Feed(bytes.data(), bytes.size());
        totals.samplesStored += s.samplesStored;
        totals.headersStored += s.headersStored;
        totals.recordingsEnded += s.recordingsEnded;
    };
    // Sizes of 0 are empty batches; when all are 0 the stream goes in whole after one.
    const bool split = std::any_of(sizes, sizes + k, [](uint8_t b) { return b != 0; });
    if (!split && k != 0)
        feed(stream, 0);
    for (size_t at = 0, batch = 0; at < n; ++batch) {
        const size_t take = split ? std::min<size_t>(sizes[batch % k], n - at) : n;
        feed(stream + at, take);
        at += take;
    }
    receiver.Finish();

    FUZZ_CHECK(record.Count() == 0 && !record.HeaderSeen());
    FUZZ_CHECK(totals.samplesStored == expectedTotals.samplesStored);
    FUZZ_CHECK(totals.headersStored == expectedTotals.headersStored);
    FUZZ_CHECK(totals.recordingsEnded == expectedTotals.recordingsEnded);
    FUZZ_CHECK(received.size() == expected.size());
    for (size_t r = 0; r < expected.size(); ++r)
        FUZZ_CHECK(received[r] == expected[r]);
    return 0;
}
