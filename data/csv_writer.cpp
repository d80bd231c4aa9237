/*
 * Appends cells to the caller's string; one flag, set by a row's first field and cleared by
 * EndRow, decides where commas go. The writer keeps only references to the string and the line
 * end, so both must outlive it.
 */
#include "data/csv_writer.h"

#include <charconv>

CsvWriter::CsvWriter(std::string& out, CsvQuoting quoting, const char* lineEnd)
    : m_out(out), m_quoting(quoting), m_lineEnd(lineEnd)
{
}

void CsvWriter::Separate()
{
    if (m_inRow)
        m_out += ',';
    m_inRow = true;
}

void CsvWriter::Field(std::string_view text)
{
    Separate();
    // With WhereNeeded, ab goes out bare, while a,b continues below and gets quotes.
    if (m_quoting == CsvQuoting::WhereNeeded && text.find_first_of(",\"\r\n") == text.npos) {
        m_out += text;
        return;
    }
    m_out += '"';
    for (char c : text) {
        if (c == '"')
            m_out += '"';
        m_out += c;
    }
    m_out += '"';
}

void CsvWriter::Field(int value)
{
    // A number holds nothing to quote; it is quoted only when every field is.
    Separate();
    // A 32-bit int takes at most 11 characters, so to_chars has room enough.
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    if (m_quoting == CsvQuoting::Always)
        m_out += '"';
    m_out.append(digits, end);
    if (m_quoting == CsvQuoting::Always)
        m_out += '"';
}

void CsvWriter::EndRow()
{
    m_out += m_lineEnd;
    m_inRow = false;
}

void CsvWriter::Row(const std::vector<std::string>& fields)
{
    for (const std::string& field : fields)
        Field(field);
    EndRow();
}

std::string CsvLine(const std::vector<std::string>& fields)
{
    std::string line;
    CsvWriter(line, CsvQuoting::WhereNeeded, "\n").Row(fields);
    return line;
}
