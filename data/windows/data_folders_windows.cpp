#include "data/data_directory.h"

#include <vector>

#include <windows.h>

#include <wx/filename.h>
#include <wx/utils.h>

namespace {

// The folder `path` names, as the system would compare it: absolute, without a
// trailing separator, in lower case.
wxString ComparableFolder(const wxString& path)
{
    wxFileName name = wxFileName::DirName(path);
    name.Normalize(wxPATH_NORM_DOTS | wxPATH_NORM_ABSOLUTE | wxPATH_NORM_LONG);
    wxString folder = name.GetPath();
    return folder.Lower();
}

} // namespace

wxString FallbackDataDirectory()
{
    // A user without the variable (a service, a bare environment) still has a
    // profile folder.
    wxString base;
    if (!wxGetEnv("LOCALAPPDATA", &base) || !wxIsAbsolutePath(base)) {
        wxFileName local = wxFileName::DirName(wxGetHomeDir());
        local.AppendDir("AppData");
        local.AppendDir("Local");
        base = local.GetPath();
    }
    wxFileName dir = wxFileName::DirName(base);
    dir.AppendDir("Velora");
    dir.AppendDir("Data");
    return dir.GetPath();
}

wxString ExecutableFolder()
{
    // Paths may be longer than MAX_PATH; the buffer grows until the name fits.
    std::vector<wchar_t> path(MAX_PATH);
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0)
            return wxString();
        if (length < path.size()) {
            const wxString full(path.data(), length);
            const int slash = full.Find('\\', true);
            return slash == wxNOT_FOUND ? wxString() : full.Left(static_cast<size_t>(slash));
        }
        path.resize(path.size() * 2);
    }
}

bool IsSharedProgramFolder(const wxString& folder)
{
    if (folder.empty())
        return false;
    const wxString candidate = ComparableFolder(folder) + "\\";
    for (const char* variable : {"ProgramFiles", "ProgramFiles(x86)", "ProgramW6432"}) {
        wxString programs;
        if (wxGetEnv(variable, &programs) && !programs.empty() &&
            candidate.StartsWith(ComparableFolder(programs) + "\\"))
            return true;
    }
    return false;
}

wxString SystemTemporaryDirectory()
{
    wchar_t path[MAX_PATH + 1] = {};
    const DWORD length = GetTempPathW(MAX_PATH + 1, path);
    if (length == 0 || length > MAX_PATH)
        return "C:\\Windows\\Temp";
    wxString dir(path, length);
    if (dir.EndsWith("\\") && dir.length() > 3)
        dir.RemoveLast();
    return dir;
}
