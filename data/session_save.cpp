#include "data/session_save.h"
#include "data/csv_export.h"
#include "data/data_directory.h"
#include "data/session_name.h"
#include "data/user_message.h"

#include <algorithm>
#include <cerrno>
#include <functional>
#include <vector>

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
              const wxString& name, const DownloadNames& alsoTaken, SessionSaveResult& result,
              wxString& failure)
{
    wxString reason;
    if (!MakeDataDirectory(dir, &reason)) {
        failure = wxString::Format("Cannot create the folder \"%s\": %s.", Absolute(dir), reason);
        return false;
    }
    wxString base = FreeSessionBase(dir, name, alsoTaken);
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
    if (!WriteNewFile(csvPath, writeCsv, failure)) {
        // Both files or neither: a session file without its CSV would be taken for a
        // complete save, and a retry would leave one orphan more each time.
        wxLogNull quiet;
        wxRemoveFile(sessionPath);
        return false;
    }

    result = {SaveOutcome::Saved, sessionPath, csvPath};
    return true;
}

} // namespace

void StampSessionHeader(SessionHeader& header, const CSessionData& record)
{
    header.sampleCount = record.StoredCount();
    // What was opened keeps its file's start text as it stands, even one that is no
    // date: saving it again must not change it.
    if (record.StartsFromFile())
        header.SetStartTime(header.StartTimeText());
    else
        header.SetStart(record.Start());
}

bool WriteSessionFile(wxFile& file, const CSessionData& record, const SessionHeader& header)
{
    uint8_t bytes[SessionHeader::kSize];
    header.ToBytes(bytes);
    if (file.Write(bytes, sizeof bytes) != sizeof bytes)
        return false;
    return record.Count() == 0 || record.WriteSamples(file, SessionHeader::kSize);
}

SessionSaveResult SaveSessionFiles(const CSessionData& record, SessionHeader& header,
                                   const wxString& name, const std::vector<wxString>& folders,
                                   const wxString& whenNotSaved, const DownloadNames& alsoTaken)
{
    SessionSaveResult result;
    if (record.Count() == 0 || name.empty())
        return result;

    result.outcome = SaveOutcome::Failed;
    if (!IsValidSessionName(name)) {
        ShowUserMessage(wxString::Format("Cannot save the session: \"%s\" is not a valid file "
                                         "name.\n%s",
                                         name, whenNotSaved),
                        "Message");
        return result;
    }

    // Every folder tried is named with the system's reason, in one message.
    wxString text;
    std::vector<wxString> tried;
    for (const wxString& dir : folders) {
        if (dir.empty())
            continue;
        const wxString absolute = Absolute(dir);
        if (std::find(tried.begin(), tried.end(), absolute) != tried.end())
            continue;
        tried.push_back(absolute);
        wxString failure;
        if (SaveInto(dir, record, header, name, alsoTaken, result, failure)) {
            if (!text.empty())
                ShowUserMessage(text + wxString::Format("The session is saved as \"%s\" instead.",
                                                        Absolute(result.sessionPath)),
                                "Message");
            return result;
        }
        text += failure + "\n";
    }
    ShowUserMessage(text + whenNotSaved, "Message");
    return result;
}

SessionSaveResult SaveSessionFiles(const CSessionData& record, SessionHeader& header,
                                   const wxString& name, const wxString& dataDir,
                                   const wxString& fallbackDir)
{
    return SaveSessionFiles(record, header, name, std::vector<wxString>{dataDir, fallbackDir},
                            "The session is not saved.");
}

SessionSaveResult SaveSessionInDataDirectory(const CSessionData& record, SessionHeader& header,
                                             const wxString& name)
{
    if (record.Count() == 0 || name.empty())
        return SessionSaveResult();
    return SaveSessionFiles(record, header, name, DataDirectory(), FallbackDataDirectory());
}

SessionSaveResult SaveDownloadedRecording(const CSessionData& record, SessionHeader& header,
                                          const wxString& name, const wxString& dataDir,
                                          DownloadNames& download)
{
    if (record.Count() == 0 || name.empty())
        return SessionSaveResult();
    // A download exists nowhere else once the record is emptied: after the data
    // directory and the per-user one, the system's temporary folder takes it.
    std::vector<wxString> folders;
    if (dataDir.empty()) {
        folders.push_back(DataDirectory());
        folders.push_back(FallbackDataDirectory());
    } else {
        folders.push_back(dataDir);
    }
    folders.push_back(SystemTemporaryDirectory());
    SessionSaveResult result =
        SaveSessionFiles(record, header, name, folders,
                         "The session is not saved: the recording is lost.", download);
    if (result.outcome == SaveOutcome::Saved)
        download.push_back(wxFileName(result.sessionPath).GetName());
    return result;
}
