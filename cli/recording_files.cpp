#include "cli/recording_files.h"
#include "data/recording_open.h"
#include "data/session_file_open.h"
#include "data/session_name.h"
#include "data/session_save.h"

#include <cstdio>

#include <wx/file.h>

wxString FromArgument(const std::string& text)
{
    return wxString::FromUTF8(text.data(), text.size());
}

bool OpenRecordingArgument(const std::string& path, SessionHeader& header, CSessionData& record)
{
    wxFile file;
    return OpenSessionFileForReading(FromArgument(path), file) &&
           OpenRecordingFile(file, header, record);
}

bool OpenAnalysedRecording(const std::string& path, const AnalysisOptions& options,
                           SessionHeader& header, CSessionData& record)
{
    ApplyCriteriaOptions(options, record);
    if (!OpenRecordingArgument(path, header, record))
        return false;
    ApplyMarkOptions(options, record);
    return true;
}

bool SaveLikeADownload(const CSessionData& record, SessionHeader& header, const wxString& name,
                       const wxString& dataDir)
{
    // A folder the user named is the one the files go to; only the program's own
    // data directory falls back to the per-user one.
    SessionSaveResult result = dataDir.empty()
                                   ? SaveSessionInDataDirectory(record, header, name)
                                   : SaveSessionFiles(record, header, name, dataDir, wxString());
    if (result.outcome == SaveOutcome::Saved) {
        std::printf("%s\n%s\n", static_cast<const char*>(result.sessionPath.fn_str()),
                    static_cast<const char*>(result.csvPath.fn_str()));
        std::fflush(stdout);
    }
    return result.outcome != SaveOutcome::Failed;
}

void AddSaveOptions(CLI::App& command, std::string& name, std::string& dataDir)
{
    const CLI::Validator sessionName(
        [](std::string& text) {
            return std::string(SessionNameProblem(FromArgument(text)).utf8_str());
        },
        "BASE");
    command.add_option("--name", name, "Base name of the session files")
        ->required()
        ->check(sessionName);
    command.add_option("--data-dir", dataDir,
                       "Folder for the files (default: Data in the working directory, or the "
                       "per-user data directory when that cannot be written)");
}
