/*
 * Checks SearchFiles, which walks a folder tree and hands every file path it finds either to a
 * vector or to a callback, with an optional pump called once per directory entry. In each folder,
 * the folder's own files come first in NameOrder, followed by each subfolder's whole tree in the
 * same order. kSubfolderSlots caps how many subfolders of one folder are searched. SearchOptions
 * can lift that cap for the batch search, and it adds callbacks for folders that cannot be listed
 * and for folder links that lead somewhere already searched. TrimNulls is checked on its own at
 * the end.
 */
#include "core/filesearch.h"
#include "helpers/testsupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sys/stat.h>

namespace pw {
namespace {

using test::TempFolder;
using test::WriteFile;

// Returns the position of item, or list.size() when it is absent, so comparing the result with
// found.size() tells whether a path was found at all.
std::size_t IndexOf(const std::vector<std::string>& list, const std::string& item)
{
    return std::size_t(std::find(list.begin(), list.end(), item) - list.begin());
}

TEST(FileSearchTest, OwnFilesFirstThenSubfoldersDepthFirst)
{
    TempFolder root;
    // A hidden folder and a read-only folder are included to show that neither is passed over.
    for (const char* folder : {"A/A1", "B", ".hidden", "ro"})
        test::MakeFolders(root / folder);
    // A .txt file and an upper-case .PDF are among the files, and the seven-file count below shows
    // the search itself takes every regular file whatever its extension.
    for (const char* file : {"r1.pdf", "r2.txt", "A/a1.pdf", "A/A1/x.PDF", "B/b1.pdf",
                             ".hidden/h.pdf", "ro/r.pdf"})
        WriteFile(root / file, "%PDF");
    ::chmod((root / "ro").c_str(), 0555); // a read-only folder is searched like any other

    std::vector<std::string> found;
    int pumped = 0;
    // The pump lambda only counts its calls, which gives the number of entries the search visited.
    SearchFiles(root.Path(), found, [&] { ++pumped; });

    // Seven is every file written above, so no folder, hidden or read-only, was skipped.
    ASSERT_EQ(found.size(), 7u);
    // The folder's own files come before any file of a subfolder.
    EXPECT_LT(std::max(IndexOf(found, root / "r1.pdf"), IndexOf(found, root / "r2.txt")), 2u);
    // A subfolder's tree is searched whole before the next subfolder: A, then A/A1, together.
    const std::size_t a = IndexOf(found, root / "A/a1.pdf");
    // x.PDF sits directly after A's own file: A1 is searched inside A before any sibling of A gets
    // a turn.
    EXPECT_EQ(IndexOf(found, root / "A/A1/x.PDF"), a + 1);
    for (const char* file : {"B/b1.pdf", ".hidden/h.pdf", "ro/r.pdf"})
        EXPECT_LT(IndexOf(found, root / file), found.size()) << file;
    // One pump per entry: six at the top, two in A, one in each of the other folders.
    EXPECT_EQ(pumped, 6 + 2 + 1 + 1 + 1 + 1);
}

// Each of the 205 subfolders holds exactly one file, so the size of found is the own file plus one
// per subfolder that was actually searched.
TEST(FileSearchTest, OnlyTwoHundredSubfoldersOfAFolderAreSearched)
{
    TempFolder root;
    for (int i = 0; i < 205; ++i) {
        const std::string sub = root / ("sub" + std::to_string(i));
        test::MakeFolders(sub);
        WriteFile(sub + "/f.pdf", "%PDF");
    }
    WriteFile(root / "own.pdf", "%PDF");
    std::vector<std::string> found;
    SearchFiles(root.Path(), found);
    EXPECT_EQ(found.size(), 1u + kSubfolderSlots);
    // The folder's own file still comes first even when there are more subfolders than slots.
    EXPECT_EQ(found.front(), root / "own.pdf");
}

TEST(FileSearchTest, FoldersThatCannotBeListedOrLoopAddNothing)
{
    TempFolder root;
    test::MakeFolders(root / "locked");
    WriteFile(root / "locked/secret.pdf", "%PDF");
    WriteFile(root / "top.pdf", "%PDF");
    // A link back to the root would loop forever if it were followed blindly; it must add no
    // entries.
    std::filesystem::create_directory_symlink(root.Path(), root / "loop");
    // A link to a file counts as a file of its own and is listed under the link's name.
    std::filesystem::create_symlink(root / "top.pdf", root / "alias.pdf");
    ::chmod((root / "locked").c_str(), 0);

    std::vector<std::string> found;
    SearchFiles(root.Path(), found);
    // Sorting removes any dependence on search order, so only the set of paths is compared.
    std::sort(found.begin(), found.end());
    // A process running as root can list the locked folder anyway, so its file is then expected
    // between alias.pdf and top.pdf in sorted order.
    const bool root_user = ::geteuid() == 0; // root reads every folder
    std::vector<std::string> expected = {root / "alias.pdf", root / "top.pdf"};
    if (root_user)
        expected.insert(expected.begin() + 1, root / "locked/secret.pdf");
    EXPECT_EQ(found, expected);
    ::chmod((root / "locked").c_str(), 0755);

    found.clear();
    // A start folder that does not exist yields an empty result rather than an error.
    SearchFiles(root / "missing", found);
    EXPECT_TRUE(found.empty());
}

TEST(FileSearchTest, EachFolderInNameOrder)
{
    TempFolder root;
    // Made out of order: the directory hands them out in an order of its own.
    for (const char* name : {"doc3.pdf", "doc10.pdf", "Doc2.pdf", "b", "doc1.pdf", "A", "c.pdf"})
        if (name[1] == '\0')
            test::MakeFolders(root / name);
        else
            WriteFile(root / name, "%PDF");
    WriteFile(root / "b/z.pdf", "%PDF");
    WriteFile(root / "b/y.pdf", "%PDF");
    WriteFile(root / "A/x.pdf", "%PDF");
    std::vector<std::string> found;
    SearchFiles(root.Path(), found);
    // Files come before folders, and names compare without case and character by character, not by
    // number: doc1 < doc10 < Doc2 < doc3, and A comes before b.
    const std::vector<std::string> expected = {
        root / "c.pdf", root / "doc1.pdf", root / "doc10.pdf", root / "Doc2.pdf", root / "doc3.pdf",
        root / "A/x.pdf", root / "b/y.pdf", root / "b/z.pdf"};
    EXPECT_EQ(found, expected);
    EXPECT_TRUE(NameOrder("a", "B"));
    EXPECT_TRUE(NameOrder("A", "a")); // a tie without case goes by the bytes
    // Equal names are not ordered, which keeps NameOrder a strict ordering that std::sort can use.
    EXPECT_FALSE(NameOrder("a", "a"));
}

TEST(FileSearchTest, TheBatchSearchHasNoSlotLimitAndTellsWhatItCouldNotList)
{
    TempFolder root;
    for (int i = 0; i < 205; ++i)
        test::MakeFolders(root / ("sub" + std::to_string(i)));
    WriteFile(root / "sub204/last.pdf", "%PDF");
    WriteFile(root / "file", "not a folder");
    std::vector<std::string> found;
    std::vector<std::string> unlisted;
    SearchOptions options;
    // A slot count of zero means no limit here: sub204 lies past any smaller cap, yet its file is
    // found.
    options.subfolderSlots = 0;
    options.unlisted = [&](const std::string& folder, const std::string& reason) {
        unlisted.push_back(folder + ": " + reason);
    };
    const auto collect = [&](const std::string& file) { found.push_back(file); };
    SearchFiles(root.Path(), collect, options);
    // The empty subfolders add nothing, and the own file named file comes before the subfolder's
    // file.
    EXPECT_EQ(found, (std::vector<std::string>{root / "file", root / "sub204/last.pdf"}));
    // A missing start folder and a start path that is a regular file each reach the unlisted
    // callback with a readable reason instead of a file list.
    SearchFiles(root / "missing", collect, options);
    SearchFiles(root / "file", collect, options);
    EXPECT_EQ(unlisted, (std::vector<std::string>{root / "missing: no such file or folder",
                                                  root / "file: a part of the path is not a folder"}));
}

TEST(FileSearchTest, FolderLinksAreFollowedOnceAndLoopsAreNamed)
{
    // tree/linked -> ext (outside the tree), tree/sub/up -> tree, tree/twice -> ext again.
    TempFolder root;
    test::MakeFolders(root / "tree/sub");
    test::MakeFolders(root / "ext/inner");
    WriteFile(root / "tree/a.pdf", "%PDF");
    WriteFile(root / "tree/sub/b.pdf", "%PDF");
    WriteFile(root / "ext/y.pdf", "%PDF");
    WriteFile(root / "ext/inner/z.pdf", "%PDF");
    // linked uses a relative target, up points at its own parent folder to form a loop, twice
    // reaches ext a second time by an absolute path, and broken.pdf points at nothing.
    std::filesystem::create_directory_symlink("../ext", root / "tree/linked");
    std::filesystem::create_directory_symlink("..", root / "tree/sub/up");
    std::filesystem::create_directory_symlink(root / "ext", root / "tree/twice");
    std::filesystem::create_directory_symlink(root / "nowhere", root / "tree/broken.pdf");

    std::vector<std::string> found;
    std::vector<std::string> skipped;
    SearchOptions options;
    options.skipped = [&](const std::string& folder, const std::string& reason) {
        skipped.push_back(folder + ": " + reason);
    };
    SearchFiles(root / "tree", [&](const std::string& file) { found.push_back(file); }, options);
    // A broken link is a file (its conversion tells what is wrong); the linked folder is
    // searched like a folder of the tree, under the link's name.
    EXPECT_EQ(found, (std::vector<std::string>{root / "tree/a.pdf", root / "tree/broken.pdf",
                                               root / "tree/linked/y.pdf", root / "tree/linked/inner/z.pdf",
                                               root / "tree/sub/b.pdf"}));
    // Each skipped link is reported together with the path under which its target was first
    // searched.
    EXPECT_EQ(skipped, (std::vector<std::string>{
                           root / "tree/sub/up: leads to " + root / "tree, which is searched already",
                           root / "tree/twice: leads to " + root / "tree/linked, which is searched already"}));

    // The window's search finds the same files and ends.
    std::vector<std::string> window;
    // The vector form with default options gives the same list and still ends in spite of the loop
    // link.
    SearchFiles(root / "tree", window);
    EXPECT_EQ(window, found);
}

TEST(FileSearchTest, TrimNulls)
{
    using namespace std::string_literals;
    // Trailing NULs and spaces, in any mix, are stripped from the end, while a leading space
    // stays; a value made only of them becomes empty.
    EXPECT_EQ(TrimNulls("name\0\0  \0"s), "name");
    EXPECT_EQ(TrimNulls(" a b "), " a b");
    EXPECT_EQ(TrimNulls("\0 \0"s), "");
    EXPECT_EQ(TrimNulls(""), "");
}

} // namespace
} // namespace pw
