#include "data/file_replace.h"

#include <cerrno>
#include <cstdio>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

int CreateUniqueFile(const std::string& stem, std::string& path)
{
    std::string pattern = stem + "XXXXXX";
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    const int fd = ::mkostemp(buffer.data(), O_CLOEXEC);
    if (fd < 0)
        return errno;
    ::close(fd);
    path = buffer.data();
    return 0;
}

int ReplaceFileWith(const std::string& from, const std::string& to)
{
    // mkstemp makes the file readable by its owner only; an export is an ordinary
    // document, so it gets the permissions a newly created file would.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::chmod(from.c_str(), 0666 & ~mask);
    return std::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}
