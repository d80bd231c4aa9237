#include "interchange/csv_import.h"
#include "interchange/csv_table.h"
#include "interchange/csv_time.h"
#include "data/session_header.h"
#include "data/user_message.h"

#include <algorithm>
#include <cmath>
#include <map>

#include <wx/file.h>

namespace {

// A CSV file of readings from a week of one-second rows is about 20 MB; a file many
// times larger is something else, and is not read into memory.
constexpr wxFileOffset kLargestCsvFile = 256 * 1024 * 1024;
// Rows further apart than this belong to different recordings, or the dates are
// not what they seem (a month-first date read day first jumps by weeks).
constexpr int64_t kLongestStep = 24 * 3600;

const char* const kColumnsExpected =
    "Velora needs a header row naming a time column (such as \"Time\"), an SpO2 column "
    "(\"SpO2(%)\", \"Oxygen Level\" or \"SpO2\") and a pulse column (\"Pulse Rate(bpm)\", "
    "\"Pulse Rate\", \"PR\", \"HR\" or \"bpm\").";

const char* const kTimeFormsExpected =
    "ISO 8601 (2024-03-05T22:15:00), \"10:15:00PM Mar 05, 2024\", day first "
    "(05/03/2024 22:15:00) or seconds since the start";

struct Row
{
    int line;
    int64_t time; // seconds since the first row
    Sample sample;
};

wxString Quoted(const std::string& text)
{
    return "\"" + wxString::FromUTF8(text.data(), text.size()) + "\"";
}

// A reading rounded to the nearest whole number; 0 for a cell marked empty and for a
// value outside 1..largest. False when the cell is not a number at all.
bool ParseReading(const std::string& cell, int largest, uint8_t& value)
{
    static const char* const kEmpty[] = {"", "-", "--", "---", "n/a", "na"};
    std::string lower;
    for (char c : cell)
        lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const char* empty : kEmpty) {
        if (lower == empty) {
            value = 0;
            return true;
        }
    }
    double number = 0;
    // A comma in a reading can only be a decimal comma ("95,5"): it is there because
    // the fields are split at semicolons or tabs, or because the cell was quoted, and
    // no reading runs into the thousands.
    if (!ParseDecimal(cell, number, true))
        return false;
    const double rounded = std::floor(number + 0.5);
    value = rounded >= 1 && rounded <= largest ? static_cast<uint8_t>(rounded) : 0;
    return true;
}

const char* OrderName(CsvDateOrder order)
{
    return order == CsvDateOrder::DayFirst ? "day first" : "month first";
}

CsvDateOrder OtherOrder(CsvDateOrder order)
{
    return order == CsvDateOrder::DayFirst ? CsvDateOrder::MonthFirst : CsvDateOrder::DayFirst;
}

// One reading of the file with one order of day and month.
class CsvReader
{
public:
    CsvReader(const CsvReadOptions& options, CsvDateOrder order, wxString& message)
        : m_options(options), m_order(order), m_message(message)
    {
    }

    bool Read(std::string_view text, ImportedRecording& out);

    // Whether a time of the file was a date of day and month, read or not.
    bool SawDayAndMonth() const { return m_sawDayAndMonth; }
    bool DatesHaveDots() const { return m_first.dateSeparator == '.'; }
    // The first row's date as the file writes it, and as read: "2024-03-05".
    const std::string& FirstDateText() const { return m_firstDate; }
    std::string FirstDateRead() const { return CsvIsoDate(m_first); }

private:
    bool FindColumns(const CsvLine& header);
    bool ReadRow(const CsvLine& line);
    bool ReadTime(const CsvLine& line, int64_t& seconds);
    bool Fail(const wxString& message)
    {
        m_message = message;
        return false;
    }

    const CsvReadOptions& m_options;
    const CsvDateOrder m_order;
    wxString& m_message;
    CsvColumns m_columns;
    // The seconds a row stands for in a file without a time column; 0 where the
    // times give them.
    int64_t m_rowSeconds = 0;
    CsvTime m_first; // the first row's time: the start, and the form of all
    std::string m_firstDate;
    bool m_sawDayAndMonth = false;
    std::vector<Row> m_rows;
};

