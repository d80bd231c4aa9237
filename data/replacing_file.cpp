/*
 * Writes content to a temporary file beside the target and renames it into place. The temporary
 * path doubles as the state: while it is set the object is usable, and both failure and a
 * successful Commit clear it, after which Write and Commit return false.
 */
#include "data/replacing_file.h"

#include "data/file_replace.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

#include <wx/filename.h>

CReplacingFile::CReplacingFile(const wxString& target) : m_target(target)
{
    const wxFileName name(target);
    const std::string folder = name.GetPath(wxPATH_GET_SEPARATOR).utf8_string();
    // For "/data/a.csv" the stem is "/data/.a.csv."; being in the same folder keeps the rename
    // within one file system.
    const int error = CreateUniqueFile(folder + "." + name.GetFullName().utf8_string() + ".", m_tempPath);
    if (error != 0)
        Fail(error);
}

CReplacingFile::~CReplacingFile()
{
    if (!m_tempPath.empty())
        ::unlink(m_tempPath.c_str());
}

void CReplacingFile::Fail(int error)
{
    m_error = wxString::Format("Cannot write %s: %s", m_target, std::strerror(error));
    if (!m_tempPath.empty())
        ::unlink(m_tempPath.c_str());
    m_tempPath.clear();
}

bool CReplacingFile::Write(const std::string& bytes)
{
    if (!IsOk())
        return false;
    // O_TRUNC makes a second Write replace the first, not append to it.
    const int fd = ::open(m_tempPath.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (fd < 0) {
        Fail(errno);
        return false;
    }
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // Saved before close, which may overwrite errno.
            const int error = n < 0 ? errno : EIO;
            ::close(fd);
            Fail(error);
            return false;
        }
        done += static_cast<size_t>(n);
    }
    if (::close(fd) != 0) {
        Fail(errno);
        return false;
    }
    return true;
}

bool CReplacingFile::Commit()
{
    if (!IsOk())
        return false;
    const int error = ReplaceFileWith(m_tempPath, m_target.utf8_string());
    if (error != 0) {
        Fail(error);
        return false;
    }
    // The name is gone after the rename, so the destructor must not unlink it.
    m_tempPath.clear();
    return true;
}
