#pragma once

#include <wx/string.h>

// "Data" in the working directory, which is the program's folder: where downloads
// are saved and where the New Session dialog looks for session files.
wxString PrimaryDataDirectory();

// The data directory of a user who may not write into the program's folder:
// $XDG_DATA_HOME/velora/Data, by default ~/.local/share/velora/Data, on Linux;
// %LOCALAPPDATA%\Velora\Data on Windows.
wxString FallbackDataDirectory();

// The data directory in use. An installed program (one in a shared folder of
// programs) keeps each user's data in the fallback, created when missing; any other
// uses the primary one, created when missing, unless it cannot be created or
// written, and then the fallback (not created here).
wxString DataDirectory();

// The folder of the running executable (from /proc/self/exe on Linux, from the
// module's file name on Windows); empty when unknown.
wxString ExecutableFolder();

// Whether `folder` is a folder that many programs share, as installed programs do
// (/usr/bin, /usr/local/bin, ~/.local/bin): one named "bin" on Linux, one within
// Program Files on Windows. Such a folder is no place for a user's recordings, even
// where the user may write into it.
bool IsSharedProgramFolder(const wxString& folder);

// Creates `dir` with its missing parents. On failure `reason` receives the system's
// words for why.
bool MakeDataDirectory(const wxString& dir, wxString* reason);

// The system's temporary folder: $TMPDIR when it is set, else /tmp, on Linux; the
// user's temporary folder on Windows. The last place a download that no data
// directory takes is written to.
wxString SystemTemporaryDirectory();
