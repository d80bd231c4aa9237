/*
 * Provides the two steps of replacing a file: CreateUniqueFile claims an unused name with an empty
 * file, and ReplaceFileWith moves a finished file over its target. Both return 0 or an errno
 * value, into which ErrnoOf turns the error of a failed move.
 */
#include "data/file_replace.h"

#include <cerrno>
#include <cstdio>
#include <random>

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

#include <windows.h>

#include <wx/string.h>

namespace {

// Paths are UTF-8 within the program; Windows' wide calls take any name.
std::wstring Wide(const std::string& path)
{
    return wxString::FromUTF8(path.c_str()).ToStdWstring();
}

// The errno closest to a Windows error of a rename.
int ErrnoOf(DWORD error)
{
    switch (error) {
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
        return EACCES;
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
        return ENOENT;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return ENOSPC;
    case ERROR_NOT_SAME_DEVICE:
        return EXDEV;
    case ERROR_WRITE_PROTECT:
        return EROFS;
    default:
        return EIO;
    }
}

} // namespace

int CreateUniqueFile(const std::string& stem, std::string& path)
{
    static const char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device seed;
    std::minstd_rand pick(seed());
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string candidate = stem;
        // sizeof counts the closing zero of the string, so one is taken off: 36 characters,
        // indexes 0 to 35.
        for (int i = 0; i < 6; ++i)
            candidate += kLetters[pick() % (sizeof kLetters - 1)];
        // _O_EXCL makes the open fail when the name exists, so testing and claiming it are one
        // step. Only EEXIST leads to another name; another error would return at once.
        const int fd = ::_wopen(Wide(candidate).c_str(),
                                _O_CREAT | _O_EXCL | _O_WRONLY | _O_BINARY | _O_NOINHERIT,
                                _S_IREAD | _S_IWRITE);
        if (fd >= 0) {
            ::_close(fd);
            path = candidate;
            return 0;
        }
        if (errno != EEXIST)
            return errno;
    }
    return EEXIST;
}

int ReplaceFileWith(const std::string& from, const std::string& to)
{
    // Windows' rename refuses a target that exists; this one replaces it.
    if (::MoveFileExW(Wide(from).c_str(), Wide(to).c_str(),
                      MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return 0;
    return ErrnoOf(::GetLastError());
}
