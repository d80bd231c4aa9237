#pragma once

#include <wx/string.h>

// A session's base name becomes a file name in the data directory once ".velR" or
// ".csv" is appended, so it must not reach another folder: no path separator (the
// '\' of names typed on Windows included), no control character, not "." or "..".
bool IsValidSessionName(const wxString& name);

// The base name under which a session is saved in `dir`: `name` itself while
// neither name.velR nor name.csv exists there (anything at that path counts, so a
// save never writes through an old file or link), otherwise the name followed by
// "_new_at_" and the local time as "_%Y%m%d%H%M%S". A name that already carries the
// suffix has it replaced rather than a second one added. When the current second's
// name is taken as well, this waits for the clock's next second.
wxString FreeSessionBase(const wxString& dir, const wxString& name);

// `dir` joined with base + extension by the platform's separator.
wxString SessionFilePath(const wxString& dir, const wxString& base, const wxString& extension);
