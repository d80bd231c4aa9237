#pragma once

#include <vector>

#include <wx/string.h>

// A session's base name becomes a file name in the data directory once ".velR" or
// ".csv" is appended, so it must not reach another folder: no path separator (the
// '\' of names typed on Windows included), no control character, not "." or "..".
bool IsValidSessionName(const wxString& name);

// The longest base name, in bytes of its file name: a save that finds the name
// taken appends "_new_at_" and "_%Y%m%d%H%M%S" (23 characters), and ".velR" (5),
// and a file name holds at most 255 bytes.
constexpr size_t kMaxSessionNameBytes = 255 - 23 - 5;

// What is wrong with a session base name the user entered, as the message to show,
// or an empty text when it will do: empty or not a plain name ("Input error :
// Invalid file name!"), or too long for the suffix of a later save ("Input error :
// File name too long!").
wxString SessionNameProblem(const wxString& name);

// The base name under which a session is saved in `dir`: `name` itself while
// neither name.velR nor name.csv exists there (anything at that path counts, so a
// save never writes through an old file or link) and it is not one of `alsoTaken`
// (the names other recordings of a download took in other folders), otherwise the
// name followed by "_new_at_" and the local time as "_%Y%m%d%H%M%S". A name that
// already carries the suffix has it replaced rather than a second one added. When
// the current second's name is taken as well, this waits for the clock's next
// second.
wxString FreeSessionBase(const wxString& dir, const wxString& name,
                         const std::vector<wxString>& alsoTaken = {});

// `dir` joined with base + extension by the platform's separator.
wxString SessionFilePath(const wxString& dir, const wxString& base, const wxString& extension);
