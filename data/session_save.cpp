#include "data/session_save.h"
#include "data/csv_export.h"
#include "data/data_directory.h"
#include "data/session_name.h"
#include "data/user_message.h"

#include <cerrno>
#include <functional>

#include <wx/file.h>
#include <wx/filename.h>
#include <wx/log.h>

namespace {

wxString Absolute(const wxString& path)
{
    wxFileName name(path);
    name.MakeAbsolute();
    return name.GetFullPath();
}

wxString CannotWrite(const wxString& path, int error)
{
    // A short write without an error code means the disk filled up mid-write.
    wxString reason = wxSysErrorMsgStr(static_cast<unsigned long>(error != 0 ? error : ENOSPC));
    return wxString::Format("Cannot write \"%s\": %s.", Absolute(path), reason);
}

// Creates `path` (never over an existing file), lets `write` fill it and makes sure
// it reached the disk. A file left half-written is removed: it would only be
// refused as broken when opened. On failure `failure` tells the user why.
bool WriteNewFile(const wxString& path, const std::function<bool(wxFile&)>& write,
                  wxString& failure)
{
    wxLogNull quiet;
    wxFile file;
    if (!file.Create(path, false, wxS_DEFAULT)) {
        failure = CannotWrite(path, file.GetLastError());
        return false;
    }
    if (write(file) && file.Flush() && file.Close())
        return true;
    failure = CannotWrite(path, file.GetLastError());
    file.Close();
    wxRemoveFile(path);
    return false;
}

bool SaveInto(const wxString& dir, const CSessionData& record, SessionHeader& header,
              const wxString& name, SessionSaveResult& result, wxString& failure)
{
    wxString reason;
    if (!MakeDataDirectory(dir, &reason)) {
        failure = wxString::Format("Cannot create the folder \"%s\": %s.", Absolute(dir), reason);
        return false;
    }
    wxString base = FreeSessionBase(dir, name);
    wxString sessionPath = SessionFilePath(dir, base, ".velR");
    wxString csvPath = SessionFilePath(dir, base, ".csv");

    StampSessionHeader(header, record);
    auto writeSession = [&](wxFile& file) { return WriteSessionFile(file, record, header); };
    if (!WriteNewFile(sessionPath, writeSession, failure))
        return false;

    std::string csv = CsvText(record);
    auto writeCsv = [&csv](wxFile& file) {
        return file.Write(csv.data(), csv.size()) == csv.size();
    };
    if (!WriteNewFile(csvPath, writeCsv, failure))
        return false;

    result = {SaveOutcome::Saved, sessionPath, csvPath};
    return true;
}

} // namespace

void StampSessionHeader(SessionHeader& header, const CSessionData& record)
{
    header.sampleCount = record.StoredCount();
    header.SetStartTime(record.StartTimeText());
}

bool WriteSessionFile(wxFile& file, const CSessionData& record, const SessionHeader& header)
{
    uint8_t bytes[SessionHeader::kSize];
    header.ToBytes(bytes);
    if (file.Write(bytes, sizeof bytes) != sizeof bytes)
        return false;
    return record.m_count == 0 || record.WriteSamples(file, SessionHeader::kSize);
}

SessionSaveResult SaveSessionFiles(const CSessionData& record, SessionHeader& header,
                                   const wxString& name, const wxString& dataDir,
                                   const wxString& fallbackDir)
{
    SessionSaveResult result;
    if (record.m_count == 0 || name.empty())
        return result;

    result.outcome = SaveOutcome::Failed;
    if (!IsValidSessionName(name)) {
        ShowUserMessage(wxString::Format("Cannot save the session: \"%s\" is not a valid file "
                                         "name.\nThe session is not saved.",
                                         name),
                        "Message");
        return result;
    }

    wxString failure;
    if (SaveInto(dataDir, record, header, name, result, failure))
        return result;
    wxString text = failure;

    bool canFallBack = !fallbackDir.empty() && Absolute(fallbackDir) != Absolute(dataDir);
    if (canFallBack && SaveInto(fallbackDir, record, header, name, result, failure)) {
        ShowUserMessage(text + wxString::Format("\nThe session is saved as \"%s\" instead.",
                                                Absolute(result.sessionPath)),
                        "Message");
        return result;
    }
    if (canFallBack)
        text += "\n" + failure;
    ShowUserMessage(text + "\nThe session is not saved.", "Message");
    return result;
}

SessionSaveResult SaveSessionInDataDirectory(const CSessionData& record, SessionHeader& header,
                                             const wxString& name)
{
    if (record.m_count == 0 || name.empty())
        return SessionSaveResult();
    return SaveSessionFiles(record, header, name, DataDirectory(), FallbackDataDirectory());
}
