#pragma once

#include <string>

#include <CLI/CLI.hpp>

struct CsvReadOptions;

// What the user tells a command about a CSV file that does not tell it itself: the
// order of day and month of dates that read either way, and the seconds between
// the rows of a file without a time column.
struct CsvOptions
{
    std::string dateOrder; // "dmy", "mdy" or empty
    int interval = 0;      // 0: not given
};

// Adds --date-order dmy|mdy and --interval SECONDS to a command that opens recordings.
void AddCsvOptions(CLI::App& command, CsvOptions& options);

// The reading options the command's options give; the rest from the user's locale.
CsvReadOptions CsvReadOptionsOf(const CsvOptions& options);
