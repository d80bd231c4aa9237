/*
 * Defines the two options that describe a CSV file and turns their values into the reader's
 * settings. The checks limit what can arrive, so the conversion has no error path.
 */
#include "cli/csv_options.h"
#include "interchange/csv_import.h"

void AddCsvOptions(CLI::App& command, CsvOptions& options)
{
    command
        .add_option("--date-order", options.dateOrder,
                    "Order of day and month in the dates of a CSV file that read either way "
                    "(dmy or mdy)")
        ->check(CLI::IsMember({"dmy", "mdy"}))
        ->type_name("dmy|mdy");
    command
        .add_option("--interval", options.interval,
                    "Seconds between the rows of a CSV file without a time column (1, 2 or 4)")
        ->check(CLI::Validator(
            [](std::string& text) -> std::string {
                // Compared as text, before the conversion to a number, so "01" and "+2" are
                // refused too.
                if (text == "1" || text == "2" || text == "4")
                    return std::string();
                return "expected 1, 2 or 4 seconds between rows, not \"" + text + "\"";
            },
            ""))
        ->type_name("SECONDS");
}

CsvReadOptions CsvReadOptionsOf(const CsvOptions& options)
{
    CsvReadOptions read;
    // An empty order matches neither branch and leaves the default of CsvReadOptions in place.
    if (options.dateOrder == "dmy")
        read.dateOrder = CsvDateOrder::DayFirst;
    else if (options.dateOrder == "mdy")
        read.dateOrder = CsvDateOrder::MonthFirst;
    read.interval = options.interval;
    return read;
}
