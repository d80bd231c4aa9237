#include "data/new_session_entries.h"

#include "data/device_frame.h"
#include "data/patient_entries.h"
#include "data/session_name.h"

#include <limits>

#include <wx/filename.h>

namespace {

// "COM5" gives 5; anything after "COM" that is not a number gives 0.
int32_t PortNumber(const wxString& port)
{
    long number = 0;
    if (!port.Mid(3).ToLong(&number, 10) || number < 0 ||
        number > std::numeric_limits<int32_t>::max())
        return 0;
    return static_cast<int32_t>(number);
}

// Anything at either path counts, a folder or a dangling link included: the save
// would not write through it and would pick another name behind the user's back.
bool SessionExists(const wxString& dataDir, const wxString& base)
{
    return wxFileName::Exists(SessionFilePath(dataDir, base, ".velR"), wxFILE_EXISTS_ANY) ||
           wxFileName::Exists(SessionFilePath(dataDir, base, ".csv"), wxFILE_EXISTS_ANY);
}

} // namespace

DeviceModels KnownDeviceModels()
{
    return {{"RX1/RX2", kDeviceBaudRate}};
}

NewSessionCheck CheckNewSessionEntries(const NewSessionEntries& entries, const DeviceModels& models,
                                       const wxString& dataDir)
{
    NewSessionCheck check;
    if (!IsValidPositiveEntry(entries.age)) {
        check.message = "Input error : Invalid age!";
        return check;
    }
    if (!IsValidPositiveEntry(entries.height)) {
        check.message = "Input error : Invalid height!";
        return check;
    }
    if (!IsValidPositiveEntry(entries.weight)) {
        check.message = "Input error : Invalid weight!";
        return check;
    }

    if (entries.port.length() >= 4) {
        check.portNumber = PortNumber(entries.port);
    } else if (entries.isNewSession) {
        check.message = "Connection error : invalid COM number!";
        return check;
    }

    auto model = models.find(entries.model);
    if (model == models.end()) {
        check.message = "Device Error, Please Choose Your Device Model.";
        return check;
    }
    check.baudRate = model->second;

    if (!entries.isNewSession) {
        if (entries.fileName.empty())
            check.message = "Please enter a file name.";
        return check;
    }
    // The name is joined to the data directory, so it must not lead out of it; an
    // empty one would tell the frame not to save the download at all.
    check.message = SessionNameProblem(entries.fileName);
    if (check.message.empty() && SessionExists(dataDir, entries.fileName))
        check.message = "File already exists, please use another file name.";
    return check;
}
