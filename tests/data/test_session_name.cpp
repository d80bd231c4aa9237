/*
 * Checks how a session name is judged and how a free base name is found for the pair of files
 * saved under it. SessionNameProblem rejects unusable or overlong names with a message, and
 * FreeSessionBase then returns the name itself or the name with a time suffix when either the
 * .velR or the .csv path is taken. The suffix comes from the wall clock, which the tests replace
 * to get fixed results. Length is counted in bytes on disk and leaves room for the suffix of a
 * later save.
 */
#include "data/session_name.h"
#include "data/wall_clock.h"
#include "tests/data/temp_dir.h"

#include <gtest/gtest.h>

#include <wx/file.h>

#include <unistd.h>

#include <sys/stat.h>

#include <vector>

namespace {

// 2024-03-05 14:20:00 UTC; the tests run with TZ=UTC.
constexpr int64_t kFixedNow = 1709648400;

class NewAtSuffix : public ::testing::Test
{
protected:
    // Stays in force for the whole test, so each suffix ends in 20240305142000.
    ScopedWallClock m_clock{[] { return kFixedNow; }};
};

} // namespace

TEST(SessionName, RefusesNamesThatReachOtherFiles)
{
    struct Case
    {
        const char* why;
        wxString name;
        bool valid;
    };
    // Only "." and ".." are refused among the names made of dots. Separators of both systems and
    // control characters are refused wherever they stand in the name.
    const Case cases[] = {
        {"the default name: patient and minute", "Smith_201401021530", true},
        {"letters beyond ASCII are file names like any", wxString::FromUTF8("M\xC3\xBCller"), true},
        {"dots inside a name", "a.b", true},
        {"three dots are a name, not a folder", "...", true},
        {"a blank inside", "John Smith", true},
        {"a folder below", "a/b", false},
        {"the root", "/etc", false},
        {"a Windows separator", "a\\b", false},
        {"this folder", ".", false},
        {"the folder above", "..", false},
        {"a tab", "a\tb", false},
        {"a line break", "a\nb", false},
        {"DEL", "a\x7F", false},
        {"a C1 control character", wxString(wxUniChar(0x85)), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(IsValidSessionName(c.name), c.valid);
    }
}

TEST_F(NewAtSuffix, IsAddedOrReplacedWhenTheNameIsTaken)
{
    struct Case
    {
        const char* why;
        std::vector<const char*> existing;
        const char* name;
        const char* expected;
    };
    // An old suffix is cut before the new one is added: "Smith_new_at__20240101000000" goes back
    // to "Smith" first. The mark at the very start is no suffix, as cutting there would leave an
    // empty name.
    const Case cases[] = {
        {"a free name is used as it is", {}, "Smith_201401021530", "Smith_201401021530"},
        {"the session file exists",
         {"Smith_201401021530.velR"},
         "Smith_201401021530",
         "Smith_201401021530_new_at__20240305142000"},
        {"only the CSV exists",
         {"Smith_201401021530.csv"},
         "Smith_201401021530",
         "Smith_201401021530_new_at__20240305142000"},
        {"a second save replaces the suffix instead of adding one",
         {"Smith_new_at__20240101000000.velR"},
         "Smith_new_at__20240101000000",
         "Smith_new_at__20240305142000"},
        {"files of another name do not count", {"Smithe.velR"}, "Smith", "Smith"},
        {"a name that starts with the mark keeps it: the suffix is added",
         {"_new_at_x.velR"},
         "_new_at_x",
         "_new_at_x_new_at__20240305142000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // A new folder for each case, so the files of one case cannot take the name of the next.
        TempDir dir;
        for (const char* file : c.existing)
            WriteBytes(dir / file, "x");
        EXPECT_EQ(FreeSessionBase(dir.Path(), c.name), c.expected);
    }
}

// A name is only accepted when the suffix of a later save still fits a file name:
// the longest one is saved twice, the second time with the suffix.
TEST_F(NewAtSuffix, TheLongestAcceptedNameSavesAgainWithItsSuffix)
{
    const wxString longest(wxUniChar('a'), kMaxSessionNameBytes);
    // Two bytes a letter on disk.
    const wxString umlauts(wxUniChar(0xFC), kMaxSessionNameBytes / 2 + 1);
    struct Case
    {
        const char* why;
        wxString name;
        const char* problem;
    };
    const Case cases[] = {
        {"the longest name", longest, ""},
        {"one letter more", longest + "a", "Input error : File name too long!"},
        {"letters beyond ASCII count by their bytes", umlauts, "Input error : File name too long!"},
        {"half as many of them fit", umlauts.Mid(1), ""},
        {"a name that leads elsewhere", "a/b", "Input error : Invalid file name!"},
        {"no name", "", "Input error : Invalid file name!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(SessionNameProblem(c.name), c.problem);
    }

    TempDir dir;
    // The first round creates both files under the plain name, which forces the suffix in the
    // second. That adds 23 bytes before the extension, and creating the file proves that the
    // system accepts the length.
    for (int save = 0; save < 2; ++save) {
        const wxString base = FreeSessionBase(dir.Path(), longest);
        for (const char* extension : {".velR", ".csv"}) {
            wxFile file;
            ASSERT_TRUE(file.Create(SessionFilePath(dir.Path(), base, extension)))
                << "save " << save + 1 << ": " << base.length() << " letters";
        }
    }
}

TEST_F(NewAtSuffix, AnythingAtThePathCountsAsTaken)
{
    TempDir dir;
    ASSERT_EQ(mkdir((dir / "Folder.velR").c_str(), 0777), 0);
    // A link to a file that does not exist yet: writing through it would create a
    // file elsewhere.
    ASSERT_EQ(symlink((dir / "elsewhere").c_str(), (dir / "Link.csv").c_str()), 0);

    EXPECT_EQ(FreeSessionBase(dir.Path(), "Folder"), "Folder_new_at__20240305142000");
    EXPECT_EQ(FreeSessionBase(dir.Path(), "Link"), "Link_new_at__20240305142000");
}

TEST(SessionName, WaitsForTheNextSecondWhenThisSecondsNameIsTaken)
{
    int calls = 0;
    // The first three readings give 14:20:00 and later ones 14:20:01, so the search ends only if
    // the clock is read anew while waiting.
    ScopedWallClock clock([&calls] { return kFixedNow + (++calls > 3 ? 1 : 0); });
    TempDir dir;
    WriteBytes(dir / "Smith.velR", "x");
    // Only the CSV of the suffixed name exists; one file of the pair is enough to block this
    // second.
    WriteBytes(dir / "Smith_new_at__20240305142000.csv", "x");

    EXPECT_EQ(FreeSessionBase(dir.Path(), "Smith"), "Smith_new_at__20240305142001");
    // The fourth reading is the first with the new second, so fewer calls would mean a suffix that
    // did not come from the clock.
    EXPECT_GT(calls, 3);
}

TEST(SessionName, FilePathJoinsFolderAndName)
{
    // A separator is put in when the folder lacks one and is not doubled when it is there.
    EXPECT_EQ(SessionFilePath("Data", "Smith", ".velR"), "Data/Smith.velR");
    EXPECT_EQ(SessionFilePath("/tmp/out/", "Smith", ".csv"), "/tmp/out/Smith.csv");
}
