#pragma once

#include <wx/string.h>

class wxFile;

// Opens the session file at `path` for reading. Only a regular file is a session
// file: a FIFO would block the open and every read, and a directory, a device or a
// kernel file (/proc, /sys) has no length that means anything, so they are refused
// at once. On failure the user is told once, in words of the program's own
// (ShowUserMessage), and false is returned.
bool OpenSessionFileForReading(const wxString& path, wxFile& file);
