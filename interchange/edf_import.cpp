/*
 * Reads an EDF or EDF+ recording and reduces its oxygen-saturation signal, and its pulse signal
 * when there is one, to one sample per second of a session. ImportEdf drives the steps: ReadLayout
 * checks the header and describes the signals, FindSignal picks them by label and unit, and
 * ReadSamples streams the data records through one CSecondMeans per signal. Sizes and products are
 * checked before the data is read, because the later arithmetic does not check them again. The
 * session is filled only after the data has been read in full; a refusal travels back as text,
 * which LoadEdfFile shows.
 */
#include "interchange/edf_import.h"
#include "interchange/imported_recording.h"
#include "data/session_data.h"
#include "data/session_header.h"
#include "data/user_message.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstring>
#include <iterator>
#include <numeric>
#include <string>
#include <vector>

#include <wx/file.h>

namespace {

constexpr size_t kFixedHeader = 256;
// The size per signal: a file of two signals has a header of 256 + 2 * 256 = 768 bytes.
constexpr size_t kSignalHeader = 256;
// The highest values taken as readings; 0 is kept for "no reading". Both limits must fit the one
// byte a Sample has for each value.
constexpr int kMaxSpO2 = 127;
constexpr int kMaxPulse = 255;

// A clause for the user: ImportEdf puts it after "Cannot open this EDF file: " and adds the full
// stop, so it starts in lower case and ends without one.
struct Refusal
{
    wxString why;
};

std::string Trimmed(const char* from, size_t size)
{
    // Header fields are padded with spaces and need no terminating zero, so the search for one
    // stops at the field's width.
    std::string text(from, strnlen(from, size));
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return std::string();
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// A number in an EDF header field, an optional '+' allowed (C locale, whatever the
// program's locale says).
template <typename T> bool ParseNumber(const std::string& text, T& value)
{
    const char* begin = text.data();
    // from_chars takes no leading plus. It must use up the text to the end, so "12x" is refused,
    // as is a number too large for T.
    if (!text.empty() && text[0] == '+')
        ++begin;
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(begin, end, value);
    return !text.empty() && error == std::errc() && stop == end;
}

bool ParseWhole(const std::string& text, int64_t& value)
{
    return ParseNumber(text, value);
}

bool ParseReal(const std::string& text, double& value)
{
    // from_chars also reads "inf" and "nan", which would spoil the scaling.
    return ParseNumber(text, value) && std::isfinite(value);
}

// A record duration as the exact fraction numerator / denominator of seconds, so
// that the seconds of a recording are counted without rounding drift.
bool ParseDuration(const std::string& text, int64_t& numerator, int64_t& denominator)
{
    // "0.5" becomes 5/10 and then 1/2. The header field has 8 characters, so neither product can
    // overflow. Zero is refused, as the number of readings is later divided by the duration; signs
    // and exponents are refused too.
    numerator = 0;
    denominator = 1;
    bool digits = false;
    bool point = false;
    for (char c : text) {
        if (c == '.' && !point) {
            point = true;
        } else if (c >= '0' && c <= '9') {
            numerator = numerator * 10 + (c - '0');
            if (point)
                denominator *= 10;
            digits = true;
        } else {
            return false;
        }
    }
    if (!digits || numerator == 0)
        return false;
    const int64_t divisor = std::gcd(numerator, denominator);
    numerator /= divisor;
    denominator /= divisor;
    return true;
}

// Letters and digits of a label, in lower case: "SpO2 %", "SPO2" and "Sp-O2" are one.
std::string Folded(const std::string& text)
{
    std::string out;
    for (unsigned char c : text) {
        if (std::isalnum(c))
            out += static_cast<char>(std::tolower(c));
    }
    return out;
}

bool Contains(const std::string& text, const char* part)
{
    return text.find(part) != std::string::npos;
}

bool IsOneOf(const std::string& text, std::initializer_list<const char*> words)
{
    return std::any_of(words.begin(), words.end(), [&](const char* w) { return text == w; });
}

std::string Lower(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

bool IsSpO2Signal(const std::string& label, const std::string& dimension)
{
    const std::string l = Folded(label);
    // A plethysmogram is the waveform the saturation is computed from, not the value.
    if (Contains(l, "pleth"))
        return false;
    // "sat" must be the whole label, as it is part of many other words. The unit goes through
    // Lower and not Folded, which would drop the '%' and make it look like no unit.
    const bool named = Contains(l, "spo2") || Contains(l, "sao2") || Contains(l, "osat") ||
                       Contains(l, "o2sat") || Contains(l, "oxygensat") || l == "sat";
    return named && IsOneOf(Lower(dimension), {"%", "", "percent"});
}

bool IsPulseSignal(const std::string& label, const std::string& dimension)
{
    const std::string l = Folded(label);
    if (Contains(l, "pleth"))
        return false;
    // The two- and three-letter names must be the whole label: "pr" is also in "pressure".
    const bool named = IsOneOf(l, {"pr", "hr", "bpm"}) || Contains(l, "pulse") ||
                       Contains(l, "heartrate") || Contains(l, "pulsrate");
    return named && IsOneOf(Lower(dimension), {"bpm", "/min", "1/min", "beats/min", "b/min", ""});
}

struct SignalInfo
{
    std::string label;
    std::string dimension;
    double physMin = 0, physMax = 0;
    int64_t digMin = 0, digMax = 0;
    int64_t samplesPerRecord = 0;
    size_t offsetInRecord = 0; // bytes
};

struct EdfLayout
{
    bool plus = false;
    std::string patient;
    int day = 0, month = 0, year = 0, hour = 0, minute = 0, second = 0;
    size_t headerBytes = 0;
    // Not -1 any more once ReadLayout has succeeded: the count is then taken from the file's size.
    int64_t records = 0;
    int64_t durationNum = 1, durationDen = 1; // seconds per record
    size_t recordBytes = 0;
    std::vector<SignalInfo> signals;
};

bool ParseTwoDigitTriple(const std::string& text, char separator, int& a, int& b, int& c)
{
    if (text.size() != 8 || text[2] != separator || text[5] != separator)
        return false;
    // "05.03.24" gives 5, 3 and 24. Each part must be two characters that read as a number, and
    // the sign check refuses "-5"; upper limits are left to the caller.
    int64_t v[3];
    for (int i = 0; i < 3; ++i) {
        if (!ParseWhole(text.substr(i * 3, 2), v[i]) || v[i] < 0)
            return false;
    }
    a = static_cast<int>(v[0]);
    b = static_cast<int>(v[1]);
    c = static_cast<int>(v[2]);
    return true;
}

bool ReadLayout(wxFile& file, EdfLayout& layout, Refusal& refusal)
{
    const wxFileOffset length = file.Length();
    char fixed[kFixedHeader];
    if (length < static_cast<wxFileOffset>(kFixedHeader) || file.Seek(0) != 0 ||
        file.Read(fixed, kFixedHeader) != static_cast<ssize_t>(kFixedHeader) ||
        !LooksLikeEdf(reinterpret_cast<const uint8_t*>(fixed), kFixedHeader)) {
        refusal.why = "it is not an EDF file (its header is missing or incomplete)";
        return false;
    }
    auto damaged = [&](const char* field) {
        refusal.why = wxString::Format("its header is damaged (%s)", field);
        return false;
    };
    layout.patient = Trimmed(fixed + 8, 80);
    if (!ParseTwoDigitTriple(Trimmed(fixed + 168, 8), '.', layout.day, layout.month, layout.year) ||
        layout.day < 1 || layout.day > 31 || layout.month < 1 || layout.month > 12)
        return damaged("start date");
    if (!ParseTwoDigitTriple(Trimmed(fixed + 176, 8), '.', layout.hour, layout.minute,
                             layout.second) ||
        layout.hour > 23 || layout.minute > 59 || layout.second > 59)
        return damaged("start time");
    // Readings get their time from their position alone, so a recording with gaps would come out
    // shifted; EDF+D is refused for that.
    const std::string reserved = Trimmed(fixed + 192, 44);
    layout.plus = reserved.rfind("EDF+", 0) == 0;
    if (reserved.rfind("EDF+D", 0) == 0) {
        refusal.why = "it is a discontinuous EDF+ recording (EDF+D); only continuous "
                      "recordings can be opened";
        return false;
    }
    int64_t headerBytes = 0, signalCount = 0;
    if (!ParseWhole(Trimmed(fixed + 252, 4), signalCount) || signalCount < 1)
        return damaged("number of signals");
    // The size must match the number of signals exactly and fit in the file, which also bounds the
    // buffer for the signal headers below. The count itself has at most four digits.
    if (!ParseWhole(Trimmed(fixed + 184, 8), headerBytes) ||
        headerBytes != static_cast<int64_t>(kFixedHeader + kSignalHeader * signalCount) ||
        headerBytes > length)
        return damaged("header size");
    if (!ParseWhole(Trimmed(fixed + 236, 8), layout.records) || layout.records < -1)
        return damaged("number of data records");
    if (!ParseDuration(Trimmed(fixed + 244, 8), layout.durationNum, layout.durationDen))
        return damaged("duration of a data record");
    layout.headerBytes = static_cast<size_t>(headerBytes);

    const size_t ns = static_cast<size_t>(signalCount);
    std::vector<char> h(ns * kSignalHeader);
    if (file.Read(h.data(), h.size()) != static_cast<ssize_t>(h.size()))
        return damaged("signal headers");
    // The signal header is laid out field by field: every signal's label, then every
    // signal's transducer, and so on.
    auto field = [&](size_t start, size_t width, size_t i) {
        // The unit of signal 1 in a file of two starts at 96 * 2 + 1 * 8 = byte 200.
        return Trimmed(h.data() + start * ns + i * width, width);
    };
    layout.signals.resize(ns);
    size_t offset = 0;
    for (size_t i = 0; i < ns; ++i) {
        SignalInfo& s = layout.signals[i];
        s.label = field(0, 16, i);
        s.dimension = field(96, 8, i);
        const bool numbers =
            ParseReal(field(104, 8, i), s.physMin) && ParseReal(field(112, 8, i), s.physMax) &&
            ParseWhole(field(120, 8, i), s.digMin) && ParseWhole(field(128, 8, i), s.digMax) &&
            ParseWhole(field(216, 8, i), s.samplesPerRecord);
        // At least one reading per signal keeps recordBytes above zero for the division below; the
        // upper limit keeps the sum of the sizes small enough.
        if (!numbers || s.samplesPerRecord < 1 || s.samplesPerRecord > (1 << 24))
            return damaged("signal parameters");
        s.offsetInRecord = offset;
        offset += static_cast<size_t>(s.samplesPerRecord) * 2;
    }
    layout.recordBytes = offset;

    // Rounded down: a record cut off at the end does not count. Records beyond the declared number
    // are ignored.
    const int64_t available =
        (static_cast<int64_t>(length) - headerBytes) / static_cast<int64_t>(layout.recordBytes);
    if (layout.records == -1) {
        // A recording that was never closed properly: its complete records count.
        layout.records = available;
    } else if (layout.records > available) {
        refusal.why = wxString::Format("it is broken: it declares %lld data records but holds "
                                       "only %lld",
                                       static_cast<long long>(layout.records),
                                       static_cast<long long>(available));
        return false;
    }
    return true;
}

// Turns one signal's readings into one value per second as they stream past.
class CSecondMeans
{
public:
    // `s` must have passed UsableRanges, or the gain divides by zero. `out` points at one byte
    // field of the first sample and `stride` leads to the same field of the next. Five readings in
    // a record of 1/2 second give 2 * 5 / 1 = 10 a second. m_offset is computed from m_gain, so
    // m_gain has to stay declared before it.
    CSecondMeans(const SignalInfo& s, const EdfLayout& layout, int maximum, uint32_t seconds,
                 uint8_t* out, size_t stride)
        : m_seconds(seconds), m_out(out), m_stride(stride),
          m_perSecondNum(layout.durationDen * s.samplesPerRecord),
          m_perSecondDen(layout.durationNum),
          m_gain((s.physMax - s.physMin) / static_cast<double>(s.digMax - s.digMin)),
          m_offset(s.physMin - m_gain * static_cast<double>(s.digMin)), m_maximum(maximum)
    {
        // The physical value is linear in the digital one, so the readings whose
        // rounded value is valid form one interval of digital values.
        for (int d = -32768; d <= 32767; ++d) {
            // Trying all 65536 values with the rounding of EndSecond avoids inverting the formula,
            // and it works for a falling scale too. When none is valid the interval stays empty.
            const long v = std::lround(m_gain * d + m_offset);
            if (v >= 1 && v <= maximum) {
                m_validLow = std::min(m_validLow, d);
                m_validHigh = std::max(m_validHigh, d);
            }
        }
        m_nextBoundary = Boundary(1);
    }

    void Add(const uint8_t* bytes, int64_t count)
    {
        while (count > 0) {
            // A loop, as a slow signal can skip whole seconds. Two readings in 5 seconds lie at 0
            // and 2.5: before the later one is added, seconds 0 and 1 are both closed.
            while (m_index >= m_nextBoundary)
                EndSecond();
            const int64_t take = std::min(count, m_nextBoundary - m_index);
            Accumulate(bytes, take);
            bytes += 2 * take;
            count -= take;
            m_index += take;
            m_readings += take;
        }
    }

    void Finish()
    {
        // Add closes a second only when a later reading arrives, so the last one is still open
        // here. Seconds left without readings get the held value.
        while (m_second < m_seconds)
            EndSecond();
    }

private:
    // The readings of one second: a loop without branches, so the compiler can
    // vectorise it.
    void Accumulate(const uint8_t* bytes, int64_t count)
    {
        int64_t sum = 0;
        int64_t valid = 0;
        const int low = m_validLow;
        const int high = m_validHigh;
        for (int64_t i = 0; i < count; ++i) {
            // Low byte first, with the sign restored by the cast: FF FF is -1. A reading outside
            // the interval adds 0 to both sums.
            const int d = static_cast<int16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
            const int ok = (d >= low) & (d <= high);
            sum += ok * d;
            valid += ok;
        }
        m_sum += sum;
        m_validReadings += valid;
    }

    // The first reading at or after the start of `second`: the smallest k with
    // k / samplesPerSecond >= second.
    int64_t Boundary(int64_t second) const
    {
        // Division rounded up. With 3 readings in 2 seconds, second 1 starts at (3 + 1) / 2 =
        // reading 2, as reading 1 lies at 0.67 s. ImportEdf has made sure that the product fits.
        const int64_t product = second * m_perSecondNum;
        return (product + m_perSecondDen - 1) / m_perSecondDen;
    }

    void EndSecond()
    {
        if (m_second < m_seconds) {
            // Three cases: a second without readings repeats the last value, one whose readings
            // are all invalid gives 0, and otherwise the mean of the valid ones is rounded. With a
            // gain of 1 and an offset of 0, the readings 96, 0 and 98 give 97.
            if (m_readings > 0) {
                m_held = 0;
                if (m_validReadings > 0) {
                    const double mean = static_cast<double>(m_sum) / m_validReadings;
                    const long v = std::lround(m_gain * mean + m_offset);
                    m_held = v >= 1 && v <= m_maximum ? static_cast<uint8_t>(v) : 0;
                }
            }
            m_out[m_second * m_stride] = m_held;
        }
        ++m_second;
        m_sum = 0;
        m_readings = 0;
        m_validReadings = 0;
        m_nextBoundary = Boundary(static_cast<int64_t>(m_second) + 1);
    }

    uint32_t m_seconds;
    uint8_t* m_out;
    size_t m_stride;
    int64_t m_perSecondNum; // readings per second = m_perSecondNum / m_perSecondDen
    int64_t m_perSecondDen;
    double m_gain;
    double m_offset;
    int m_maximum;
    int m_validLow = 32768; // empty while low > high
    int m_validHigh = -32769;
    int64_t m_index = 0;
    int64_t m_nextBoundary = 0;
    uint64_t m_second = 0;
    int64_t m_sum = 0;
    int64_t m_readings = 0;
    int64_t m_validReadings = 0;
    uint8_t m_held = 0;
};

bool UsableRanges(const SignalInfo& s)
{
    // EDF readings have 16 bits. The physical limits may be in falling order, but equal ones would
    // turn every reading into the same value.
    return s.digMin >= -32768 && s.digMax <= 32767 && s.digMin < s.digMax && s.physMin != s.physMax;
}

// A birthdate as EDF+ writes it, "02-MAY-1951": day, month and four-digit year.
bool ParseBirthdate(const std::string& text, int& day, int& month, int& year)
{
    static const char* const kMonths[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                          "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
    int64_t d = 0, y = 0;
    // The positions are fixed, so an "X" for an unknown date fails on its length. The day is not
    // checked against the month.
    if (text.size() != 11 || text[2] != '-' || text[6] != '-' || !ParseWhole(text.substr(0, 2), d) ||
        !ParseWhole(text.substr(7, 4), y) || d < 1 || d > 31)
        return false;
    std::string name = text.substr(3, 3);
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    const auto found = std::find(std::begin(kMonths), std::end(kMonths), name);
    if (found == std::end(kMonths))
        return false;
    day = static_cast<int>(d);
    month = static_cast<int>(found - std::begin(kMonths)) + 1;
    year = static_cast<int>(y);
    return true;
}

// Whole years from a birthdate to the recording's start; the header's two-digit year
// is 1985..2084, the years EDF can carry. A birthdate after the start gives nothing.
int AgeAtStart(const EdfLayout& layout, int day, int month, int year)
{
    const int startYear = layout.year >= 85 ? 1900 + layout.year : 2000 + layout.year;
    int age = startYear - year;
    // Born 1951-05-02 and recorded on 2024-03-05: 73, less one as May has not come yet, gives 72.
    if (layout.month < month || (layout.month == month && layout.day < day))
        --age;
    return std::max(age, 0);
}

// Patient name, sex and age from an EDF+ patient field: code, sex, birthdate, name,
// with '_' for the spaces of a subfield and "X" for one that is not known.
void TakePatient(const std::string& field, const EdfLayout& layout, SessionHeader& header)
{
    std::vector<std::string> parts;
    size_t at = 0;
    while (at < field.size()) {
        // The last part ends with the field. Runs of spaces give no empty parts, so a part's index
        // is its place among the words.
        const size_t end = std::min(field.find(' ', at), field.size());
        if (end > at)
            parts.push_back(field.substr(at, end - at));
        at = end + 1;
    }
    // What is missing or unreadable leaves the header's value as it is.
    if (parts.size() > 1 && (parts[1] == "M" || parts[1] == "F"))
        header.sex = parts[1] == "M" ? 1 : 2;
    int day = 0, month = 0, year = 0;
    if (parts.size() > 2 && ParseBirthdate(parts[2], day, month, year))
        header.age = AgeAtStart(layout, day, month, year);
    if (parts.size() > 3 && parts[3] != "X") {
        std::string name = parts[3];
        std::replace(name.begin(), name.end(), '_', ' ');
        header.SetPatientName(FromCp1252(name.data(), name.size()));
    }
}

bool ReadSamples(wxFile& file, const EdfLayout& layout, int spo2, int pulse, uint32_t seconds,
                 Sample* out)
{
    // The two vectors run in parallel: channels[i] gets the readings that used[i] describes. A
    // channel writes straight into the samples, so `out` must hold `seconds` of them.
    std::vector<CSecondMeans> channels;
    std::vector<const SignalInfo*> used;
    channels.emplace_back(layout.signals[spo2], layout, kMaxSpO2, seconds, &out->spo2,
                          sizeof(Sample));
    used.push_back(&layout.signals[spo2]);
    if (pulse >= 0) {
        channels.emplace_back(layout.signals[pulse], layout, kMaxPulse, seconds, &out->pulse,
                              sizeof(Sample));
        used.push_back(&layout.signals[pulse]);
    } else {
        for (uint32_t i = 0; i < seconds; ++i)
            out[i].pulse = 0;
    }

    // Whole records a few megabytes at a time: one pass over the file, no copy of
    // the readings kept. The file holds every record the layout counts, so the
    // buffer is never larger than the file, whatever a header claims a record holds.
    const int64_t perChunk = std::min(
        layout.records, std::max<int64_t>(1, (4 << 20) / static_cast<int64_t>(layout.recordBytes)));
    // Records of 4 bytes are read up to 1048576 at a time; a record larger than 4 MiB is read
    // alone.
    std::vector<uint8_t> buffer(static_cast<size_t>(perChunk) * layout.recordBytes);
    if (file.Seek(static_cast<wxFileOffset>(layout.headerBytes)) == wxInvalidOffset)
        return false;
    for (int64_t done = 0; done < layout.records;) {
        const int64_t records = std::min(perChunk, layout.records - done);
        const size_t bytes = static_cast<size_t>(records) * layout.recordBytes;
        if (file.Read(buffer.data(), bytes) != static_cast<ssize_t>(bytes))
            return false;
        for (int64_t r = 0; r < records; ++r) {
            const uint8_t* record = buffer.data() + static_cast<size_t>(r) * layout.recordBytes;
            for (size_t c = 0; c < channels.size(); ++c)
                channels[c].Add(record + used[c]->offsetInRecord, used[c]->samplesPerRecord);
        }
        done += records;
    }
    for (CSecondMeans& c : channels)
        c.Finish();
    return true;
}

int FindSignal(const EdfLayout& layout, bool (*matches)(const std::string&, const std::string&))
{
    // The first match in file order wins; later signals of the same kind are not looked at.
    for (size_t i = 0; i < layout.signals.size(); ++i) {
        const SignalInfo& s = layout.signals[i];
        if (matches(s.label, s.dimension))
            return static_cast<int>(i);
    }
    return -1;
}

} // namespace

bool LooksLikeEdf(const uint8_t* bytes, size_t size)
{
    return size >= kEdfMagicSize && std::memcmp(bytes, "0       ", kEdfMagicSize) == 0;
}

bool LooksLikeEdf(wxFile& file)
{
    uint8_t bytes[kEdfMagicSize];
    const bool edf = file.IsOpened() && file.Seek(0) == 0 &&
                     file.Read(bytes, sizeof bytes) == static_cast<ssize_t>(sizeof bytes) &&
                     LooksLikeEdf(bytes, sizeof bytes);
    // Goes back to the first byte whatever the answer, so that the caller's reading starts there.
    if (file.IsOpened())
        file.Seek(0);
    return edf;
}

bool ImportEdf(wxFile& file, SessionHeader& header, CSessionData& record,
               const AnalysisCriteria& criteria, wxString& message)
{
    // No message is set, so LoadEdfFile shows nothing for a file that was not opened.
    if (!file.IsOpened())
        return false;
    // The record is cleared before the file is checked, so a refusal does not bring the old
    // session back.
    if (record.Count() != 0)
        record.Reset();

    EdfLayout layout;
    Refusal refusal;
    auto refuse = [&](const wxString& why) {
        message = "Cannot open this EDF file: " + why + ".";
        return false;
    };
    if (!ReadLayout(file, layout, refusal))
        return refuse(refusal.why);
    const int spo2 = FindSignal(layout, IsSpO2Signal);
    if (spo2 < 0)
        return refuse("it holds no oxygen-saturation signal (a signal labelled SpO2, SaO2, "
                      "OSat or Sat, in %)");
    const int pulse = FindSignal(layout, IsPulseSignal);
    if (!UsableRanges(layout.signals[spo2]) || (pulse >= 0 && !UsableRanges(layout.signals[pulse])))
        return refuse("its header is damaged (signal ranges)");

    // Seconds covered: records x duration, a part of a second counting whole. The
    // second boundaries are counted in readings, (seconds + 1) x readings per second,
    // which must fit too.
    int64_t covered = 0;
    if (__builtin_mul_overflow(layout.records, layout.durationNum, &covered))
        return refuse("its header is damaged (length of the recording)");
    // Three records of 1/2 second: (3 + 2 - 1) / 2 = 2 seconds.
    covered = (covered + layout.durationDen - 1) / layout.durationDen;
    if (covered > kLongestImportedRecording)
        return refuse("the recording is too long");
    // One second beyond the recording is included because EndSecond works out the boundary after
    // the second it moves on to.
    for (int used : {spo2, pulse}) {
        int64_t product = 0;
        if (used >= 0 &&
            (__builtin_mul_overflow(covered + 1, layout.durationDen, &product) ||
             __builtin_mul_overflow(product, layout.signals[used].samplesPerRecord, &product)))
            return refuse("its header is damaged (sampling rate)");
    }
    const uint32_t seconds = static_cast<uint32_t>(covered);

    ImportedRecording recording;
    recording.samples.resize(seconds);
    // A file of no seconds has nothing to read, and no store to read into.
    if (seconds > 0 && !ReadSamples(file, layout, spo2, pulse, seconds, recording.samples.data()))
        return refuse("its data could not be read");
    recording.startTime = StartTime(layout.year, layout.month, layout.day, layout.hour,
                                    layout.minute, layout.second);
    // `message` is not set on this path, so LoadEdfFile adds nothing of its own.
    if (!LoadImportedRecording(std::move(recording), header, record, criteria))
        return false;
    // The patient field has fixed parts only in EDF+; in plain EDF it is free text and is left
    // alone.
    if (layout.plus)
        TakePatient(layout.patient, layout, header);
    return true;
}

bool LoadEdfFile(wxFile& file, SessionHeader& header, CSessionData& record,
                 const AnalysisCriteria& criteria)
{
    wxString message;
    if (ImportEdf(file, header, record, criteria, message))
        return true;
    if (!message.empty())
        ShowUserMessage(message, "Velora");
    return false;
}
