/*
 * Answers questions about files through Win32 calls and folds text for comparison in any case.
 * Paths arrive as UTF-8 and are widened for the system, and names go back as UTF-8. A path and an
 * open descriptor both end in FactsOfHandle, so their stamps can be compared. Failures give the
 * system's error text, except in ReadHead, which returns only -1.
 */
#include "library/file_facts.h"
#include "data/windows/system_error_text.h"

#include <windows.h>

#include <wx/string.h>

namespace {

std::wstring Wide(const std::string& path)
{
    return wxString::FromUTF8(path).ToStdWstring();
}

std::string ReasonOf(DWORD error)
{
    return SystemErrorText(error).utf8_string();
}

// FILETIME counts 100 ns from 1601; the library counts nanoseconds from 1970.
int64_t UnixNanoseconds(const FILETIME& time)
{
    // The high half is widened before the shift, as shifting a 32-bit value by 32 is undefined.
    const int64_t ticks =
        static_cast<int64_t>((static_cast<uint64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime);
    // One second after the start of 1970 is 116444736010000000 ticks; the difference of 10000000
    // times 100 gives 1000000000 ns.
    return (ticks - 116444736000000000LL) * 100;
}

bool FactsOfHandle(HANDLE handle, FileFacts& facts, std::string& reason)
{
    BY_HANDLE_FILE_INFORMATION info;
    if (!GetFileInformationByHandle(handle, &info)) {
        reason = ReasonOf(GetLastError());
        return false;
    }
    facts = FileFacts();
    // Folders are tested first because their handles report the disk type too. A handle that is
    // neither keeps the kind FileFacts starts with.
    if (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
        facts.kind = FileFacts::Kind::Folder;
    else if (GetFileType(handle) == FILE_TYPE_DISK)
        facts.kind = FileFacts::Kind::Regular;
    facts.stamp.size =
        static_cast<int64_t>((static_cast<uint64_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow);
    facts.stamp.mtimeNs = UnixNanoseconds(info.ftLastWriteTime);
    // The file index plays the part of the inode. It tells files apart only within one volume, so
    // the volume's serial number is kept beside it.
    facts.stamp.inode = static_cast<int64_t>((static_cast<uint64_t>(info.nFileIndexHigh) << 32) |
                                             info.nFileIndexLow);
    facts.volume = info.dwVolumeSerialNumber;
    return true;
}

} // namespace

bool FactsOf(const std::string& path, FileFacts& facts, std::string& reason)
{
    // Asking for no access opens what others hold open; folders open only with
    // backup semantics. Links are followed as opening any file follows them.
    const HANDLE handle =
        CreateFileW(Wide(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        reason = ReasonOf(GetLastError());
        return false;
    }
    const bool known = FactsOfHandle(handle, facts, reason);
    // Closed whether or not the facts were had; the reason was already taken, so this call cannot
    // disturb the error code.
    CloseHandle(handle);
    return known;
}

bool FactsOfOpen(int fd, FileFacts& facts, std::string& reason)
{
    // The handle still belongs to the descriptor and must not be closed here.
    return FactsOfHandle(reinterpret_cast<HANDLE>(_get_osfhandle(fd)), facts, reason);
}

bool FolderNames(const std::string& folder, std::vector<std::string>& names, std::string& reason)
{
    WIN32_FIND_DATAW entry;
    const HANDLE search = FindFirstFileW(Wide(folder + "\\*").c_str(), &entry);
    if (search == INVALID_HANDLE_VALUE) {
        reason = ReasonOf(GetLastError());
        return false;
    }
    // The search has already filled in the first entry, so it is handled before the next is asked
    // for.
    do {
        const std::string name = wxString(entry.cFileName).utf8_string();
        if (name != "." && name != "..")
            names.push_back(name);
    } while (FindNextFileW(search, &entry));
    // Read before FindClose, which may overwrite it. An end for another reason than running out of
    // entries is a failure, though the names found so far stay in the list.
    const DWORD ended = GetLastError();
    FindClose(search);
    if (ended != ERROR_NO_MORE_FILES) {
        reason = ReasonOf(ended);
        return false;
    }
    return true;
}

long ReadHead(const std::string& path, uint8_t* head, size_t size)
{
    // Without backup semantics a folder does not open here and gives -1.
    const HANDLE handle = CreateFileW(Wide(path).c_str(), GENERIC_READ,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, 0, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return -1;
    DWORD got = 0;
    // Only files on a disk are read: a pipe or a device could keep the read waiting.
    const bool read = GetFileType(handle) == FILE_TYPE_DISK &&
                      ReadFile(handle, head, static_cast<DWORD>(size), &got, nullptr);
    CloseHandle(handle);
    // An empty file gives 0, which differs from the -1 of a failure.
    return read ? static_cast<long>(got) : -1;
}

std::wstring FoldedCase(const std::string& text)
{
    std::wstring wide = Wide(text);
    // An empty text is left out because the mapping rejects a length of zero. Lower-casing may
    // write over its own input, and the invariant locale gives the same result whatever the user's
    // language.
    if (!wide.empty())
        LCMapStringEx(LOCALE_NAME_INVARIANT, LCMAP_LOWERCASE, wide.data(),
                      static_cast<int>(wide.size()), wide.data(), static_cast<int>(wide.size()),
                      nullptr, nullptr, 0);
    return wide;
}
