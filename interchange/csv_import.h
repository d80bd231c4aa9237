#pragma once

#include "interchange/csv_date_order.h"
#include "interchange/imported_recording.h"

#include <cstddef>
#include <functional>
#include <string_view>

#include <wx/string.h>

struct AnalysisCriteria;
class CSessionData;
class wxFile;
struct SessionHeader;

// CSV files of readings as consumer oximeters and spreadsheets write them: a header
// row naming a time column (or a date column and a time column), an SpO2 column and
// a pulse column (other columns are left alone), then one row per reading, every 1,
// 2 or 4 seconds. Fields are separated by commas, semicolons or tabs; a reading may
// have a decimal comma ("95,5"). Velora's own CSV
// (SPO2 and PULSE, one row a second, no time) opens too, without a start time, and
// so does any file without a time column when the seconds between its rows are given.

// What the user says about a file that does not say it itself.
struct CsvReadOptions
{
    // The order of day and month in dates such as 03/05/2024. Undecided: the file's
    // dates decide where one of them can only be read one way; where none can, dates
    // written with dots are day first and others follow `localeOrder`.
    CsvDateOrder dateOrder = CsvDateOrder::Undecided;
    CsvDateOrder localeOrder = LocaleDateOrder();
    // The seconds between the rows of a file without a time column (1, 2 or 4); 0
    // when not given.
    int interval = 0;
    // Asked, where set, when the interval is needed and not given: the seconds, or 0
    // when the user declines to open the file.
    std::function<int()> askInterval;
    // Asked, where set, when nothing in the file decides the order of its dates:
    // `proposed` is the order the file would be read in otherwise, `example` one of
    // its dates. Undecided when the user declines to open the file.
    std::function<CsvDateOrder(CsvDateOrder proposed, const wxString& example)> askDateOrder;
};

// The seconds between rows that Velora reads: 1, 2 or 4.
bool IsCsvRowInterval(int64_t seconds);

// Whether the first bytes of a file are text that a CSV file could begin with: no
// zero bytes or control characters besides tab and line ends. A UTF-8 byte-order
// mark is allowed.
bool LooksLikeCsvText(const char* bytes, size_t size);

// Brings the rows to one sample a second. The file's interval is its most common
// step between rows; each row stands for that many seconds from its own time (the
// last row too), and seconds that no row covers are stored as 0, as the device
// stores a second without a reading. The start is the first row's time. A value
// outside 1..127 (SpO2) or 1..255 (pulse), or a cell marked as empty ("", "-",
// "--", "N/A"), is stored as 0.
//
// Every date of the file is read before the order of day and month is taken; when
// the file does not decide it and the options took it for the file, `out.note`
// says which order was taken and why.
//
// Nothing else is guessed: a file whose columns cannot be told apart, whose times
// are not in one known form, run backwards or leave a day between rows, is refused
// with `message` saying why, in the program's words. The message is empty when the
// user declined a question of the options.
bool ParseCsvRecording(std::string_view text, const CsvReadOptions& options, ImportedRecording& out,
                       wxString& message);
bool ParseCsvRecording(std::string_view text, ImportedRecording& out, wxString& message);

// Reads a CSV file into the slot's header and record, as opening a session file
// does; `note` receives what the user should know of how it was read. On refusal
// the user has been told (through ShowUserMessage) unless they declined a question,
// false is returned and header and record are left alone.
bool ImportCsvFile(wxFile& file, SessionHeader& header, CSessionData& record,
                   const AnalysisCriteria& criteria, const CsvReadOptions& options, wxString& note);
bool ImportCsvFile(wxFile& file, SessionHeader& header, CSessionData& record,
                   const AnalysisCriteria& criteria);
