/*
 * Opens a session file, tells the user when that fails, and hands the descriptor to the caller's
 * wxFile. The kind of file is asked of the open descriptor, not of the name, so the answer holds
 * for the very file that is read.
 */
#include "data/session_file_open.h"

#include "data/user_message.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

#include <windows.h>

#include <wx/file.h>

bool OpenSessionFileForReading(const wxString& path, wxFile& file)
{
    const int fd = ::_wopen(path.wc_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
    if (fd < 0) {
        ShowUserMessage(
            wxString::Format("Can not open %s: %s.", path, wxString(std::strerror(errno))),
            "Velora");
        return false;
    }
    // A pipe, a console or a device would be read without end, or not at all.
    struct _stat64 info;
    const bool disk = ::GetFileType(reinterpret_cast<HANDLE>(::_get_osfhandle(fd))) == FILE_TYPE_DISK;
    if (!disk || ::_fstat64(fd, &info) != 0 || (info.st_mode & _S_IFMT) != _S_IFREG) {
        ::_close(fd);
        ShowUserMessage(
            wxString::Format("%s is not a regular file, can not open it as a session.", path),
            "Velora");
        return false;
    }
    // The wxFile owns the descriptor from here on; the failing paths leave `file` untouched.
    file.Attach(fd);
    return true;
}
