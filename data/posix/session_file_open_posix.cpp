#include "data/session_file_open.h"

#include "data/user_message.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <wx/file.h>

namespace {

// Files of the kernel's own file systems claim to be regular but report a length
// of 0 or of a page, whatever they hold.
bool OnKernelFileSystem(int fd)
{
    struct statfs fs;
    if (::fstatfs(fd, &fs) != 0)
        return false;
    return fs.f_type == PROC_SUPER_MAGIC || fs.f_type == SYSFS_MAGIC;
}

} // namespace

bool OpenSessionFileForReading(const wxString& path, wxFile& file)
{
    // Not blocking, so that opening a FIFO without a writer returns at once.
    const int fd = ::open(path.fn_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        ShowUserMessage(
            wxString::Format("Can not open %s: %s.", path, wxString(std::strerror(errno))),
            "Velora");
        return false;
    }
    struct stat info;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || OnKernelFileSystem(fd)) {
        ::close(fd);
        ShowUserMessage(
            wxString::Format("%s is not a regular file, can not open it as a session.", path),
            "Velora");
        return false;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    file.Attach(fd);
    return true;
}
