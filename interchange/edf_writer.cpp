#include "interchange/edf_export.h"
#include "data/output_file.h"
#include "data/session_data.h"
#include "data/session_header.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <edflib.h>

namespace {

// EDFlib counts annotation times in units of 100 microseconds.
constexpr long long kEdfTicksPerSecond = 10000;

constexpr int kSpO2Signal = 0;
constexpr int kPulseSignal = 1;

bool SetSignal(int handle, int signal, const char* label, const char* dimension, int maximum)
{
    // Physical range equal to the digital one: a gain of exactly 1, so readers get
    // the stored whole numbers back without rounding. 0 is no reading, not a value:
    // the transducer field says so, and an annotation marks every run of it.
    return edf_set_samplefrequency(handle, signal, 1) == 0 &&
           edf_set_transducer(handle, signal, "pulse oximeter; 0 = no valid reading") == 0 &&
           edf_set_digital_minimum(handle, signal, 0) == 0 &&
           edf_set_digital_maximum(handle, signal, maximum) == 0 &&
           edf_set_physical_minimum(handle, signal, 0) == 0 &&
           edf_set_physical_maximum(handle, signal, maximum) == 0 &&
           edf_set_label(handle, signal, label) == 0 &&
           edf_set_physical_dimension(handle, signal, dimension) == 0;
}

bool SetHeaderFields(int handle, const SessionHeader& header, int annotationSignals)
{
    const EdfStart start = EdfStartOf(header.Start());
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

long HeaderNumber(const char* field, size_t width)
{
    const std::string text(field, width);
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    return end == text.c_str() ? -1 : value;
}

// The size the EDF file in `fd` has by its own header: the header's length and the
// data records it counts, each holding its signals' samples of two bytes. False
// when the header is not whole.
bool EdfSizeByHeader(int fd, off_t& size)
{
    char fixed[256];
    if (::pread(fd, fixed, sizeof fixed, 0) != static_cast<ssize_t>(sizeof fixed))
        return false;
    const long headerBytes = HeaderNumber(fixed + 184, 8);
    const long records = HeaderNumber(fixed + 236, 8);
    const long signals = HeaderNumber(fixed + 252, 4);
    if (signals <= 0 || headerBytes != 256 * (signals + 1) || records < 0)
        return false;
    // The samples per record follow eight fields of other widths in each signal's header.
    std::vector<char> perRecord(static_cast<size_t>(8 * signals));
    const off_t at = 256 + 216 * signals;
    if (::pread(fd, perRecord.data(), perRecord.size(), at) !=
        static_cast<ssize_t>(perRecord.size()))
        return false;
    off_t recordBytes = 0;
    for (long i = 0; i < signals; ++i)
        recordBytes += 2 * HeaderNumber(perRecord.data() + 8 * i, 8);
    size = headerBytes + records * recordBytes;
    return true;
}

// EDFlib does not tell every write that failed, but a file it left short shows it.
// The system's reason is found by asking for the size the file should have had: past
// a limit on file sizes that is refused with EFBIG.
int ShortfallReason(int fd)
{
    struct stat info;
    if (::fstat(fd, &info) != 0)
        return errno;
    off_t expected = 0;
    const bool known = EdfSizeByHeader(fd, expected);
    if (known && info.st_size == expected)
        return 0;
    const off_t wanted = known && expected > info.st_size ? expected : info.st_size + 1;
    return ::ftruncate(fd, wanted) != 0 ? errno : EIO;
}

// The content of the descriptor `from`, from its start, into the output.
bool CopyInto(int from, COutputFile& file)
{
    char chunk[65536];
    off_t offset = 0;
    for (;;) {
        const ssize_t n = ::pread(from, chunk, sizeof chunk, offset);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return n == 0;
        if (!file.Write(chunk, static_cast<size_t>(n)))
            return false;
        offset += n;
    }
}

} // namespace

bool ExportEdf(const CSessionData& record, const SessionHeader& header, const wxString& path,
               wxString& message)
{
    if (record.StoredCount() == 0) {
        message = "Nothing to export: the session holds no samples.";
        return false;
    }
    COutputFile file(path);
    if (!file.IsOk()) {
        message = file.Error();
        return false;
    }
    // EDFlib writes through a stdio stream of its own and seeks back to finish the
    // header, and it does not tell every failed write. So it writes into memory,
    // where a write cannot fail, and the whole file goes to the output through writes
    // that are each checked; a pipe or a device can take it that way too.
    const int memory = ::memfd_create("velora-edf", MFD_CLOEXEC);
    if (memory < 0) {
        message = "Cannot write " + path + ": " + std::strerror(errno);
        return false;
    }
    const std::string memoryPath = "/proc/self/fd/" + std::to_string(memory);
    // A limit on the size of files holds in memory too: the system's reason for the
    // first failure is the one the user is told.
    errno = 0;
    const int handle = edfopen_file_writeonly(memoryPath.c_str(), EDFLIB_FILETYPE_EDFPLUS, 2);
    bool written = handle >= 0 && WriteEdf(handle, record, header, EdfAnnotations(record));
    int reason = written ? 0 : errno;
    // Closing writes the annotations and the final record count into the header.
    if (handle >= 0 && edfclose_file(handle) != 0 && written) {
        written = false;
        reason = errno;
    }
    if (!written) {
        ::close(memory);
        message = "Cannot write " + path + ": " +
                  (reason != 0 ? wxString(std::strerror(reason))
                               : wxString("the EDF+ library could not write the file."));
        return false;
    }
    if (const int shortfall = ShortfallReason(memory)) {
        ::close(memory);
        message = "Cannot write " + path + ": " + std::strerror(shortfall);
        return false;
    }
    const bool copied = CopyInto(memory, file);
    ::close(memory);
    if (!copied || !file.Commit()) {
        message = file.Error();
        return false;
    }
    return true;
}
