#pragma once

#include "fuzz/fuzz_support.h"

#include "data/session_data.h"
#include "data/session_header.h"

#include <cctype>
#include <string>

// "MM/DD/YY HH:MM:SS" with a month, day, hour, minute and second that exist.
inline bool IsStartText(const std::string& t)
{
    if (t.size() != 17)
        return false;
    for (size_t i = 0; i < t.size(); ++i) {
        const char expected = i == 2 || i == 5 ? '/' : i == 8 ? ' ' : i == 11 || i == 14 ? ':' : 0;
        if (expected != 0 ? t[i] != expected : !std::isdigit(static_cast<unsigned char>(t[i])))
            return false;
    }
    auto at = [&t](size_t i) { return (t[i] - '0') * 10 + (t[i + 1] - '0'); };
    return at(0) >= 1 && at(0) <= 12 && at(3) >= 1 && at(3) <= 31 && at(9) <= 23 && at(12) <= 59 &&
           at(15) <= 59;
}

// What every importer leaves when it opens a recording: the record holds the header's
// count of samples, oldest first in a store large enough, each value within what a
// sample can hold, and the analysis ran over all of them.
inline void CheckOpenedRecording(const SessionHeader& header, const CSessionData& record)
{
    const uint32_t count = header.sampleCount;
    FUZZ_CHECK(header.headerSize == SessionHeader::kSize);
    FUZZ_CHECK(record.Count() == count && record.StoredCount() == count);
    FUZZ_CHECK(record.Capacity() >= count);
    for (uint32_t i = 0; i < count; ++i) {
        const Sample* s = record.SampleAt(i);
        FUZZ_CHECK(s != nullptr && s->spo2 <= 127);
    }
    FUZZ_CHECK(AnalysedAsStored(record));
    FUZZ_CHECK(record.SampleAt(count) == nullptr);
}
