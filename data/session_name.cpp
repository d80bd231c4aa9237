#include "data/session_name.h"
#include "data/wall_clock.h"

#include <algorithm>
#include <cstring>
#include <ctime>

#include <wx/datetime.h>
#include <wx/filename.h>
#include <wx/utils.h>

namespace {

const wxString kNewAtMark = "_new_at_";

bool IsControl(wxUniChar c)
{
    wxUint32 code = c.GetValue();
    return code < 0x20 || (code >= 0x7F && code <= 0x9F);
}

bool Taken(const wxString& dir, const wxString& base, const std::vector<wxString>& alsoTaken)
{
    return std::find(alsoTaken.begin(), alsoTaken.end(), base) != alsoTaken.end() ||
           wxFileName::Exists(SessionFilePath(dir, base, ".velR"), wxFILE_EXISTS_ANY) ||
           wxFileName::Exists(SessionFilePath(dir, base, ".csv"), wxFILE_EXISTS_ANY);
}

wxString NewAtSuffix()
{
    wxDateTime now(static_cast<time_t>(WallClockNow()));
    return kNewAtMark + now.Format("_%Y%m%d%H%M%S");
}

} // namespace

bool IsValidSessionName(const wxString& name)
{
    if (name == "." || name == "..")
        return false;
    for (wxUniChar c : name) {
        if (c == '/' || c == '\\' || IsControl(c))
            return false;
    }
    return true;
}

wxString SessionNameProblem(const wxString& name)
{
    if (name.empty() || !IsValidSessionName(name))
        return "Input error : Invalid file name!";
    // Checked on the bytes the name takes on disk, not on its characters.
    if (std::strlen(name.utf8_str()) > kMaxSessionNameBytes)
        return "Input error : File name too long!";
    return wxString();
}

wxString FreeSessionBase(const wxString& dir, const wxString& name,
                         const std::vector<wxString>& alsoTaken)
{
    wxString base = name;
    while (Taken(dir, base, alsoTaken)) {
        // Only the name is cut, never the folder, which may contain the mark itself;
        // a name that begins with the mark keeps it.
        wxString stem = base;
        int mark = stem.Find(kNewAtMark);
        if (mark > 0)
            stem.Truncate(static_cast<size_t>(mark));

        wxString next = stem + NewAtSuffix();
        while (next == base) {
            // This second's name is taken: the next second brings a new one.
            wxMilliSleep(50);
            next = stem + NewAtSuffix();
        }
        base = next;
    }
    return base;
}

wxString SessionFilePath(const wxString& dir, const wxString& base, const wxString& extension)
{
    return wxFileName(dir, base + extension).GetFullPath();
}
