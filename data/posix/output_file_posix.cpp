#include "data/output_file.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// As many links as the kernel follows in one path before it gives ELOOP.
constexpr int kLongestLinkChain = 40;

std::string FolderOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

} // namespace

OutputPlace FollowLinks(const std::string& path)
{
    OutputPlace place;
    place.path = path;
    const std::string ownFolder = "/proc/" + std::to_string(::getpid()) + "/fd";
    for (int i = 0; i < kLongestLinkChain; ++i) {
        struct stat info;
        if (::lstat(place.path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
            return place;
        // /dev/stdout and /dev/fd/N lead to this process's own descriptors, whose
        // links name what is open rather than a path ("pipe:[...]"): the open
        // descriptor is the place, with its offset and its append mode.
        const std::string folder = FolderOf(place.path);
        char real[PATH_MAX];
        if (::realpath(folder.empty() ? "." : folder.c_str(), real) != nullptr &&
            ownFolder == real) {
            const std::string number = place.path.substr(folder.size());
            char* end = nullptr;
            const long descriptor = std::strtol(number.c_str(), &end, 10);
            if (!number.empty() && *end == '\0' && descriptor >= 0 && descriptor < INT_MAX) {
                place.descriptor = static_cast<int>(descriptor);
                return place;
            }
        }
        std::vector<char> target(static_cast<size_t>(info.st_size > 0 ? info.st_size : 255) + 1);
        const ssize_t length = ::readlink(place.path.c_str(), target.data(), target.size());
        if (length <= 0 || static_cast<size_t>(length) >= target.size())
            return place;
        const std::string next(target.data(), static_cast<size_t>(length));
        place.path = next[0] == '/' ? next : folder + next;
    }
    // A chain this long is a loop: the caller's stat of the path reports ELOOP.
    place.path = path;
    return place;
}

FileIdentity IdentityOf(const std::string& path)
{
    FileIdentity identity;
    struct stat info;
    if (path == "-" ? ::fstat(STDOUT_FILENO, &info) == 0 : ::stat(path.c_str(), &info) == 0) {
        identity.device = info.st_dev;
        identity.inode = info.st_ino;
        return identity;
    }
    // Not there yet: the folder it would be made in and its name there.
    const std::string place = FollowLinks(path).path;
    const std::string folder = FolderOf(place);
    identity.name = place.substr(folder.size());
    if (::stat(folder.empty() ? "." : folder.c_str(), &info) == 0) {
        identity.device = info.st_dev;
        identity.inode = info.st_ino;
    } else {
        identity.name = place;
    }
    return identity;
}

COutputFile::COutputFile(const wxString& path) : m_path(path)
{
    if (path == "-") {
        m_fd = ::fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 3);
        if (m_fd < 0)
            Fail(errno);
        return;
    }
    const OutputPlace place = FollowLinks(path.utf8_string());
    if (place.descriptor >= 0) {
        m_fd = ::fcntl(place.descriptor, F_DUPFD_CLOEXEC, 3);
        if (m_fd < 0)
            Fail(errno);
        return;
    }
    m_target = place.path;
    struct stat info;
    if (::stat(m_target.c_str(), &info) != 0) {
        if (errno == ENOENT)
            OpenReplacing(m_target, -1);
        else
            Fail(errno);
    } else if (S_ISDIR(info.st_mode)) {
        Fail(EISDIR);
    } else if (S_ISREG(info.st_mode)) {
        OpenReplacing(m_target, static_cast<int>(info.st_mode & 07777));
    } else {
        // Replacing a device or a pipe would put a regular file in its place and
        // leave whoever reads it waiting: its content goes straight in instead.
        m_fd = ::open(m_target.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
        if (m_fd < 0)
            Fail(errno);
    }
}

COutputFile::~COutputFile()
{
    if (m_fd >= 0)
        ::close(m_fd);
    if (!m_tempPath.empty())
        ::unlink(m_tempPath.c_str());
}

void COutputFile::OpenReplacing(const std::string& target, int existingMode)
{
    const size_t slash = target.rfind('/');
    const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
    const std::string pattern = FolderOf(target) + "." + name + ".XXXXXX";
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    const int fd = ::mkostemp(buffer.data(), O_CLOEXEC);
    if (fd < 0) {
        Fail(errno);
        return;
    }
    m_fd = fd;
    m_tempPath = buffer.data();
    // mkstemp makes the file readable by its owner only. A file that is replaced
    // keeps its permissions; a new one gets those of any newly created file.
    if (existingMode >= 0) {
        m_mode = static_cast<unsigned>(existingMode);
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        m_mode = 0666 & ~mask;
    }
}

void COutputFile::Fail(int error)
{
    const wxString name = m_path == "-" ? wxString("standard output") : m_path;
    m_error = wxString::Format("Cannot write %s: %s", name, std::strerror(error));
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    if (!m_tempPath.empty())
        ::unlink(m_tempPath.c_str());
    m_tempPath.clear();
}

bool COutputFile::Write(const void* bytes, size_t size)
{
    if (!IsOk())
        return false;
    const char* data = static_cast<const char*>(bytes);
    while (size > 0) {
        const ssize_t n = ::write(m_fd, data, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            Fail(n < 0 ? errno : EIO);
            return false;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

bool COutputFile::Commit()
{
    if (!IsOk())
        return false;
    if (!m_tempPath.empty()) {
        // A disk that fills or a quota that is reached may only show when the data
        // are written out: the file is renamed into place only once they are.
        if (::fsync(m_fd) != 0 || ::fchmod(m_fd, static_cast<mode_t>(m_mode)) != 0) {
            Fail(errno);
            return false;
        }
    }
    const int fd = m_fd;
    m_fd = -1;
    if (::close(fd) != 0) {
        Fail(errno);
        return false;
    }
    if (!m_tempPath.empty()) {
        if (::rename(m_tempPath.c_str(), m_target.c_str()) != 0) {
            Fail(errno);
            return false;
        }
        m_tempPath.clear();
    }
    return true;
}
