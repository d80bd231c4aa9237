#pragma once

#include "data/start_time.h"

#include <string>
#include <vector>

#include <wx/string.h>

class CSessionData;
struct SessionHeader;

// One EDF+ annotation: onset and duration in whole seconds from the start.
struct EdfAnnotation
{
    int64_t onset;
    int64_t duration;
    std::string text; // ASCII, at most 40 characters
};

// The texts of the annotations: a few fixed ones, so that a reader that makes one
// kind of event of each text gets a handful of kinds however long the night. An
// event's values are the samples under it, which every reader has.
inline constexpr const char* kEdfArtifactText = "Artifact";
inline constexpr const char* kEdfDesaturationText = "SpO2 desaturation";
inline constexpr const char* kEdfPulseChangeText = "Pulse rate change";
inline constexpr const char* kEdfDrop3Text = "SpO2 drop 3% from baseline";
inline constexpr const char* kEdfSpO2InvalidText = "SpO2 invalid";
inline constexpr const char* kEdfPulseInvalidText = "Pulse invalid";

// The annotations an export carries, ordered by onset: the artifact ranges, the
// desaturation and pulse-rate events as the session's last analysis found them, the
// standard indices' drops of 3 points below the two-minute baseline, and each run of
// seconds whose SpO2 or pulse is 0 (no valid reading).
std::vector<EdfAnnotation> EdfAnnotations(const CSessionData& record);

// Start date and time of an export from the session's start: two-digit years 85..99
// are 1985..1999, 00..84 are 2000..2084 (the years EDF can carry). An unknown start
// gives 1985-01-01 00:00:00, the EDF+ convention for a start that is not known.
// Order: year, month, day, hour, minute, second.
struct EdfStart
{
    int year = 1985, month = 1, day = 1, hour = 0, minute = 0, second = 0;
};
EdfStart EdfStartOf(const StartTime& start);

// A header text as EDF+ wants it in its patient and recording fields: printable ASCII
// only, spaces replaced by '_' (they separate the subfields), Latin letters without
// their marks (José Müller becomes Jose_Muller), anything else '?'.
// Empty text stays empty (the library writes "X" for an unknown subfield).
std::string EdfFieldText(const wxString& text);

// Writes the stored samples as an EDF+C file: data records of one second holding
// "SpO2" in "%" and "Pulse" in "bpm", digital and physical ranges equal (0..127 and
// 0..255) so that every value, 0 included, reads back exactly; the start from the
// header's start text; the patient name and sex in the patient field, the comments
// in the recording field; the annotations above. The target is replaced only when the
// whole file is written. False with `message` set for the user when the session is
// empty or the file cannot be written.
bool ExportEdf(const CSessionData& record, const SessionHeader& header, const wxString& path,
               wxString& message);

// The session's CSV text (as saved beside a session file) written to `path`, with
// the same all-or-nothing replacement.
bool ExportCsv(const CSessionData& record, const wxString& path, wxString& message);
