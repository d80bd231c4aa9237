#pragma once

#include <string>

#include <wx/string.h>

// A file that replaces `target` only when it is complete: the content is written to
// a hidden temporary file in the target's folder and renamed over the target by
// Commit. Until then, and whenever anything fails, the target is untouched and the
// temporary file is removed, so an export never leaves half a file behind.
class CReplacingFile
{
public:
    explicit CReplacingFile(const wxString& target);
    ~CReplacingFile();
    CReplacingFile(const CReplacingFile&) = delete;
    CReplacingFile& operator=(const CReplacingFile&) = delete;

    // False when the temporary file could not be made; Error() says why.
    bool IsOk() const { return !m_tempPath.empty(); }
    // Where to write the content (a file that exists and is empty).
    const std::string& TempPath() const { return m_tempPath; }
    // The whole content in one go, into the temporary file.
    bool Write(const std::string& bytes);
    // Renames the temporary file over the target.
    bool Commit();
    // "Cannot write PATH: reason", for the user.
    const wxString& Error() const { return m_error; }

private:
    void Fail(int error);

    wxString m_target;
    std::string m_tempPath;
    wxString m_error;
};
