#pragma once

#include <cstddef>
#include <cstdint>

#include <wx/string.h>

struct AnalysisCriteria;
class CSessionData;
class wxFile;
struct SessionHeader;

// Every EDF and EDF+ file begins with its version field, "0" padded with spaces to
// eight bytes.
constexpr size_t kEdfMagicSize = 8;
bool LooksLikeEdf(const uint8_t* bytes, size_t size);
// The same for an open file, read from its start; the position is left at 0.
bool LooksLikeEdf(wxFile& file);

// Opens an EDF or EDF+ recording as a session: the first signal recognised as oxygen
// saturation (by label, such as SpO2, SaO2, OSat or Sat, and a dimension of "%" or
// none) and, when there is one, the first recognised as pulse or heart rate (Pulse,
// PR, HR, Heart Rate, with "bpm", "/min" or no dimension). Each is brought to one
// value per second: the rounded mean of the second's readings, or the value of the
// last reading before it when a slow signal has none in that second. Readings
// outside 1..127 (SpO2) or 1..255 (pulse) are left out of the mean; a second
// without any valid reading is 0. The header gets the start time, the sample count
// and, from an EDF+ patient field, the patient's name and sex. The store grows for
// a recording longer than its capacity; the analysis is run by `criteria`. A recording
// said to last longer than a month (kLongestImportedRecording) is refused.
//
// A record that holds samples is reset first. On refusal `message` says why, false
// is returned and `header` is left alone.
bool ImportEdf(wxFile& file, SessionHeader& header, CSessionData& record,
               const AnalysisCriteria& criteria, wxString& message);

// ImportEdf for the openers of session files: a refusal is told to the user
// (through ShowUserMessage, titled "Velora"), as the session file loader does.
bool LoadEdfFile(wxFile& file, SessionHeader& header, CSessionData& record,
                 const AnalysisCriteria& criteria);