bool CsvReader::FindColumns(const CsvLine& header)
{
    std::string failure;
    if (!FindCsvColumns(header.fields, m_columns, failure))
        return Fail(wxString::FromUTF8(failure) + " " + kColumnsExpected);
    if (m_columns.spo2 < 0)
        return Fail(wxString("This CSV file has no SpO2 column. ") + kColumnsExpected);
    if (m_columns.pulse < 0)
        return Fail(wxString("This CSV file has no pulse column. ") + kColumnsExpected);
    if (m_columns.time >= 0)
        return true;
    // Without times the rows are a reading every so many seconds: the user says how
    // many, or the file is Velora's own, a row a second.
    m_rowSeconds = m_options.interval;
    if (m_rowSeconds == 0 && IsVeloraCsvHeader(header.fields))
        m_rowSeconds = 1;
    if (m_rowSeconds == 0 && m_options.askInterval) {
        m_rowSeconds = m_options.askInterval();
        if (m_rowSeconds == 0)
            return Fail(wxString());
    }
    if (m_rowSeconds == 0)
        return Fail(wxString("This CSV file has no time column. Velora opens it when it is told "
                             "the seconds between its rows (1, 2 or 4); otherwise ") +
                    kColumnsExpected);
    if (!IsCsvRowInterval(m_rowSeconds))
        return Fail(wxString::Format("Rows %lld seconds apart cannot be read; Velora reads rows "
                                     "every 1, 2 or 4 seconds.",
                                     static_cast<long long>(m_rowSeconds)));
    return true;
}

bool CsvReader::ReadTime(const CsvLine& line, int64_t& seconds)
{
    std::string cell = line.fields[m_columns.time];
    CsvTime time;
    if (m_columns.date >= 0) {
        // The date before the clock, or after it as in "10:15:00PM Mar 05, 2024".
        const std::string& date = line.fields[m_columns.date];
        const std::string after = cell + " " + date;
        cell = date + " " + cell;
        if (!ParseCsvTime(cell, m_order, time) && ParseCsvTime(after, m_order, time))
            cell = after;
    }
    if (!ParseCsvTime(cell, m_order, time)) {
        if (ParseCsvTime(cell, OtherOrder(m_order), time)) {
            m_sawDayAndMonth = true;
            return Fail(wxString::Format("Line %d: the time %s is no date when it is read %s.",
                                         line.number, Quoted(cell), OrderName(m_order)));
        }
        return Fail(wxString::Format("Line %d: the time %s is not in a form Velora reads: %s.",
                                     line.number, Quoted(cell), kTimeFormsExpected));
    }
    m_sawDayAndMonth = m_sawDayAndMonth || time.dateSeparator != 0;
    if (m_rows.empty()) {
        m_first = time;
        m_firstDate = cell.substr(0, cell.find(' '));
    }
    if (time.form != m_first.form || time.zoned != m_first.zoned)
        return Fail(wxString::Format(
            "Line %d: the time %s is not in the form of the first row's time (%s).", line.number,
            Quoted(cell), CsvTimeFormName(m_first.form)));
    seconds = time.seconds - m_first.seconds;
    return true;
}

