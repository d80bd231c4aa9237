#pragma once

#include "library/recording_summary.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// What the library asks of the file system, told alike on every system.
struct FileFacts
{
    enum class Kind
    {
        Regular,
        Folder,
        Other,
    };
    Kind kind = Kind::Other;
    // Size, time of the last change and the file's number on its volume (the inode).
    FileStamp stamp;
    // The volume the file is on: with the file's number, one file whatever names or
    // links lead to it.
    uint64_t volume = 0;
};

// The facts of the file a name leads to, links followed. False with the system's
// own reason when there is none.
bool FactsOf(const std::string& path, FileFacts& facts, std::string& reason);

// The same of a file open with the C library's descriptor `fd`.
bool FactsOfOpen(int fd, FileFacts& facts, std::string& reason);

// The names in a folder, "." and ".." left out, in no particular order.
bool FolderNames(const std::string& folder, std::vector<std::string>& names,
                 std::string& reason);

// Up to `size` bytes from the start of a file, without waiting on a pipe or a
// device that has nothing to give; -1 when it cannot be read.
long ReadHead(const std::string& path, uint8_t* head, size_t size);

// The text in lower case, letter by letter as Unicode has it whatever the locale,
// so that "Ü" and "ü" are one letter (velora-cli never sets a locale).
std::wstring FoldedCase(const std::string& text);
