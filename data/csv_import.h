#pragma once

#include "data/imported_recording.h"

#include <cstddef>
#include <string_view>

#include <wx/string.h>

struct AnalysisCriteria;
class CSessionData;
class wxFile;
struct SessionHeader;

// CSV files of readings as consumer oximeters and spreadsheets write them: a header
// row naming a time column, an SpO2 column and a pulse column (other columns are
// left alone), then one row per reading, every 1, 2 or 4 seconds. Velora's own CSV
// (SPO2 and PULSE, one row a second, no time) opens too, without a start time.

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
// Nothing is guessed: a file whose columns cannot be told apart, whose times are
// not in one known form, run backwards or leave a day between rows, is refused
// with `message` saying why, in the program's words.
bool ParseCsvRecording(std::string_view text, ImportedRecording& out, wxString& message);

// Reads a CSV file into the slot's header and record, as opening a session file
// does. On refusal the user has been told (through ShowUserMessage), false is
// returned and header and record are left alone.
bool ImportCsvFile(wxFile& file, SessionHeader& header, CSessionData& record,
                   const AnalysisCriteria& criteria);
