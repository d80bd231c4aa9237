/*
 * Finds the folders the program works with on a POSIX system: a per-user data folder, the folder
 * of the running executable and one for temporary files. They only build paths and create nothing.
 */
#include "data/data_directory.h"

#include <unistd.h>

#include <wx/filename.h>
#include <wx/utils.h>

wxString FallbackDataDirectory()
{
    // The XDG rule: an unset, empty or relative value means the default.
    wxString base;
    if (!wxGetEnv("XDG_DATA_HOME", &base) || !wxIsAbsolutePath(base)) {
        wxFileName local = wxFileName::DirName(wxGetHomeDir());
        local.AppendDir(".local");
        local.AppendDir("share");
        base = local.GetPath();
    }
    wxFileName dir = wxFileName::DirName(base);
    dir.AppendDir("velora");
    dir.AppendDir("Data");
    return dir.GetPath();
}

wxString ExecutableFolder()
{
    char path[4096] = {};
    // readlink adds no terminator, so the returned length alone bounds the text.
    ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0)
        return wxString();
    wxString full = wxString::FromUTF8(path, static_cast<size_t>(length));
    int slash = full.Find('/', true);
    // The last slash is dropped too: "/opt/app/run" gives "/opt/app".
    return slash == wxNOT_FOUND ? wxString() : full.Left(static_cast<size_t>(slash));
}

bool IsSharedProgramFolder(const wxString& folder)
{
    if (folder.empty())
        return false;
    // DirName takes every part as a folder, so "/usr/bin" ends in "bin".
    const wxArrayString dirs = wxFileName::DirName(folder).GetDirs();
    return !dirs.empty() && dirs.Last() == "bin";
}

wxString SystemTemporaryDirectory()
{
    wxString dir;
    if (wxGetEnv("TMPDIR", &dir) && !dir.empty())
        return dir;
    return "/tmp";
}
