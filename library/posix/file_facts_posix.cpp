/*
 * Answers questions about files through POSIX calls and folds text for comparison in any case. A
 * path and an open descriptor go through the same conversion of a stat result, so their stamps can
 * be compared. Failures give the system's error text, except in ReadHead, which returns only -1.
 */
#include "library/file_facts.h"

#include <cerrno>
#include <cstring>
#include <cwctype>

#include <dirent.h>
#include <fcntl.h>
#include <locale.h>
#include <sys/stat.h>
#include <unistd.h>

#include <wx/string.h>

namespace {

FileFacts FactsOfStat(const struct stat& info)
{
    FileFacts facts;
    facts.kind = S_ISREG(info.st_mode)   ? FileFacts::Kind::Regular
                 : S_ISDIR(info.st_mode) ? FileFacts::Kind::Folder
                                         : FileFacts::Kind::Other;
    facts.stamp.size = static_cast<int64_t>(info.st_size);
    // The cast comes before the product so that it is computed in 64 bits; 2 s and 5 ns become
    // 2000000005.
    facts.stamp.mtimeNs =
        static_cast<int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
    facts.stamp.inode = static_cast<int64_t>(info.st_ino);
    facts.volume = static_cast<uint64_t>(info.st_dev);
    return facts;
}

} // namespace

bool FactsOf(const std::string& path, FileFacts& facts, std::string& reason)
{
    struct stat info;
    // stat follows links, so a link gives the facts of its target and one that leads nowhere fails
    // here.
    if (::stat(path.c_str(), &info) != 0) {
        reason = std::strerror(errno);
        return false;
    }
    facts = FactsOfStat(info);
    return true;
}

bool FactsOfOpen(int fd, FileFacts& facts, std::string& reason)
{
    struct stat info;
    if (::fstat(fd, &info) != 0) {
        reason = std::strerror(errno);
        return false;
    }
    facts = FactsOfStat(info);
    return true;
}

bool FolderNames(const std::string& folder, std::vector<std::string>& names, std::string& reason)
{
    DIR* handle = ::opendir(folder.c_str());
    if (handle == nullptr) {
        reason = std::strerror(errno);
        return false;
    }
    for (dirent* entry = ::readdir(handle); entry != nullptr; entry = ::readdir(handle)) {
        const std::string name = entry->d_name;
        // These two would lead a walk into subfolders back to the folder itself or its parent.
        if (name != "." && name != "..")
            names.push_back(name);
    }
    ::closedir(handle);
    return true;
}

long ReadHead(const std::string& path, uint8_t* head, size_t size)
{
    // Without O_NONBLOCK, opening a named pipe that has no writer would wait for one.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return -1;
    const ssize_t got = ::read(fd, head, size);
    ::close(fd);
    return static_cast<long>(got);
}

std::wstring FoldedCase(const std::string& text)
{
    // Created once and kept for the whole run, so folding does not depend on the process's locale
    // unless this one cannot be had.
    static const locale_t unicode = ::newlocale(LC_CTYPE_MASK, "C.UTF-8", nullptr);
    std::wstring wide = wxString::FromUTF8(text).ToStdWstring();
    for (wchar_t& c : wide)
        c = static_cast<wchar_t>(unicode != nullptr ? ::towlower_l(static_cast<wint_t>(c), unicode)
                                                    : ::towlower(static_cast<wint_t>(c)));
    return wide;
}
