/*
 * Tries the Windows file facts on real folders and files made in a temporary folder: kind, size,
 * identity and time of change, then the names a folder holds. A missing path has to make both
 * calls return false. The last test folds a UTF-8 name to lower case in wide characters.
 */
#include "library/file_facts.h"
#include "tests/data/temp_dir.h"

#include <algorithm>

#include <gtest/gtest.h>

namespace {

TEST(FileFactsWindows, FoldersAndFilesAreToldApart)
{
    TempDir dir;
    ASSERT_TRUE(wxFileName::Mkdir(dir / "a"));
    ASSERT_TRUE(wxFileName::Mkdir(dir / "b"));
    WriteBytes(dir / "a/night.velR", "12345");

    FileFacts a, sameA, b, night;
    std::string reason;
    ASSERT_TRUE(FactsOf(dir / "a", a, reason)) << reason;
    // Another case and a closing backslash still name folder a, so volume and number have to
    // match.
    ASSERT_TRUE(FactsOf(dir / "A\\", sameA, reason)) << reason;
    ASSERT_TRUE(FactsOf(dir / "b", b, reason)) << reason;
    ASSERT_TRUE(FactsOf(dir / "a/night.velR", night, reason)) << reason;
    EXPECT_EQ(a.kind, FileFacts::Kind::Folder);
    EXPECT_EQ(night.kind, FileFacts::Kind::Regular);
    EXPECT_EQ(night.stamp.size, 5);
    // A walk keeps folders apart by volume and number: two folders with one number
    // would be walked as one.
    EXPECT_EQ(std::make_pair(a.volume, a.stamp.inode), std::make_pair(sameA.volume, sameA.stamp.inode));
    EXPECT_NE(std::make_pair(a.volume, a.stamp.inode), std::make_pair(b.volume, b.stamp.inode));
    // Changed within the last day, in nanoseconds from 1970.
    const int64_t now = static_cast<int64_t>(wxDateTime::Now().GetTicks()) * 1000000000;
    EXPECT_LT(std::llabs(night.stamp.mtimeNs - now), 86400LL * 1000000000);

    FileFacts missing;
    EXPECT_FALSE(FactsOf(dir / "none", missing, reason));
    EXPECT_FALSE(reason.empty());
}

TEST(FileFactsWindows, FolderNamesLeaveOutTheDotEntries)
{
    TempDir dir;
    WriteBytes(dir / "one.velR", "1");
    WriteBytes(dir / "two.csv", "2");
    std::vector<std::string> names;
    std::string reason;
    ASSERT_TRUE(FolderNames(dir.Path(), names, reason)) << reason;
    // The order in which a folder lists its names is not promised, so they are sorted before
    // comparing.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"one.velR", "two.csv"}));
    EXPECT_FALSE(FolderNames(dir / "none", names, reason));
}

TEST(FileFactsWindows, CaseIsFoldedLetterByLetter)
{
    // The literal is split because B and E are hex digits and would be read into the escape before
    // them.
    EXPECT_EQ(FoldedCase("\xC3\x9C" "BER M\xC3\x9CLLER"), L"\u00fcber m\u00fcller");
}

} // namespace
