/*
 * Picks the folder for recordings: the executable's location decides first, then whether the
 * primary folder can be made and written.
 */
#include "data/data_directory.h"

#include <cerrno>
#include <cstring>

#include <wx/filename.h>
#include <wx/log.h>

wxString PrimaryDataDirectory()
{
    return "Data";
}

wxString DataDirectory()
{
    if (IsSharedProgramFolder(ExecutableFolder())) {
        const wxString fallback = FallbackDataDirectory();
        MakeDataDirectory(fallback, nullptr);
        return fallback;
    }
    wxString primary = PrimaryDataDirectory();
    // A folder that already exists passes the first test even when read-only, hence the second.
    if (MakeDataDirectory(primary, nullptr) && wxFileName::IsDirWritable(primary))
        return primary;
    return FallbackDataDirectory();
}

bool MakeDataDirectory(const wxString& dir, wxString* reason)
{
    if (wxFileName::DirExists(dir))
        return true;
    // Keeps wxWidgets from logging the failure itself; the caller gets the reason as text.
    wxLogNull quiet;
    errno = 0;
    if (wxFileName::Mkdir(dir, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL))
        return true;
    // Something that is not a folder stands where one is needed.
    int error = errno == EEXIST ? ENOTDIR : errno;
    if (reason)
        *reason = wxString(std::strerror(error)); // an errno, on every system
    return false;
}
