#include "interchange/recording_open.h"
#include "interchange/csv_import.h"
#include "interchange/edf_import.h"
#include "data/session_data.h"
#include "data/session_header.h"
#include "data/session_load.h"
#include "data/user_message.h"

#include <sys/stat.h>

#include <wx/file.h>

namespace {

// Enough to tell the kinds apart, and for the text check to see a CSV header row.
constexpr size_t kHeadSize = 4096;

// The session loader's own refusal, word for word, for anything that is none of the
// kinds Velora reads (an empty file too); `why` adds a sentence where the reason is
// not the content.
void TellUnknownKind(const char* why)
{
    ShowUserMessage(wxString("File format error, can not open this file!") + why, "Velora");
}

// A CSV file of readings names its columns in its first line, so that line holds a
// delimiter; text without one is no CSV file and gets the format error as any
// other file of no known kind does.
bool FirstLineHasDelimiter(const uint8_t* head, size_t size)
{
    for (size_t i = 0; i < size && head[i] != '\n' && head[i] != '\r'; ++i) {
        if (head[i] == ',' || head[i] == ';' || head[i] == '\t')
            return true;
    }
    return false;
}

} // namespace

RecordingKind RecordingKindOf(const uint8_t* head, size_t size)
{
    if (size >= 4 &&
        head[0] + (head[1] << 8) + (head[2] << 16) + (static_cast<uint32_t>(head[3]) << 24) ==
            SessionHeader::kSize)
        return RecordingKind::Session;
    if (LooksLikeEdf(head, size))
        return RecordingKind::Edf;
    if (size >= 4 && LooksLikeCsvText(reinterpret_cast<const char*>(head), size) &&
        FirstLineHasDelimiter(head, size))
        return RecordingKind::Csv;
    return RecordingKind::Unknown;
}

bool OpenRecordingFile(wxFile& file, SessionHeader& header, CSessionData& record,
                       const AnalysisCriteria& criteria)
{
    wxString note;
    return OpenRecordingFile(file, header, record, criteria, CsvReadOptions(), note);
}

bool OpenRecordingFile(wxFile& file, SessionHeader& header, CSessionData& record,
                       const AnalysisCriteria& criteria, const CsvReadOptions& csv, wxString& note)
{
    note.clear();
    if (!file.IsOpened())
        return false;
    // A pipe or a device would be read without end, or not at all.
    struct stat info;
    if (::fstat(file.fd(), &info) != 0 || !S_ISREG(info.st_mode)) {
        TellUnknownKind("\nIt is not a regular file.");
        return false;
    }

    uint8_t head[kHeadSize];
    const ssize_t got = file.Seek(0) == wxInvalidOffset ? -1 : file.Read(head, sizeof head);
    if (got <= 0 || file.Seek(0) == wxInvalidOffset) {
        TellUnknownKind(got == 0 ? "" : "\nThe file cannot be read.");
        return false;
    }

    bool opened = false;
    switch (RecordingKindOf(head, static_cast<size_t>(got))) {
    case RecordingKind::Session:
        opened = LoadSessionFile(file, header, record, criteria);
        break;
    case RecordingKind::Edf:
        opened = LoadEdfFile(file, header, record, criteria);
        break;
    case RecordingKind::Csv:
        opened = ImportCsvFile(file, header, record, criteria, csv, note);
        break;
    case RecordingKind::Unknown:
        TellUnknownKind("");
        return false;
    }
    return opened;
}
