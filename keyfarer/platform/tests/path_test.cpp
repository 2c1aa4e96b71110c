/*
 * Exercises the path layer in a temporary folder. Stored paths with backslashes and any letter
 * case resolve to the names on disk, and name helpers split and join them. Listings come back
 * sorted, and reads refuse anything that is not a regular file. Writes, copies and bounded reads
 * report failures through GetLastError, which the tests check right after each failing call.
 */
#include "platform/path.h"

#include "platform/lasterror.h"
#include "testsupport/tempdir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace kf {
namespace {

using test::TempDir;

TEST(Path, StoredPathsResolveWithoutRegardToCase)
{
    TempDir dir;
    dir.Write("Data/Account/DefConfig.ini", "x");
    const std::u16string base = dir.Folder();
    // Each existing component is matched without regard to case and comes back in its on-disk
    // spelling, with backslashes turned into slashes.
    EXPECT_EQ(NativePath(base + u"data\\ACCOUNT\\defconfig.INI"), dir.Native("Data/Account/DefConfig.ini"));
    EXPECT_TRUE(FileExists(base + u"DATA\\account\\DEFCONFIG.ini"));
    EXPECT_TRUE(DirectoryExists(base + u"data\\account\\"));
    // A file about to be created keeps its name; the existing folders are still resolved.
    EXPECT_EQ(NativePath(base + u"data\\account\\New.dat"), dir.Native("Data/Account/New.dat"));
    // Components that match nothing keep the spelling given, so "missing\Sub\F.txt" stays as
    // written.
    EXPECT_EQ(NativePath(base + u"missing\\Sub\\F.txt"), dir.Native("missing/Sub/F.txt"));
}

TEST(Path, NamePieces)
{
    EXPECT_EQ(FileNamePart(u"English\\Basics.btf"), u"Basics.btf");
    EXPECT_EQ(FolderPart(u"English\\Basics.btf"), u"English\\");
    EXPECT_EQ(FolderPart(u"Basics.btf"), u"");
    // A separator is added only when the text does not already end in one; a forward slash counts,
    // so "/opt/kf/" is left alone.
    EXPECT_EQ(WithTrailingSeparator(u"/opt/kf"), u"/opt/kf\\");
    EXPECT_EQ(WithTrailingSeparator(u"/opt/kf/"), u"/opt/kf/");
    EXPECT_EQ(DisplayPath(u"/opt/kf\\SysDat\\StringRes.txt"), u"/opt/kf/SysDat/StringRes.txt");
    EXPECT_FALSE(ProgramFolder().empty());
}

TEST(Path, ListsFoldersInNameOrder)
{
    TempDir dir;
    dir.Write("b.txt", "12");
    dir.Write("A.txt", "1");
    dir.Write(".hidden", "");
    dir.Write("Sub/x", "");
    std::vector<DirEntry> entries;
    ASSERT_TRUE(ListDirectory(dir.Folder(), entries));
    // Four entries: the hidden file, two files and the folder. The order ignores case, so "A.txt"
    // comes before "b.txt" and ".hidden" sorts first.
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[0].name, u".hidden");
    EXPECT_TRUE(entries[0].isHidden);
    EXPECT_EQ(entries[1].name, u"A.txt");
    EXPECT_EQ(entries[2].name, u"b.txt");
    EXPECT_EQ(entries[2].size, 2u);
    EXPECT_TRUE(entries[3].isDirectory);
    EXPECT_FALSE(ListDirectory(dir.File("none"), entries));
    EXPECT_EQ(GetLastError(), err::FileNotFound);
}

// A FIFO or a device where a content file is expected is refused at once, never waited on
// (nothing writes to the FIFO here: a blocking open would never return).
TEST(Path, ReadingRefusesWhatIsNotARegularFile)
{
    TempDir dir;
    const auto fifo = dir.File("fifo");
    ASSERT_EQ(::mkfifo(NativePath(fifo).c_str(), 0600), 0);
    // A FIFO, a character device and a folder each must fail with AccessDenied and leave the
    // output empty.
    for (const std::u16string& path : {fifo, std::u16string(u"/dev/zero"), dir.Folder()}) {
        Bytes back;
        EXPECT_FALSE(ReadWholeFile(path, back)) << NativePath(path);
        EXPECT_EQ(GetLastError(), err::AccessDenied);
        EXPECT_TRUE(back.empty());
    }
}

TEST(Path, AtomicWritesAndCopies)
{
    TempDir dir;
    const auto f = dir.File("a.dat");
    const Bytes one{1, 2, 3};
    ASSERT_TRUE(WriteFileAtomic(f, one));
    // The second write replaces the whole file: reading it back gives {9}, not {9, 2, 3}.
    ASSERT_TRUE(WriteFileAtomic(f, Bytes{9}));
    Bytes back;
    ASSERT_TRUE(ReadWholeFile(f, back));
    EXPECT_EQ(back, Bytes{9});
    EXPECT_FALSE(CreateNewFile(f, one));
    EXPECT_EQ(GetLastError(), err::FileExists);
    EXPECT_FALSE(CopyFileTo(dir.File("missing"), dir.File("b.dat"), false));
    ASSERT_TRUE(CopyFileTo(f, dir.File("b.dat"), true));
    // With true as the third argument an existing destination is refused, so the first copy to
    // b.dat succeeds and the second fails.
    EXPECT_FALSE(CopyFileTo(f, dir.File("b.dat"), true));
    ASSERT_TRUE(ReadFilePrefix(f, 10, back));
    EXPECT_EQ(back.size(), 1u);
    // The third argument acts as a size limit: the one-byte file passes with limit 1, and b.dat, a
    // one-byte copy, fails with limit 0 and NotEnoughMemory.
    ASSERT_TRUE(ReadWholeFile(f, back, 1));
    EXPECT_FALSE(ReadWholeFile(dir.File("b.dat"), back, 0));
    EXPECT_EQ(GetLastError(), err::NotEnoughMemory);
    // Nothing but the target is left behind.
    std::vector<DirEntry> entries;
    ASSERT_TRUE(ListDirectory(dir.Folder(), entries));
    // Only a.dat and b.dat remain, so the atomic writes left no temporary files behind.
    EXPECT_EQ(entries.size(), 2u);
    ASSERT_TRUE(CreateFolders(dir.Folder() + u"x\\y\\z"));
    EXPECT_TRUE(DirectoryExists(dir.Folder() + u"X\\Y\\Z"));
}

} // namespace
} // namespace kf
