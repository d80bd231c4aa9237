#pragma once

#include <string>
#include <string_view>
#include <vector>

// How a CSV table quotes its fields.
enum class CsvQuoting
{
    Always,      // every field in double quotes, as other programs expect beside a session
    WhereNeeded, // only a field that holds a delimiter, a quote or a line end
};

// Writes the rows of a CSV table at the end of a string: fields separated by
// commas, a double quote inside a quoted field doubled, `lineEnd` after each row.
class CsvWriter
{
public:
    CsvWriter(std::string& out, CsvQuoting quoting, const char* lineEnd);

    void Field(std::string_view text);
    void Field(int value);
    void EndRow();
    void Row(const std::vector<std::string>& fields);

private:
    void Separate();

    std::string& m_out;
    CsvQuoting m_quoting;
    const char* m_lineEnd;
    bool m_inRow = false;
};

// One row of a table as velora-cli prints it: quoted where needed, LF at the end.
std::string CsvLine(const std::vector<std::string>& fields);
