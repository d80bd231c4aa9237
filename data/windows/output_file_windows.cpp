#include "data/output_file.h"
#include "data/windows/system_error_text.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <io.h>

#include <windows.h>

namespace {

std::wstring Wide(const std::string& path)
{
    return wxString::FromUTF8(path).ToStdWstring();
}

bool IsSeparator(char c)
{
    return c == '\\' || c == '/';
}

// The folder part of a name with its separator ("C:" for "C:name"), empty for a
// name in the working folder.
std::string FolderOf(const std::string& path)
{
    const size_t separator = path.find_last_of("\\/");
    if (separator != std::string::npos)
        return path.substr(0, separator + 1);
    return path.size() >= 2 && path[1] == ':' ? path.substr(0, 2) : std::string();
}

// Names that are devices, not files, whatever folder or extension they are given
// ("NUL", "C:\\work\\con.txt"), and everything in the device namespace ("\\\\.\\pipe\\x",
// "\\\\.\\COM3"): written into directly. Asking such a name for its file information
// could open it (and take a named pipe's only instance).
bool IsDeviceName(const std::string& path)
{
    if (path.size() >= 4 && IsSeparator(path[0]) && IsSeparator(path[1]) && path[2] == '.' &&
        IsSeparator(path[3]))
        return true;
    std::string name = path.substr(FolderOf(path).size());
    name = name.substr(0, name.find('.'));
    while (!name.empty() && (name.back() == ' ' || name.back() == ':'))
        name.pop_back();
    wxString upper = wxString::FromUTF8(name).Upper();
    for (const char* device : {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"}) {
        if (upper == device)
            return true;
    }
    return upper.size() == 4 && (upper.StartsWith("COM") || upper.StartsWith("LPT")) &&
           upper[3] >= '1' && upper[3] <= '9';
}

// A handle that asks for no access: enough for the file's information, and it opens
// files that others hold open. Folders open only with backup semantics.
HANDLE OpenForInformation(const std::string& path)
{
    return CreateFileW(Wide(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                       nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

bool IdentityOfHandle(HANDLE handle, FileIdentity& identity)
{
    BY_HANDLE_FILE_INFORMATION info;
    if (handle == nullptr || handle == INVALID_HANDLE_VALUE ||
        !GetFileInformationByHandle(handle, &info)) {
        // A console or a pipe has no file index: told apart by the handle itself.
        identity.device = 0;
        identity.inode = reinterpret_cast<uintptr_t>(handle);
        return handle != nullptr && handle != INVALID_HANDLE_VALUE;
    }
    identity.device = info.dwVolumeSerialNumber;
    identity.inode = (static_cast<uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
    return true;
}

// The C library's descriptor of a handle that writes, or -1.
int DescriptorOf(HANDLE handle)
{
    if (handle == INVALID_HANDLE_VALUE)
        return -1;
    const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_BINARY | _O_WRONLY);
    if (fd < 0)
        CloseHandle(handle);
    return fd;
}

HANDLE HandleOf(int fd)
{
    return reinterpret_cast<HANDLE>(_get_osfhandle(fd));
}

} // namespace

// Symbolic links and junctions lead where the system's own opening of the name
// leads; the final name it reports is the file written. A link that leads nowhere
// is left as it is named: replacing it puts a file in its place.
OutputPlace FollowLinks(const std::string& path)
{
    OutputPlace place;
    place.path = path;
    if (IsDeviceName(path))
        return place;
    const DWORD attributes = GetFileAttributesW(Wide(path).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_REPARSE_POINT))
        return place;
    const HANDLE handle = OpenForInformation(path);
    if (handle == INVALID_HANDLE_VALUE)
        return place;
    wchar_t final[32768];
    const DWORD length = GetFinalPathNameByHandleW(handle, final, sizeof final / sizeof final[0],
                                                   FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
    CloseHandle(handle);
    if (length == 0 || length >= sizeof final / sizeof final[0])
        return place;
    wxString target(final, length);
    if (target.StartsWith("\\\\?\\UNC\\"))
        target = "\\\\" + target.Mid(8);
    else if (target.StartsWith("\\\\?\\"))
        target = target.Mid(4);
    place.path = target.utf8_string();
    return place;
}

FileIdentity IdentityOf(const std::string& path)
{
    FileIdentity identity;
    if (path == "-") {
        IdentityOfHandle(GetStdHandle(STD_OUTPUT_HANDLE), identity);
        return identity;
    }
    if (IsDeviceName(path)) {
        // One name, one device: told apart by the name alone.
        identity.name = wxString::FromUTF8(path).Upper().utf8_string();
        return identity;
    }
    HANDLE handle = OpenForInformation(path);
    if (handle != INVALID_HANDLE_VALUE) {
        const bool known = IdentityOfHandle(handle, identity);
        CloseHandle(handle);
        if (known)
            return identity;
    }
    // Not there yet: the folder it would be made in and its name there, in one case
    // as Windows' names are.
    const std::string place = FollowLinks(path).path;
    const std::string folder = FolderOf(place);
    identity.name = wxString::FromUTF8(place.substr(folder.size())).Lower().utf8_string();
    handle = OpenForInformation(folder.empty() ? "." : folder);
    if (handle == INVALID_HANDLE_VALUE || !IdentityOfHandle(handle, identity)) {
        identity = FileIdentity();
        identity.name = wxString::FromUTF8(place).Lower().utf8_string();
    }
    if (handle != INVALID_HANDLE_VALUE)
        CloseHandle(handle);
    return identity;
}

COutputFile::COutputFile(const wxString& path) : m_path(path)
{
    if (path == "-") {
        HANDLE copy = INVALID_HANDLE_VALUE;
        const HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
        if (out == nullptr || out == INVALID_HANDLE_VALUE ||
            !DuplicateHandle(GetCurrentProcess(), out, GetCurrentProcess(), &copy, 0, FALSE,
                             DUPLICATE_SAME_ACCESS)) {
            Fail(out == nullptr ? ERROR_INVALID_HANDLE : static_cast<int>(GetLastError()));
            return;
        }
        m_fd = DescriptorOf(copy);
        if (m_fd < 0)
            Fail(ERROR_INVALID_HANDLE);
        return;
    }
    m_target = FollowLinks(path.utf8_string()).path;
    if (IsDeviceName(m_target)) {
        // Replacing a device or a pipe is not possible, and NUL or a console wants its
        // content as it comes.
        m_fd = DescriptorOf(CreateFileW(Wide(m_target).c_str(), GENERIC_WRITE,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                        0, nullptr));
        if (m_fd < 0)
            Fail(static_cast<int>(GetLastError()));
        return;
    }
    const DWORD attributes = GetFileAttributesW(Wide(m_target).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        const DWORD error = GetLastError();
        if (error == ERROR_FILE_NOT_FOUND)
            OpenReplacing(m_target, -1);
        else
            Fail(static_cast<int>(error));
    } else if (attributes & FILE_ATTRIBUTE_DIRECTORY) {
        Fail(-EISDIR);
    } else {
        OpenReplacing(m_target, static_cast<int>(attributes));
    }
}

COutputFile::~COutputFile()
{
    if (m_fd >= 0)
        _close(m_fd);
    if (!m_tempPath.empty())
        DeleteFileW(Wide(m_tempPath).c_str());
}

// The content goes to a new file beside the target, named after it with a dot in
// front and a number after, made only if no file has that name.
void COutputFile::OpenReplacing(const std::string& target, int)
{
    const std::string folder = FolderOf(target);
    const std::string name = target.substr(folder.size());
    DWORD error = ERROR_FILE_EXISTS;
    for (unsigned attempt = 0; attempt < 100 && error == ERROR_FILE_EXISTS; ++attempt) {
        const std::string temp =
            folder + "." + name + "." +
            std::to_string((GetCurrentProcessId() * 7919u + GetTickCount() + attempt) % 1000000u);
        const HANDLE handle = CreateFileW(Wide(temp).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                          FILE_ATTRIBUTE_NORMAL, nullptr);
        if (handle != INVALID_HANDLE_VALUE) {
            m_tempPath = temp;
            m_fd = DescriptorOf(handle);
            if (m_fd < 0)
                Fail(ERROR_INVALID_HANDLE);
            return;
        }
        error = GetLastError();
    }
    Fail(static_cast<int>(error));
}

// `error` is GetLastError's number, or minus the C library's for what Windows has
// no number of its own for (a folder named as the output).
void COutputFile::Fail(int error)
{
    const wxString name = m_path == "-" ? wxString("standard output") : m_path;
    const wxString reason = error < 0 ? wxString(std::strerror(-error))
                                      : SystemErrorText(static_cast<unsigned long>(error));
    m_error = wxString::Format("Cannot write %s: %s", name, reason);
    if (m_fd >= 0)
        _close(m_fd);
    m_fd = -1;
    if (!m_tempPath.empty())
        DeleteFileW(Wide(m_tempPath).c_str());
    m_tempPath.clear();
}

bool COutputFile::Write(const void* bytes, size_t size)
{
    if (!IsOk())
        return false;
    const char* data = static_cast<const char*>(bytes);
    while (size > 0) {
        const DWORD chunk = size > (1u << 30) ? (1u << 30) : static_cast<DWORD>(size);
        DWORD written = 0;
        if (!WriteFile(HandleOf(m_fd), data, chunk, &written, nullptr) || written == 0) {
            Fail(written == 0 && GetLastError() == ERROR_SUCCESS ? ERROR_WRITE_FAULT
                                                                 : static_cast<int>(GetLastError()));
            return false;
        }
        data += written;
        size -= written;
    }
    return true;
}

bool COutputFile::Commit()
{
    if (!IsOk())
        return false;
    // A disk that fills or a quota that is reached may only show when the data are
    // written out: the file is moved into place only once they are.
    if (!m_tempPath.empty() && !FlushFileBuffers(HandleOf(m_fd))) {
        Fail(static_cast<int>(GetLastError()));
        return false;
    }
    const int fd = m_fd;
    m_fd = -1;
    if (_close(fd) != 0) {
        Fail(ERROR_WRITE_FAULT);
        return false;
    }
    if (!m_tempPath.empty()) {
        if (!MoveFileExW(Wide(m_tempPath).c_str(), Wide(m_target).c_str(),
                         MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
            Fail(static_cast<int>(GetLastError()));
            return false;
        }
        m_tempPath.clear();
    }
    return true;
}
