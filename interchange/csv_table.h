#pragma once

#include <string>
#include <string_view>
#include <vector>

// The table layer of the CSV files Velora reads: lines, fields and the columns the
// header names. Fields may be quoted ("a, b" with "" for a quote); the delimiter is
// the comma, or the semicolon or tab when the header row has more of those.

struct CsvLine
{
    int number = 0; // counted from 1, blank lines included
    std::vector<std::string> fields;
};

std::string_view WithoutByteOrderMark(std::string_view text);

// The lines of a table that hold something, with their fields trimmed of spaces and
// unquoted. Lines end with LF, CR LF or CR; a UTF-8 byte-order mark is skipped.
class CsvLineReader
{
public:
    explicit CsvLineReader(std::string_view text);
    // False at the end of the text, or with `failure` set when a line cannot be read.
    bool Next(CsvLine& line, std::string& failure);

private:
    bool NextRawLine(std::string_view& raw);

    std::string_view m_text;
    size_t m_at = 0;
    int m_number = 0;
    char m_delimiter = 0; // chosen on the first line that holds something
};

// Indices of the columns the header names; -1 where none does. A date column
// beside the time column gives the date of the clock time beside it.
struct CsvColumns
{
    int date = -1;
    int time = -1;
    int spo2 = -1;
    int pulse = -1;
};

// Classifies the header's names. False with `failure` when two columns claim one
// role (they cannot be told apart) or the first line is readings, not names.
bool FindCsvColumns(const std::vector<std::string>& header, CsvColumns& columns,
                    std::string& failure);

// The header of the CSV file Velora writes beside every session: SPO2 and PULSE.
bool IsVeloraCsvHeader(const std::vector<std::string>& header);

// A plain decimal number ("97", "97.5", "-3"), whole text; no exponent. With
// `decimalComma` a comma is the decimal point too ("95,5"), as spreadsheets in much
// of Europe write numbers.
bool ParseDecimal(const std::string& text, double& value, bool decimalComma = false);
