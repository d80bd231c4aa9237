/*
 * Checks how the Windows build tells an installed program from a copy elsewhere, and which folders
 * it uses for data and temporary files. Two tests feed the folder functions through environment
 * variables, which a scope guard sets and puts back, so that one test cannot influence the next.
 * The last test asks the real system and therefore checks only properties that hold on different
 * machines.
 */
#include "data/data_directory.h"

#include <gtest/gtest.h>

#include <wx/filename.h>
#include <wx/utils.h>

namespace {

// Sets an environment variable for one test and puts back what was there.
class ScopedEnvironment
{
public:
    ScopedEnvironment(const wxString& name, const wxString& value) : m_name(name)
    {
        // The old value must be read before the next line overwrites it. The result is kept
        // because a variable that did not exist has to be removed afterwards, not set to an empty
        // value.
        m_had = wxGetEnv(name, &m_old);
        wxSetEnv(name, value);
    }
    ~ScopedEnvironment()
    {
        if (m_had)
            wxSetEnv(m_name, m_old);
        else
            wxUnsetEnv(m_name);
    }
    // A copy would put the old value back a second time, possibly over a newer setting.
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    wxString m_name;
    wxString m_old;
    bool m_had = false;
};

TEST(DataFoldersWindows, AnInstalledProgramIsOneWithinProgramFiles)
{
    // Both roots are fixed, so the answers do not depend on where this machine keeps its programs.
    ScopedEnvironment programs("ProgramFiles", "C:\\Program Files");
    ScopedEnvironment programs32("ProgramFiles(x86)", "C:\\Program Files (x86)");
    struct Case
    {
        const char* why;
        const char* folder;
        bool shared;
    };
    // Case is ignored, but whole folder names must match: "C:\Program Files Old" begins with the
    // root's text and is still outside it.
    const Case cases[] = {
        {"the installer's folder", "C:\\Program Files\\Velora", true},
        {"written in another case", "c:\\PROGRAM FILES\\velora", true},
        {"the 32-bit programs' folder", "C:\\Program Files (x86)\\Velora", true},
        {"a copy on the desktop", "C:\\Users\\Ann\\Desktop\\Velora", false},
        {"a folder whose name only begins alike", "C:\\Program Files Old\\Velora", false},
        {"a folder on a stick", "E:\\Velora", false},
        {"unknown", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(IsSharedProgramFolder(c.folder), c.shared);
    }
}

TEST(DataFoldersWindows, TheFallbackLivesInTheUsersLocalApplicationData)
{
    ScopedEnvironment local("LOCALAPPDATA", "C:\\Users\\Ann\\AppData\\Local");
    EXPECT_EQ(FallbackDataDirectory(), "C:\\Users\\Ann\\AppData\\Local\\Velora\\Data");
}

TEST(DataFoldersWindows, TheProgramFolderHoldsTheRunningProgram)
{
    const wxString folder = ExecutableFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_TRUE(wxFileName::DirExists(folder)) << folder;
    EXPECT_TRUE(wxFileName(folder).IsAbsolute()) << folder;
    const wxString temporary = SystemTemporaryDirectory();
    EXPECT_TRUE(wxFileName::DirExists(temporary)) << temporary;
    // Without a closing separator, a caller can add one and a name without doubling it.
    EXPECT_FALSE(temporary.EndsWith("\\")) << temporary;
}

} // namespace
