#include "data/replacing_file.h"

#include <cerrno>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include <wx/filename.h>

CReplacingFile::CReplacingFile(const wxString& target) : m_target(target)
{
    const wxFileName name(target);
    const std::string folder = name.GetPath(wxPATH_GET_SEPARATOR).utf8_string();
    std::string pattern = folder + "." + name.GetFullName().utf8_string() + ".XXXXXX";
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    const int fd = ::mkostemp(buffer.data(), O_CLOEXEC);
    if (fd < 0) {
        Fail(errno);
        return;
    }
    ::close(fd);
    m_tempPath = buffer.data();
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
    // mkstemp makes the file readable by its owner only; an export is an ordinary
    // document, so it gets the permissions a newly created file would.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::chmod(m_tempPath.c_str(), 0666 & ~mask);
    if (::rename(m_tempPath.c_str(), m_target.utf8_string().c_str()) != 0) {
        Fail(errno);
        return false;
    }
    m_tempPath.clear();
    return true;
}
