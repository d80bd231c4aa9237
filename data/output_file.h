#pragma once

#include <cstdint>
#include <string>

#include <wx/string.h>

// A file an export, a report or a picture is written to, given as the user named it.
// What the name leads to decides how it is written:
// - "-" is standard output, written into directly;
// - a symbolic link is followed: the file it names is written, the link stays;
// - a regular file, or a name that does not exist yet, is replaced only when the
//   content is complete: it is written to a hidden temporary file beside it and
//   renamed over it by Commit; until then, and whenever anything fails, the old file
//   is untouched and the temporary file removed, so nothing half-written is left;
// - a FIFO, a character device or any other file that is not regular (a terminal,
//   /dev/null; on Windows a named pipe, a console or NUL) is opened and written into
//   directly, never replaced;
// - a folder is refused.
// Every write, flush and close is checked; the first failure is kept in Error().
class COutputFile
{
public:
    explicit COutputFile(const wxString& path);
    ~COutputFile();
    COutputFile(const COutputFile&) = delete;
    COutputFile& operator=(const COutputFile&) = delete;

    // False when the output could not be opened, or a write has failed.
    bool IsOk() const { return m_fd >= 0; }
    // Appends bytes to the content.
    bool Write(const void* bytes, size_t size);
    bool Write(const std::string& bytes) { return Write(bytes.data(), bytes.size()); }
    // Ends the content: the data reach the disk and the temporary file is renamed over
    // the target; a file written into directly is closed.
    bool Commit();
    // "Cannot write PATH: reason", with the system's own reason.
    const wxString& Error() const { return m_error; }

private:
    // `existingMode` is the permissions of the file replaced, -1 for a new file.
    void OpenReplacing(const std::string& target, int existingMode);
    // `error` is the system's number of the failure (errno; on Windows GetLastError's,
    // or minus an errno where Windows has no number of its own).
    void Fail(int error);

    wxString m_path;
    std::string m_target;   // where the content goes after links are followed
    std::string m_tempPath; // empty when the target is written into directly
    int m_fd = -1; // the C library's descriptor
    unsigned m_mode = 0;
    wxString m_error;
};

// Where a name given as an output leads: after every symbolic link in a chain
// (relative targets taken from the link's folder), the name of the file; a link that
// leads nowhere gives the name it would create. A name that leads to one of this
// process's open descriptors (/dev/stdout, /dev/fd/N) gives that descriptor instead.
struct OutputPlace
{
    std::string path;
    int descriptor = -1;
};
OutputPlace FollowLinks(const std::string& path);

// What tells two names of one file apart from names of two files, whatever links
// lead to them: the device and inode of the file, or for a file not yet made, those
// of its folder and its name there (`name` is empty for a file that exists). "-" is
// standard output. On Windows the device is the volume's serial number and the inode
// the file's index on it.
struct FileIdentity
{
    uint64_t device = 0;
    uint64_t inode = 0;
    std::string name;

    bool operator==(const FileIdentity& other) const
    {
        return device == other.device && inode == other.inode && name == other.name;
    }
};
FileIdentity IdentityOf(const std::string& path);
