#pragma once

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include <wx/filefn.h>
#include <wx/filename.h>

// A fresh folder in the temporary folder ($TMPDIR or /tmp), removed with everything in it at the end of the test.
class TempDir
{
public:
    TempDir()
    {
        // A name taken from a fresh temporary file: the file reserves it, the folder
        // replaces it.
        const wxString file = wxFileName::CreateTempFileName(
            wxFileName(wxFileName::GetTempDir(), "velora-test-").GetFullPath());
        if (!file.empty() && wxRemoveFile(file) && wxFileName::Mkdir(file, 0700))
            m_path = file.utf8_string();
    }
    ~TempDir()
    {
        if (!m_path.empty())
            wxFileName::Rmdir(m_path, wxPATH_RMDIR_RECURSIVE);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& Path() const { return m_path; }
    std::string operator/(const std::string& name) const { return m_path + "/" + name; }

private:
    std::string m_path;
};

// The whole content of a file as bytes; empty when it cannot be read.
inline std::string ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}
