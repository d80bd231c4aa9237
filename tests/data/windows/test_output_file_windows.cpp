/*
 * Checks that an output file appears under its name only once it is complete, and that refusals
 * carry a readable reason. COutputFile is opened by its constructor, filled by Write and put in
 * place by Commit; destroying it without Commit abandons the new content. Devices pass through the
 * same calls, though there is no file to replace. The last test checks that IdentityOf recognises
 * different spellings of one path.
 */
#include "data/output_file.h"
#include "tests/data/temp_dir.h"

#include <gtest/gtest.h>

#include <wx/dir.h>
#include <wx/filefn.h>

namespace {

// The names in a folder: a write that failed, or one that succeeded, leaves no
// temporary file behind.
size_t EntriesIn(const std::string& folder)
{
    // The list is only a by-product, as the count is what gets returned. Without the flag for
    // folders, the search stays in this folder and does not descend.
    wxArrayString names;
    return wxDir::GetAllFiles(wxString::FromUTF8(folder), &names, wxEmptyString, wxDIR_FILES);
}

TEST(OutputFileWindows, ReplacesAFileOnlyWhenTheContentIsComplete)
{
    TempDir dir;
    const std::string target = dir / "night.csv";
    WriteBytes(target, "old content");
    {
        COutputFile file(wxString::FromUTF8(target));
        ASSERT_TRUE(file.IsOk()) << file.Error();
        ASSERT_TRUE(file.Write("new\r\ncontent\x1a\n"));
        // Read while the writer is still open: until Commit the new bytes must be kept apart, so a
        // reader finds the old content whole.
        EXPECT_EQ(ReadBytes(target), "old content");
        ASSERT_TRUE(file.Commit()) << file.Error();
    }
    // Bytes as written: no line ends changed, no stop at Ctrl+Z.
    EXPECT_EQ(ReadBytes(target), "new\r\ncontent\x1a\n");
    // The one entry is the target itself; a leftover temporary file would make it two.
    EXPECT_EQ(EntriesIn(dir.Path()), 1u);

    {
        // Leaving the block without Commit stands for an export that breaks off midway. The
        // destructor has to discard "half" and keep the earlier content.
        COutputFile abandoned(wxString::FromUTF8(target));
        ASSERT_TRUE(abandoned.Write("half"));
    }
    EXPECT_EQ(ReadBytes(target), "new\r\ncontent\x1a\n");
    EXPECT_EQ(EntriesIn(dir.Path()), 1u);
}

TEST(OutputFileWindows, RefusesWithTheReason)
{
    TempDir dir;
    ASSERT_TRUE(wxFileName::Mkdir(dir / "folder"));
    struct Case
    {
        const char* why;
        std::string path;
        const char* reasonStart;
    };
    const Case cases[] = {
        {"a folder is never replaced by a file", dir / "folder", "Is a directory"},
        {"a folder that is not there", dir / "missing\\night.csv", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        COutputFile file(wxString::FromUTF8(c.path));
        // A refused file can still be called: Write and Commit just return false, and the reason
        // from opening must outlast both calls, since Error() is read after them.
        EXPECT_FALSE(file.IsOk());
        EXPECT_FALSE(file.Write("x"));
        EXPECT_FALSE(file.Commit());
        const wxString prefix = "Cannot write " + wxString::FromUTF8(c.path) + ": ";
        // This must stop the test on failure, because the reason below is cut out by the length of
        // the prefix.
        ASSERT_TRUE(file.Error().StartsWith(prefix)) << file.Error();
        // The system's own words, whatever its language, never a bare number.
        const wxString reason = file.Error().Mid(prefix.size());
        EXPECT_TRUE(reason.StartsWith(c.reasonStart)) << reason;
        EXPECT_FALSE(reason.StartsWith("system error")) << reason;
    }
    // The refused write must also leave the existing folder in place.
    EXPECT_TRUE(wxDirExists(wxString::FromUTF8(dir / "folder")));
}

TEST(OutputFileWindows, DevicesAreWrittenIntoDirectly)
{
    // Windows reserves the name NUL in either case and also with an extension, so "nul.csv" is the
    // device too. A temporary file could not be renamed over it.
    for (const char* device : {"NUL", "nul.csv"}) {
        SCOPED_TRACE(device);
        COutputFile file(device);
        ASSERT_TRUE(file.IsOk()) << file.Error();
        EXPECT_TRUE(file.Write("bytes"));
        EXPECT_TRUE(file.Commit()) << file.Error();
    }
}

TEST(OutputFileWindows, NamesOfOneFileHaveOneIdentity)
{
    TempDir dir;
    WriteBytes(dir / "night.velR", "x");
    WriteBytes(dir / "other.velR", "y");
    std::string backslashed = dir / "night.velR";
    for (char& c : backslashed)
        if (c == '/')
            c = '\\';
    struct Case
    {
        const char* why;
        std::string a, b;
        bool same;
    };
    // The files to be made do not exist on disk, so their identity has to come from the path,
    // again without regard to case.
    const Case cases[] = {
        {"the other separator", dir / "night.velR", backslashed, true},
        {"another case: Windows' names are one file", dir / "night.velR", dir / "NIGHT.VELR", true},
        {"two files", dir / "night.velR", dir / "other.velR", false},
        {"a file to be made, named in two cases", dir / "new.csv", dir / "NEW.csv", true},
        {"two files to be made", dir / "new.csv", dir / "new.edf", false},
        {"a file and a file to be made", dir / "night.velR", dir / "new.csv", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // Only equality counts; the form of an identity is left open.
        EXPECT_EQ(IdentityOf(c.a) == IdentityOf(c.b), c.same);
    }
}

} // namespace
