/*
 * Cuts CSV text into numbered lines of trimmed fields, finds which field holds which reading and
 * turns single cells into numbers. A CsvLineReader settles its delimiter on the first line that is
 * not blank and keeps it for the rest. FindCsvColumns maps the header line to field indexes, with
 * which a caller such as CsvReader picks cells out of the later lines.
 */
#include "interchange/csv_table.h"

#include <cctype>
#include <charconv>

namespace {

bool IsSpace(char c)
{
    return c == ' ' || c == '\t';
}

std::string Trimmed(std::string_view text)
{
    size_t from = 0;
    size_t to = text.size();
    while (from < to && IsSpace(text[from]))
        ++from;
    while (to > from && IsSpace(text[to - 1]))
        --to;
    return std::string(text.substr(from, to - from));
}

// The delimiter that splits the header row into the most fields, quotes respected;
// the comma when none does.
char ChooseDelimiter(std::string_view line)
{
    int counts[3] = {0, 0, 0};
    const char candidates[3] = {',', ';', '\t'};
    bool quoted = false;
    for (char c : line) {
        if (c == '"')
            quoted = !quoted;
        for (int k = 0; k < 3 && !quoted; ++k)
            counts[k] += c == candidates[k];
    }
    int best = 0;
    // Only a larger count takes over, so a tie goes to the earlier candidate. "Time;SpO2;Pulse"
    // counts 0, 2 and 0 and picks the semicolon.
    for (int k = 1; k < 3; ++k) {
        if (counts[k] > counts[best])
            best = k;
    }
    return candidates[best];
}

// Takes one field per turn: "a,,b," gives four, the second and last empty, and an empty line gives
// one. False means a quote was never closed; fields then holds only those before it.
bool SplitFields(std::string_view raw, char delimiter, std::vector<std::string>& fields)
{
    fields.clear();
    size_t at = 0;
    while (true) {
        // A tab is both a space and a possible delimiter; without the delimiter test, empty
        // tab-separated fields would be skipped and later cells would shift left.
        while (at < raw.size() && raw[at] != delimiter && IsSpace(raw[at]))
            ++at;
        std::string field;
        if (at < raw.size() && raw[at] == '"') {
            ++at;
            bool closed = false;
            while (at < raw.size()) {
                if (raw[at] == '"' && at + 1 < raw.size() && raw[at + 1] == '"') {
                    field += '"';
                    at += 2;
                } else if (raw[at] == '"') {
                    ++at;
                    closed = true;
                    break;
                } else {
                    field += raw[at++];
                }
            }
            if (!closed)
                return false;
            // What follows the closing quote up to the delimiter belongs to the field.
            const size_t end = raw.find(delimiter, at);
            field += Trimmed(raw.substr(at, end == std::string_view::npos ? end : end - at));
            at = end;
        } else {
            const size_t end = raw.find(delimiter, at);
            field = Trimmed(raw.substr(at, end == std::string_view::npos ? end : end - at));
            at = end;
        }
        fields.push_back(field);
        if (at == std::string_view::npos)
            return true;
        ++at; // past the delimiter
    }
}

// FindCsvColumns uses these values as indexes into roleNames, so the two must keep the same order.
enum class Role
{
    None,
    Date,
    Time,
    SpO2,
    Pulse,
};

// Lower case, a trailing unit in brackets dropped, letters and digits only:
// "Pulse Rate(bpm)" and "pulse_rate" are both "pulserate".
std::string NormalName(const std::string& name)
{
    std::string text = name;
    if (!text.empty() && (text.back() == ')' || text.back() == ']')) {
        // A name that is nothing but brackets keeps its content: "(bpm)" opens at 0, is not cut
        // and becomes "bpm".
        const size_t open = text.find_last_of(text.back() == ')' ? '(' : '[');
        if (open != std::string::npos && open > 0)
            text.erase(open);
    }
    std::string normal;
    for (char c : text) {
        if (std::isalnum(static_cast<unsigned char>(c)))
            normal += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return normal;
}

// The names oximeters, monitors and spreadsheets give these columns, as NormalName
// leaves them. Only names that can mean nothing else: "Rate" beside "Sats" is the
// pulse, but a column of any other rate would have a word of its own before it.
Role RoleOf(const std::string& name)
{
    static const struct
    {
        const char* name;
        Role role;
    } kNames[] = {
        {"date", Role::Date},        {"datum", Role::Date},       {"time", Role::Time},
        {"clock", Role::Time},       {"clocktime", Role::Time},   {"timeofday", Role::Time},
        {"zeit", Role::Time},        {"uhrzeit", Role::Time},     {"timestamp", Role::Time},
        {"datetime", Role::Time},    {"dateandtime", Role::Time}, {"seconds", Role::Time},
        {"elapsedtime", Role::Time}, {"elapsed", Role::Time},     {"spo2", Role::SpO2},
        {"oxygenlevel", Role::SpO2}, {"sao2", Role::SpO2},        {"oxygensaturation", Role::SpO2},
        {"o2sat", Role::SpO2},       {"sats", Role::SpO2},        {"sat", Role::SpO2},
        {"pulserate", Role::Pulse},  {"pulse", Role::Pulse},      {"puls", Role::Pulse},
        {"pr", Role::Pulse},         {"hr", Role::Pulse},         {"bpm", Role::Pulse},
        {"heartrate", Role::Pulse},  {"rate", Role::Pulse},
    };
    const std::string normal = NormalName(name);
    // A unit written after the name without brackets: "SpO2 %" is already "spo2",
    // "Pulse bpm", "PR/min" and "Elapsed s" are not yet.
    static const struct
    {
        std::string_view unit;
        Role role;
    } kUnits[] = {{"bpm", Role::Pulse}, {"min", Role::Pulse}, {"s", Role::Time}};
    // The unit counts only when the rest is a known name of the same role. "Pulse bpm" leaves
    // "pulse" and matches; "sats" leaves "sat", which is SpO2 and not Time, so the exact names
    // below decide.
    for (const auto& [unit, role] : kUnits) {
        if (normal.size() <= unit.size() ||
            normal.compare(normal.size() - unit.size(), unit.size(), unit) != 0)
            continue;
        const std::string stem = normal.substr(0, normal.size() - unit.size());
        for (const auto& known : kNames) {
            if (stem == known.name && known.role == role)
                return role;
        }
    }
    for (const auto& known : kNames) {
        if (normal == known.name)
            return known.role;
    }
    return Role::None;
}

} // namespace

std::string_view WithoutByteOrderMark(std::string_view text)
{
    return text.substr(0, 3) == "\xEF\xBB\xBF" ? text.substr(3) : text;
}

CsvLineReader::CsvLineReader(std::string_view text) : m_text(WithoutByteOrderMark(text)) {}

// Ends a line at "\n", "\r" or "\r\n" and counts blank lines too, so the number matches the place
// in the file. Quotes are not looked at here, so a quoted field cannot run over a line end.
bool CsvLineReader::NextRawLine(std::string_view& raw)
{
    if (m_at >= m_text.size())
        return false;
    const size_t end = m_text.find_first_of("\r\n", m_at);
    raw = m_text.substr(m_at, end == std::string_view::npos ? end : end - m_at);
    m_at = end == std::string_view::npos ? m_text.size() : end + 1;
    if (end != std::string_view::npos && m_text[end] == '\r' && m_at < m_text.size() &&
        m_text[m_at] == '\n')
        ++m_at;
    ++m_number;
    return true;
}

// False means either the end of the text or an error; a caller tells them apart by whether failure
// is filled, and must pass it in empty because it is not cleared here.
bool CsvLineReader::Next(CsvLine& line, std::string& failure)
{
    std::string_view raw;
    while (NextRawLine(raw)) {
        if (Trimmed(raw).empty())
            continue;
        // Zero stands for not yet chosen. Rows must not choose again: in "95,5;72" comma and
        // semicolon each count once, and the comma would win the tie.
        if (m_delimiter == 0)
            m_delimiter = ChooseDelimiter(raw);
        line.number = m_number;
        if (!SplitFields(raw, m_delimiter, line.fields)) {
            failure = "Line " + std::to_string(m_number) + ": a quoted field is not closed.";
            return false;
        }
        bool blank = true;
        for (const std::string& field : line.fields)
            blank = blank && field.empty();
        // A spreadsheet's empty rows come out as lines of delimiters only.
        if (!blank)
            return true;
    }
    return false;
}

// A negative index marks a column that was not found. That is no failure here:
// CsvReader::FindColumns refuses a missing SpO2 or pulse column and settles a row interval when
// the time is missing.
bool FindCsvColumns(const std::vector<std::string>& header, CsvColumns& columns,
                    std::string& failure)
{
    columns = CsvColumns();
    bool allNumbers = true;
    const char* roleNames[] = {"", "date", "time", "SpO2", "pulse"};
    for (size_t i = 0; i < header.size(); ++i) {
        double ignored = 0;
        allNumbers = allNumbers && ParseDecimal(header[i], ignored);
        const Role role = RoleOf(header[i]);
        int* slot = role == Role::Date    ? &columns.date
                    : role == Role::Time  ? &columns.time
                    : role == Role::SpO2  ? &columns.spo2
                    : role == Role::Pulse ? &columns.pulse
                                          : nullptr;
        if (slot == nullptr)
            continue;
        if (*slot >= 0) {
            failure = "This CSV file has two " + std::string(roleNames[static_cast<int>(role)]) +
                      " columns, \"" + header[*slot] + "\" and \"" + header[i] +
                      "\": Velora cannot tell which one holds the readings.";
            return false;
        }
        *slot = static_cast<int>(i);
    }
    if (allNumbers) {
        failure = "This CSV file has no header row: its first line holds numbers, not names.";
        return false;
    }
    // A date column alone is the time column: its cells carry the clock too.
    if (columns.time < 0) {
        columns.time = columns.date;
        // Left set, the date would be joined with itself, since ReadTime puts date and time cells
        // together whenever this index is not negative.
        columns.date = -1;
    }
    return true;
}

// A match lets CsvReader assume one second a row when no interval is given, so the test is strict:
// two columns, in this order.
bool IsVeloraCsvHeader(const std::vector<std::string>& header)
{
    return header.size() == 2 && NormalName(header[0]) == "spo2" &&
           NormalName(header[1]) == "pulse";
}

// With decimalComma, "95,5" is read as 95.5. Text that has a dot as well, such as "1,234.5", keeps
// its comma and is refused.
bool ParseDecimal(const std::string& text, double& value, bool decimalComma)
{
    std::string number = text;
    if (decimalComma) {
        const size_t comma = number.find(',');
        if (comma != std::string::npos && number.find('.') == std::string::npos)
            number[comma] = '.';
    }
    const char* begin = number.data();
    const char* end = begin + number.size();
    if (begin != end && *begin == '+')
        ++begin;
    // A cell that starts with a letter stops here, so "nan" and "inf", which from_chars accepts,
    // are no numbers.
    if (begin == end ||
        !(std::isdigit(static_cast<unsigned char>(*begin)) || *begin == '-' || *begin == '.'))
        return false;
    for (const char* p = begin; p != end; ++p) {
        if (*p == 'e' || *p == 'E')
            return false;
    }
    auto [stop, error] = std::from_chars(begin, end, value, std::chars_format::fixed);
    // The whole cell must be used up: "95%" stops at the percent sign and is refused, though value
    // already holds 95 by then.
    return error == std::errc() && stop == end;
}
