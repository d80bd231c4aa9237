#pragma once

#include <cstdint>
#include <map>

#include <wx/string.h>

// Device model name to the baud rate its link runs at, in the order the New Session
// dialog lists them.
using DeviceModels = std::map<wxString, int32_t>;

// The models the program can download from.
DeviceModels KnownDeviceModels();

// The texts of the New Session dialog that OK checks.
struct NewSessionEntries
{
    bool isNewSession = true;
    wxString age;
    wxString height;
    wxString weight;
    wxString port;  // "COM5"; empty when no port was found
    wxString model; // a name of DeviceModels
    // New session: the base name of the session files in the data directory.
    // Review: the path of the session file to open.
    wxString fileName;
};

// What OK makes of the entries: the first failing check's message, or the port and
// baud rate to download with.
struct NewSessionCheck
{
    int32_t portNumber = 0; // 0 when there is no port (allowed only for review)
    int32_t baudRate = 0;
    wxString message; // empty when the entries are accepted

    bool Accepted() const { return message.empty(); }
};

// Checks in the order the user is told about them: age, height, weight, port (new
// session only), model, then the review path or the new session's file name, which
// must be a plain name that no session in `dataDir` uses yet.
NewSessionCheck CheckNewSessionEntries(const NewSessionEntries& entries, const DeviceModels& models,
                                       const wxString& dataDir);
