// Writes what the library benchmarks read:
//   make-library-nights files DIR N   N eight-hour session files of several patients,
//                                     each night with its own desaturations
//   make-library-nights index DB N    a library of N entries, without files, for
//                                     listing and filtering
#include "data/session_data.h"
#include "data/session_header.h"
#include "library/library_database.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// WriteNight and WriteIndex both pick a name by number % 7, so that 7 must follow the length of
// this list.
const char* const kPatients[] = {"Ann Müller", "Bob Smith", "Cy Young", "Dee Jones",
                                 "Eve Brown",  "Fay Klein", "Gus Novak"};

// Spreads nights over dates: night 400 gives year 20 + 1, month 14 % 12 + 1 = 3, day 8 + 1 = 9,
// minute 40. Days stop at 28 so that every month has them; a start time repeats after 3360 nights.
std::string StartText(int night)
{
    return StartTime(20 + night / 336 % 10, night / 28 % 12 + 1, night % 28 + 1, 22, night % 60, 0)
        .Text();
}

// The generator is seeded from the night alone, so a night has the same bytes in every run. The
// loop must append as many pulse and SpO2 pairs as header.sampleCount announces.
bool WriteNight(const std::string& path, int night)
{
    constexpr size_t kSeconds = 8 * 3600;
    std::vector<uint8_t> bytes(SessionHeader::kSize);
    SessionHeader header;
    header.sampleCount = kSeconds;
    header.SetStartTime(StartText(night));
    header.SetPatientName(wxString::FromUTF8(kPatients[night % 7]));
    header.age = 40 + night % 30;
    header.ToBytes(bytes.data());
    unsigned state = 12345u + static_cast<unsigned>(night);
    int dip = 0;
    for (size_t t = 0; t < kSeconds; ++t) {
        state = state * 1103515245u + 12345u;
        // Outside a dip, one begins with a chance of 1 in 600 per sample when night % 5 is 0,
        // rising to 5 in 600 when it is 4.
        if (dip == 0 && (state >> 16) % 600 < 1 + static_cast<unsigned>(night % 5))
            dip = 40;
        // A triangle over 40 samples: dip 40 gives 0, 21 gives 19 / 3 = 6, 20 gives 6 and 1 gives
        // 0.
        const int depth = dip > 0 ? (dip > 20 ? 40 - dip : dip) / 3 : 0;
        dip = dip > 0 ? dip - 1 : 0;
        bytes.push_back(static_cast<uint8_t>(60 + (state >> 20) % 15));
        bytes.push_back(static_cast<uint8_t>(96 - depth - (state >> 24) % 2));
    }
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr)
        return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // fclose stands first so that a short write still closes the file.
    return std::fclose(f) == 0 && written;
}

bool WriteIndex(const std::string& path, int count)
{
    CLibraryDatabase db;
    std::string error;
    if (!db.Open(path, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return false;
    }
    return db.InTransaction([&] {
        for (int i = 0; i < count; ++i) {
            RecordingSummary r;
            r.path = "/nights/night" + std::to_string(i) + ".velR";
            r.kind = "session";
            // No two entries share a name: entry 15 is "Bob Smith 2".
            r.patientName = kPatients[i % 7] + std::string(" ") + std::to_string(i / 7);
            r.startTime = StartText(i);
            r.startKey = StartKeyOf(r.startTime);
            r.samples = 8 * 3600;
            // The measures cycle with different periods, so sorting by one does not sort the
            // others.
            r.desatIndex = (i % 40) * 0.7;
            r.standard.validSeconds = r.samples;
            r.standard.meanSpO2 = 94.5;
            r.standard.nadir = 80 + i % 10;
            r.standard.t90Percent = (i % 13) * 0.9;
            r.standard.odi4 = (i % 37) * 0.8;
            r.standard.odi3 = (i % 41) * 1.1;
            if (!db.Put(r))
                return false;
        }
        return true;
    });
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: make-library-nights files DIR N | index DB N\n");
        return 2;
    }
    const std::string what = argv[1];
    const int count = std::atoi(argv[3]);
    if (what == "index")
        return WriteIndex(argv[2], count) ? 0 : 1;
    // DIR must exist already, as fopen creates no folders.
    for (int i = 0; i < count; ++i)
        if (!WriteNight(std::string(argv[2]) + "/night" + std::to_string(i) + ".velR", i))
            return 1;
    return 0;
}
