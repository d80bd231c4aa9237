#include "data/data_directory.h"

#include <cerrno>

#include <unistd.h>

#include <wx/filename.h>
#include <wx/log.h>
#include <wx/utils.h>

wxString PrimaryDataDirectory()
{
    return "Data";
}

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

wxString DataDirectory()
{
    if (IsSharedProgramFolder(ExecutableFolder())) {
        const wxString fallback = FallbackDataDirectory();
        MakeDataDirectory(fallback, nullptr);
        return fallback;
    }
    wxString primary = PrimaryDataDirectory();
    if (MakeDataDirectory(primary, nullptr) && wxFileName::IsDirWritable(primary))
        return primary;
    return FallbackDataDirectory();
}

wxString ExecutableFolder()
{
    char path[4096] = {};
    ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0)
        return wxString();
    wxString full = wxString::FromUTF8(path, static_cast<size_t>(length));
    int slash = full.Find('/', true);
    return slash == wxNOT_FOUND ? wxString() : full.Left(static_cast<size_t>(slash));
}

bool IsSharedProgramFolder(const wxString& folder)
{
    if (folder.empty())
        return false;
    const wxArrayString dirs = wxFileName::DirName(folder).GetDirs();
    return !dirs.empty() && dirs.Last() == "bin";
}

bool MakeDataDirectory(const wxString& dir, wxString* reason)
{
    if (wxFileName::DirExists(dir))
        return true;
    wxLogNull quiet;
    errno = 0;
    if (wxFileName::Mkdir(dir, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL))
        return true;
    // Something that is not a folder stands where one is needed.
    int error = errno == EEXIST ? ENOTDIR : errno;
    if (reason)
        *reason = wxSysErrorMsgStr(static_cast<unsigned long>(error));
    return false;
}

wxString SystemTemporaryDirectory()
{
    wxString dir;
    if (wxGetEnv("TMPDIR", &dir) && !dir.empty())
        return dir;
    return "/tmp";
}