bool CsvReader::ReadRow(const CsvLine& line)
{
    const int needed =
        std::max({m_columns.date, m_columns.time, m_columns.spo2, m_columns.pulse}) + 1;
    if (static_cast<int>(line.fields.size()) < needed)
        return Fail(wxString::Format("Line %d has %d fields, fewer than the header's columns.",
                                     line.number, static_cast<int>(line.fields.size())));
    Row row{line.number, static_cast<int64_t>(m_rows.size()) * m_rowSeconds, Sample{0, 0}};
    if (m_rowSeconds == 0 && !ReadTime(line, row.time))
        return false;
    const std::string& spo2 = line.fields[m_columns.spo2];
    if (!ParseReading(spo2, 127, row.sample.spo2))
        return Fail(wxString::Format("Line %d: the SpO2 value %s is not a number.", line.number,
                                     Quoted(spo2)));
    const std::string& pulse = line.fields[m_columns.pulse];
    if (!ParseReading(pulse, 255, row.sample.pulse))
        return Fail(wxString::Format("Line %d: the pulse value %s is not a number.", line.number,
                                     Quoted(pulse)));

    if (!m_rows.empty()) {
        const Row& previous = m_rows.back();
        if (row.time <= previous.time)
            return Fail(wxString::Format("Line %d: the time is not later than the time of line "
                                         "%d; the rows must be in order of time.",
                                         line.number, previous.line));
        if (row.time - previous.time > kLongestStep)
            return Fail(wxString::Format("Lines %d and %d are more than a day apart: they are "
                                         "not one recording.",
                                         previous.line, line.number));
    }
    if (row.time >= kLongestImportedRecording)
        return Fail("The rows span more than 31 days: this is not one recording.");
    m_rows.push_back(row);
    return true;
}

bool CsvReader::Read(std::string_view text, ImportedRecording& out)
{
    CsvLineReader lines(text);
    CsvLine line;
    std::string failure;
    bool haveHeader = false;
    while (lines.Next(line, failure)) {
        if (!haveHeader) {
            if (!FindColumns(line))
                return false;
            haveHeader = true;
        } else if (!ReadRow(line)) {
            return false;
        }
    }
    if (!failure.empty())
        return Fail(wxString::FromUTF8(failure));
    if (!haveHeader)
        return Fail("The file holds no readings: it is empty.");
    if (m_rows.empty())
        return Fail("This CSV file has a header row but no rows of readings.");

    // The most common step between rows; of equally common steps, the shortest.
    std::map<int64_t, int> steps;
    for (size_t i = 1; i < m_rows.size(); ++i)
        ++steps[m_rows[i].time - m_rows[i - 1].time];
    int64_t interval = m_rowSeconds > 0 ? m_rowSeconds : 1;
    int most = 0;
    for (const auto& [step, count] : steps) {
        if (count > most) {
            interval = step;
            most = count;
        }
    }
    if (!IsCsvRowInterval(interval))
        return Fail(wxString::Format("The rows of this CSV file are %lld seconds apart; Velora "
                                     "reads rows every 1, 2 or 4 seconds.",
                                     static_cast<long long>(interval)));

    const int64_t length = m_rows.back().time + interval;
    out.samples.assign(static_cast<size_t>(length), Sample{0, 0});
    for (const Row& row : m_rows) {
        const int64_t end = std::min(row.time + interval, length);
        for (int64_t t = row.time; t < end; ++t)
            out.samples[static_cast<size_t>(t)] = row.sample;
    }
    out.startTime = m_rowSeconds > 0 ? StartTime() : CsvStart(m_first);
    return true;
}

bool SameRecording(const ImportedRecording& a, const ImportedRecording& b)
{
    return a.startTime == b.startTime && a.samples.size() == b.samples.size() &&
           std::equal(a.samples.begin(), a.samples.end(), b.samples.begin(),
                      [](const Sample& x, const Sample& y) {
                          return x.spo2 == y.spo2 && x.pulse == y.pulse;
                      });
}

