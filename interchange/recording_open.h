#pragma once

#include <cstddef>
#include <cstdint>

#include <wx/string.h>

struct AnalysisCriteria;
struct CsvReadOptions;
class CSessionData;
class wxFile;
struct SessionHeader;

// The kinds of file Velora opens for review, told apart by their first bytes, never
// by the name's extension.
enum class RecordingKind
{
    Session, // ".velR" or ".vel": the 344-byte header first
    Edf,     // EDF or EDF+: "0" and seven spaces first
    Csv,     // text: a CSV file of readings
    Unknown,
};

RecordingKind RecordingKindOf(const uint8_t* head, size_t size);

// Opens any recording Velora reads into the slot's header and record, the one way
// every opener (the New Session dialog, the command line, velora-cli) goes. A record
// that holds samples is replaced. On refusal the user has been told (through
// ShowUserMessage) what was expected, false is returned and `header` is left alone.
bool OpenRecordingFile(wxFile& file, SessionHeader& header, CSessionData& record,
                       const AnalysisCriteria& criteria);
// The same, a CSV file read as `csv` says; `note` receives what the user should be
// told of how the file was read (empty when nothing), beside the opened recording.
bool OpenRecordingFile(wxFile& file, SessionHeader& header, CSessionData& record,
                       const AnalysisCriteria& criteria, const CsvReadOptions& csv, wxString& note);
