/*
 * Writes through COutputFile to links, regular files, a pipe and devices, then looks at what is on
 * disk. Content goes in with Write and takes effect with Commit; an object destroyed before that
 * leaves the old file as it was. Counting the files in the folder afterwards shows whether a
 * temporary file was left.
 */
#include "data/output_file.h"
#include "tests/data/temp_dir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <wx/dir.h>

namespace {

// Uses lstat because stat would follow the link and describe its target. A path that does not
// exist gives false.
bool IsLink(const std::string& path)
{
    struct stat info;
    return ::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

// Hidden files count too, so a temporary file with a leading dot would be noticed. Without
// wxDIR_DIRS the search stays out of subfolders.
size_t FilesIn(const std::string& folder)
{
    wxArrayString files;
    wxDir::GetAllFiles(folder, &files, "", wxDIR_FILES | wxDIR_HIDDEN);
    return files.size();
}

// Returns an empty string on success, else the error text. A failed Write skips Commit, and the
// file object is destroyed before the caller goes on, so its cleanup is done when the folder is
// checked.
std::string Written(const std::string& path, const std::string& content)
{
    COutputFile file(path);
    return file.Write(content) && file.Commit() ? std::string() : file.Error().utf8_string();
}

TEST(OutputFile, ALinkIsWrittenThroughAndStays)
{
    TempDir dir;
    WriteBytes(dir / "old.csv", "older content, longer than the new");
    // The system resolves a relative target from the folder that holds the link, not from the
    // working directory.
    ASSERT_EQ(::symlink("old.csv", (dir / "link.csv").c_str()), 0);
    ASSERT_EQ(::symlink("link.csv", (dir / "chain.csv").c_str()), 0);
    ASSERT_EQ(::symlink((dir / "made.csv").c_str(), (dir / "dangling.csv").c_str()), 0);
    ::mkdir((dir / "sub").c_str(), 0700);
    ASSERT_EQ(::symlink("../old.csv", (dir / "sub/up.csv").c_str()), 0);

    struct Case
    {
        const char* why;
        std::string path;
        std::string target;
    };
    const Case cases[] = {
        {"a link to a file", dir / "link.csv", dir / "old.csv"},
        {"a link to a link", dir / "chain.csv", dir / "old.csv"},
        {"a relative link in another folder", dir / "sub/up.csv", dir / "old.csv"},
        {"a link to a file not yet made", dir / "dangling.csv", dir / "made.csv"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // Three cases end at old.csv; a different text for each keeps an earlier write from
        // passing as the current one.
        const std::string content = std::string("new by ") + c.why;
        EXPECT_EQ(Written(c.path, content), "");
        EXPECT_TRUE(IsLink(c.path));
        EXPECT_EQ(ReadBytes(c.target), content);
    }
    // old.csv, made.csv and the three links beside them; up.csv lies in the subfolder and is not
    // counted.
    EXPECT_EQ(FilesIn(dir.Path()), 5u) << "no temporary file is left";
}

TEST(OutputFile, ARegularFileIsReplacedWholeAndKeepsItsPermissions)
{
    TempDir dir;
    WriteBytes(dir / "out.csv", "older content, longer than the new");
    ::chmod((dir / "out.csv").c_str(), 0640);
    EXPECT_EQ(Written(dir / "out.csv", "new"), "");
    EXPECT_EQ(ReadBytes(dir / "out.csv"), "new");
    struct stat info;
    ASSERT_EQ(::stat((dir / "out.csv").c_str(), &info), 0);
    // The mask drops the file type, which st_mode holds along with the permissions.
    EXPECT_EQ(info.st_mode & 07777, 0640u);

    // Content left uncommitted never reaches the file.
    {
        COutputFile file(dir / "out.csv");
        ASSERT_TRUE(file.Write("half"));
    }
    EXPECT_EQ(ReadBytes(dir / "out.csv"), "new");
    EXPECT_EQ(FilesIn(dir.Path()), 1u);
}

TEST(OutputFile, AFifoOrADeviceIsWrittenIntoNotReplaced)
{
    TempDir dir;
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
    // Opened for reading first, so that the writer does not wait for a reader.
    const int reader = ::open((dir / "pipe").c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    EXPECT_EQ(Written(dir / "pipe", "through the pipe"), "");
    char received[64] = {};
    // "through the pipe" is 16 bytes; the zeroed buffer ends the text for the comparison below.
    EXPECT_EQ(::read(reader, received, sizeof received), 16);
    EXPECT_STREQ(received, "through the pipe");
    ::close(reader);

    ASSERT_EQ(::symlink("/dev/null", (dir / "null").c_str()), 0);
    EXPECT_EQ(Written(dir / "null", "into nothing"), "");

    struct stat info;
    // Renaming a new file over these paths would have left a regular file in place of the pipe or
    // the link.
    ASSERT_EQ(::lstat((dir / "pipe").c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
    EXPECT_TRUE(IsLink(dir / "null"));
    ASSERT_EQ(::stat("/dev/null", &info), 0);
    EXPECT_TRUE(S_ISCHR(info.st_mode));
}

TEST(OutputFile, FailuresNameTheFileAndTheSystemsReason)
{
    TempDir dir;
    ::mkdir((dir / "folder").c_str(), 0700);
    // Writing to /dev/full fails with "No space left on device", so the error path runs without
    // filling a disk.
    ASSERT_EQ(::symlink("/dev/full", (dir / "full").c_str()), 0);
    WriteBytes(dir / "file", "a file where a folder should be");
    struct Case
    {
        const char* why;
        std::string path;
        std::string error;
    };
    const Case cases[] = {
        {"a folder is no file", dir / "folder",
         "Cannot write " + (dir / "folder") + ": Is a directory"},
        {"a full device", dir / "full",
         "Cannot write " + (dir / "full") + ": No space left on device"},
        {"a file where the folder should be", dir / "file/out",
         "Cannot write " + (dir / "file/out") + ": Not a directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(Written(c.path, std::string(5000, 'x')), c.error);
    }
    EXPECT_TRUE(IsLink(dir / "full"));
    // The link "full" and the regular file "file"; the folder does not count.
    EXPECT_EQ(FilesIn(dir.Path()), 2u) << "no temporary file is left";
}

} // namespace