// Reads the file in every order of day and month its dates allow, and keeps the one
// the file, the user or the locale decides.
bool ReadInDecidedOrder(std::string_view text, const CsvReadOptions& options,
                        ImportedRecording& out, wxString& message)
{
    if (options.dateOrder != CsvDateOrder::Undecided) {
        CsvReader reader(options, options.dateOrder, message);
        return reader.Read(text, out);
    }
    // The interval question of a file without times is asked once, in the first
    // reading: such a file has no dates, and is read only once.
    wxString dayMessage;
    ImportedRecording dayFirst;
    CsvReader dayReader(options, CsvDateOrder::DayFirst, dayMessage);
    const bool dayRead = dayReader.Read(text, dayFirst);
    if (!dayReader.SawDayAndMonth()) {
        message = dayMessage;
        out = std::move(dayFirst);
        return dayRead;
    }
    wxString monthMessage;
    ImportedRecording monthFirst;
    CsvReader monthReader(options, CsvDateOrder::MonthFirst, monthMessage);
    const bool monthRead = monthReader.Read(text, monthFirst);
    if (dayRead != monthRead || (dayRead && SameRecording(dayFirst, monthFirst))) {
        out = std::move(monthRead ? monthFirst : dayFirst);
        return true;
    }

    // Nothing in the file decides: both orders read it, differently, or neither does.
    const bool dots = dayReader.DatesHaveDots() || monthReader.DatesHaveDots();
    CsvDateOrder order = dots ? CsvDateOrder::DayFirst : options.localeOrder;
    if (order == CsvDateOrder::Undecided)
        order = CsvDateOrder::MonthFirst;
    if (!dayRead) {
        message = order == CsvDateOrder::DayFirst ? dayMessage : monthMessage;
        return false;
    }
    const wxString example = wxString::FromUTF8(dayReader.FirstDateText());
    wxString why = dots ? "as dates written with dots are" : "as the user's locale writes dates";
    if (options.askDateOrder) {
        order = options.askDateOrder(order, example);
        if (order == CsvDateOrder::Undecided) {
            message.clear();
            return false;
        }
        why = "as chosen";
    }
    const CsvReader& taken = order == CsvDateOrder::DayFirst ? dayReader : monthReader;
    out = std::move(order == CsvDateOrder::DayFirst ? dayFirst : monthFirst);
    out.note =
        wxString::Format("The dates of this file read either way, day first or month "
                         "first; Velora read them %s, %s: %s is %s.",
                         OrderName(order), why, example, wxString::FromUTF8(taken.FirstDateRead()));
    return true;
}

} // namespace

bool LooksLikeCsvText(const char* bytes, size_t size)
{
    const std::string_view head = WithoutByteOrderMark(std::string_view(bytes, size));
    for (char c : head) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 && c != '\t' && c != '\r' && c != '\n')
            return false;
    }
    return true;
}

bool IsCsvRowInterval(int64_t seconds)
{
    return seconds == 1 || seconds == 2 || seconds == 4;
}

bool ParseCsvRecording(std::string_view text, const CsvReadOptions& options, ImportedRecording& out,
                       wxString& message)
{
    ImportedRecording read;
    if (!ReadInDecidedOrder(text, options, read, message))
        return false;
    out = std::move(read);
    return true;
}

bool ParseCsvRecording(std::string_view text, ImportedRecording& out, wxString& message)
{
    return ParseCsvRecording(text, CsvReadOptions(), out, message);
}

bool ImportCsvFile(wxFile& file, SessionHeader& header, CSessionData& record,
                   const AnalysisCriteria& criteria)
{
    wxString note;
    return ImportCsvFile(file, header, record, criteria, CsvReadOptions(), note);
}

bool ImportCsvFile(wxFile& file, SessionHeader& header, CSessionData& record,
                   const AnalysisCriteria& criteria, const CsvReadOptions& options, wxString& note)
{
    const wxFileOffset length = file.IsOpened() ? file.Length() : wxInvalidOffset;
    wxString message;
    std::string text;
    if (length == wxInvalidOffset || file.Seek(0) == wxInvalidOffset) {
        message = "The file cannot be read.";
    } else if (length > kLargestCsvFile) {
        message = "The file is larger than 256 MB: too large for a CSV file of readings.";
    } else {
        text.resize(static_cast<size_t>(length));
        const ssize_t got = text.empty() ? 0 : file.Read(text.data(), text.size());
        if (got < 0 || static_cast<size_t>(got) != text.size())
            message = "The file cannot be read.";
    }
    ImportedRecording recording;
    if (message.empty() && ParseCsvRecording(text, options, recording, message)) {
        note = recording.note;
        return LoadImportedRecording(std::move(recording), header, record, criteria);
    }
    // An empty message: the user declined to open the file, and needs no telling.
    if (!message.empty())
        ShowUserMessage("Cannot open this CSV file.\n" + message, "Message");
    return false;
}
