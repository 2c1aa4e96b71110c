/*
 * Checks TextOutput, which writes a converted text into a temporary file in the target's folder
 * and gives it the target's name only when Commit succeeds. Open, then any number of Write calls,
 * then Commit is the expected order. Destroying the object without Commit drops the temporary file
 * and leaves any old text in place. A link at the target is replaced rather than followed, and a
 * target that is neither a regular file nor a link is refused with a readable Problem. A failed
 * write sticks, so every later Write and the Commit fail too, and Error keeps the errno.
 */
#include "platform/textoutput.h"
#include "helpers/testsupport.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <sys/resource.h>
#include <sys/stat.h>

namespace pw {
namespace {

using test::ReadFile;
using test::TempFolder;

// Everything in `folder` but the names given: a temporary file left behind shows up here.
std::vector<std::string> Others(const std::string& folder, const std::vector<std::string>& known)
{
    // Lists every name in the folder that is not among the known ones, which is how a leftover
    // temporary file is detected.
    std::vector<std::string> others;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (std::find(known.begin(), known.end(), name) == known.end())
            others.push_back(name);
    }
    return others;
}

TEST(TextOutputTest, ATextTakesItsNameOnlyWhenCommitted)
{
    TempFolder work;
    const std::string path = work / "a.txt";
    test::WriteFile(path, "the old text");
    {
        TextOutput text;
        ASSERT_TRUE(text.Open(path)) << text.Problem();
        EXPECT_TRUE(text.Write("the new "));
        EXPECT_TRUE(text.Write("text"));
        EXPECT_EQ(ReadFile(path), "the old text"); // a crash now keeps the old text
        // While the output is open, the one extra entry is the temporary file being written.
        EXPECT_EQ(Others(work.Path(), {"a.txt"}).size(), 1u);
        ASSERT_TRUE(text.Commit()) << text.Problem();
        // Written adds up the bytes of all writes: 8 plus 4 makes 12.
        EXPECT_EQ(text.Written(), 12u);
    }
    EXPECT_EQ(ReadFile(path), "the new text");
    EXPECT_TRUE(Others(work.Path(), {"a.txt"}).empty());

    {
        TextOutput dropped;
        ASSERT_TRUE(dropped.Open(path));
        dropped.Write("half a te");
    } // never committed
    EXPECT_EQ(ReadFile(path), "the new text");
    EXPECT_TRUE(Others(work.Path(), {"a.txt"}).empty());
}

TEST(TextOutputTest, APlantedLinkIsReplacedNeverFollowed)
{
    TempFolder work;
    test::MakeFolders(work / "out");
    test::WriteFile(work / "notes.txt", "my notes");
    std::filesystem::create_symlink("../notes.txt", work / "out/x.txt");
    std::filesystem::create_symlink("../elsewhere.txt", work / "out/y.txt"); // dangling
    for (const char* name : {"x.txt", "y.txt"}) {
        TextOutput text;
        ASSERT_TRUE(text.Open(work / "out" + "/" + name)) << text.Problem();
        text.Write("converted");
        ASSERT_TRUE(text.Commit()) << text.Problem();
        // symlink_status looks at the name itself, so this check proves the link was replaced by a
        // regular file.
        EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(work / "out/" + name)));
        EXPECT_EQ(ReadFile(work / "out/" + name), "converted");
    }
    // The link's targets are untouched: the notes keep their text and the dangling target is never
    // created.
    EXPECT_EQ(ReadFile(work / "notes.txt"), "my notes");
    EXPECT_FALSE(std::filesystem::exists(work / "elsewhere.txt"));
}

TEST(TextOutputTest, WhatIsNeitherAFileNorALinkIsRefused)
{
    TempFolder work;
    ASSERT_EQ(::mkfifo((work / "pipe.txt").c_str(), 0644), 0);
    test::MakeFolders(work / "folder.txt");
    // Each kind of target has its own Problem text: a named pipe, a folder, or a missing parent
    // folder.
    const std::pair<std::string, std::string> cases[] = {
        {work / "pipe.txt", "the text file " + work / "pipe.txt" + " is not a regular file (a named pipe)"},
        {work / "folder.txt", "the text file " + work / "folder.txt" + " is a folder"},
        {work / "missing/a.txt", "cannot write the text file " + work / "missing/a.txt" + ": no such file or folder"},
    };
    for (const auto& [path, problem] : cases) {
        TextOutput text;
        EXPECT_FALSE(text.Open(path));
        EXPECT_EQ(text.Problem(), problem);
        // After a failed Open, both Write and Commit fail as well.
        EXPECT_FALSE(text.Write("x"));
        EXPECT_FALSE(text.Commit());
    }
    EXPECT_TRUE(std::filesystem::is_fifo(work / "pipe.txt"));
    // A refused Open leaves no temporary file behind.
    EXPECT_EQ(Others(work.Path(), {"pipe.txt", "folder.txt"}).size(), 0u);
}

TEST(TextOutputTest, AWriteThatFailsIsSeenAndNothingTakesTheName)
{
    // A file size limit makes the disk "full" for this process alone.
    TempFolder work;
    const std::string path = work / "big.txt";
    test::WriteFile(path, "the old text");
    struct rlimit old;
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    // With SIGXFSZ ignored, a write past the limit fails with EFBIG instead of ending the process.
    const auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old;
    small.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    TextOutput text;
    const bool opened = text.Open(path);
    const bool first = text.Write(std::string(3000, 'a'));
    const bool second = text.Write(std::string(3000, 'b')); // 1096 bytes go, then no more
    // The failure sticks: even a one-byte write fails after it.
    const bool third = text.Write("c");
    const bool committed = text.Commit();
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldSignal);
    ASSERT_TRUE(opened);
    EXPECT_TRUE(first);
    EXPECT_FALSE(second);
    EXPECT_FALSE(third);
    EXPECT_FALSE(committed);
    // Error keeps the errno of the failed write, and Problem words it together with the path.
    EXPECT_EQ(text.Error(), EFBIG);
    EXPECT_EQ(text.Problem(), "cannot write the text file " + path + ": file too large");
    // The failed output never took the name, and no temporary file is left behind.
    EXPECT_EQ(ReadFile(path), "the old text");
    EXPECT_TRUE(Others(work.Path(), {"big.txt"}).empty());
}

} // namespace
} // namespace pw
