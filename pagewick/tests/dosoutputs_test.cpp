/*
 * Tests DOSOutputs, which runs a command line without a shell and reads the child's standard
 * output and error through one pipe, in pieces of at most kReadSize bytes. Each piece goes to its
 * DOSOutputsEvents, and the interface pump is served between looks. The fixture copies a test
 * child program under a name of its own and tells the runner to watch that name. A failed launch
 * shows one error box with the program title and raises no event; the command line, last exit and
 * last failure can still be read afterwards.
 */
#include "platform/dosoutputs.h"
#include "helpers/testsupport.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

// posix_spawn is handed this process's environment, so the spawned child sees the same variables.
extern char** environ;

namespace pw {
namespace {

using test::TempFolder;

// Records each piece of output together with the pump's wait count at that moment, so a test can
// tell how many pauses passed between reads. It also counts CommandOver calls.
class Events : public DOSOutputsEvents
{
public:
    explicit Events(const test::SleepingPump& pump) : m_pump(pump) {}
    void ReceiveOutputs(const std::string& CommandOutputs) override
    {
        pieces.push_back(CommandOutputs);
        waitsAtPiece.push_back(m_pump.waits);
    }
    void CommandOver() override { ++over; }
    std::vector<std::string> pieces;
    std::vector<int> waitsAtPiece;
    int over = 0;

private:
    const test::SleepingPump& m_pump;
};

// Each test runs the child under a name of its own, so that runs of other tests (which watch
// their own names) cannot keep this one going.
class DOSOutputsTest : public ::testing::Test
{
protected:
    DOSOutputsTest() : events(pump), runner(messages, pump)
    {
        static int counter = 0;
        // The process id plus a per-process counter keeps the name apart from both parallel test
        // processes and the other tests of this process.
        name = "pwc" + std::to_string(::getpid()) + "x" + std::to_string(counter++);
        child = folder / name;
        std::filesystem::copy_file(PW_CHILD, child);
        runner.SetEvents(&events);
        runner.SetWatchedImageName(name + ".EXE"); // compared without case and ending
    }

    // Starts the child with posix_spawn, outside the runner, so a process of the watched name runs
    // that is not the runner's own child.
    pid_t SpawnOwn(const std::vector<std::string>& args)
    {
        std::vector<std::string> all = {child};
        all.insert(all.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (auto& a : all)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        pid_t pid = -1;
        EXPECT_EQ(::posix_spawn(&pid, child.c_str(), nullptr, nullptr, argv.data(), environ), 0);
        return pid;
    }

    TempFolder folder;
    std::string name;
    std::string child;
    test::SleepingPump pump;
    test::RecordedMessages messages;
    Events events;
    DOSOutputs runner;
};

TEST_F(DOSOutputsTest, ChildThatWritesNothing)
{
    // "silent" writes nothing, so there is no piece, yet CommandOver still comes once.
    EXPECT_EQ(runner.ExecuteCommand(child + " silent"), "");
    EXPECT_TRUE(events.pieces.empty());
    EXPECT_EQ(events.over, 1);
    EXPECT_TRUE(messages.messages.empty());
    EXPECT_GE(pump.dispatches, 1); // the interface was served at least once
    EXPECT_FALSE(runner.Abandoned());
}

TEST_F(DOSOutputsTest, WhatIsWaitingIsReadAtOneLookIn1024ByteReads)
{
    // 3000 bytes waiting at once arrive as 1024, 1024 and 952, one ReceiveOutputs per read. The
    // return value and Outputs() are their concatenation.
    const std::string all = runner.ExecuteCommand(child + " write 3000");
    EXPECT_TRUE(all == std::string(3000, 'x')) << all.size() << " bytes";
    EXPECT_TRUE(runner.Outputs() == all);
    ASSERT_EQ(events.pieces.size(), 3u);
    EXPECT_EQ(events.pieces[0].size(), 1024u);
    EXPECT_EQ(events.pieces[1].size(), 1024u);
    EXPECT_EQ(events.pieces[2].size(), 952u);
    EXPECT_EQ(events.over, 1);
    EXPECT_TRUE(runner.LastExit().exited);
    EXPECT_EQ(runner.LastExit().code, 0);
}

TEST_F(DOSOutputsTest, AFloodOfOutputIsNotHeldToOneReadAPause)
{
    // 900 KB of warnings: at one read of 1024 bytes per 50 ms pause this took 44 seconds.
    const std::string all = runner.ExecuteCommand(child + " write 900000");
    EXPECT_EQ(all.size(), 900000u);
    for (const std::string& piece : events.pieces)
        EXPECT_LE(piece.size(), DOSOutputs::kReadSize);
    // 900000 bytes in reads of 1024 take 879 reads, so fewer than 20 pauses shows many reads
    // happen per pause.
    EXPECT_LT(pump.waits, 20);
    EXPECT_EQ(events.over, 1);
}

TEST_F(DOSOutputsTest, StandardErrorGoesThroughTheSamePipe)
{
    EXPECT_EQ(runner.ExecuteCommand(child + " stderr \"oops, said the child\""), "oops, said the child");
}

TEST_F(DOSOutputsTest, FailuresShowTheirMessageAndRaiseNoEvent)
{
    // An empty line, a missing program, a line of blanks and a folder each fail before any child
    // runs.
    const std::pair<std::string, std::string> cases[] = {
        {"", "Command Line empty"},
        {folder / "missing-program -f 1", "File or command not found"},
        {"   ", "File or command not found"},
        {folder.Path() + " x", "File or command not found"}, // a folder is not a program
    };
    for (const auto& [line, message] : cases) {
        messages.messages.clear();
        // The stored line is cleared every time, because an empty argument reruns the stored one,
        // and "" must reach the empty-line check.
        runner.SetCommandLine("");
        EXPECT_EQ(runner.ExecuteCommand(line), "") << line;
        ASSERT_EQ(messages.messages.size(), 1u) << line;
        EXPECT_EQ(messages.messages[0].text, message);
        EXPECT_EQ(messages.messages[0].title, kProgramTitle);
        EXPECT_EQ(messages.messages[0].icon, MessageIcon::Error);
        EXPECT_EQ(runner.LastFailure(), message);
    }
    EXPECT_TRUE(events.pieces.empty());
    EXPECT_EQ(events.over, 0);
}

TEST_F(DOSOutputsTest, NoPipeShowsTheSystemErrorNumber)
{
    // With no descriptor left to open, the pipe cannot be made (EMFILE, 24).
    rlimit limit{};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &limit), 0);
    rlimit none = limit;
    // A limit of 3 leaves only standard input, output and error open, so making the pipe fails
    // with EMFILE and the message carries that number.
    none.rlim_cur = 3;
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &none), 0);
    const std::string result = runner.ExecuteCommand(child + " write 10");
    ::setrlimit(RLIMIT_NOFILE, &limit);
    EXPECT_EQ(result, "");
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].text, "CreatePipe failed. Error: " + std::to_string(EMFILE));
    EXPECT_EQ(messages.messages[0].icon, MessageIcon::Error);
    EXPECT_TRUE(events.pieces.empty());
    EXPECT_EQ(events.over, 0);
}

TEST_F(DOSOutputsTest, StoredCommandLineRunsAgain)
{
    // Calls with no argument or an empty one run the stored line again, and each run ends in
    // CommandOver.
    runner.SetCommandLine(child + " write 10");
    EXPECT_EQ(runner.ExecuteCommand(), std::string(10, 'x'));
    EXPECT_EQ(runner.ExecuteCommand(""), std::string(10, 'x'));
    EXPECT_EQ(runner.CommandLine(), child + " write 10");
    EXPECT_EQ(events.over, 2);
}

TEST_F(DOSOutputsTest, OnlyItsOwnChildKeepsTheRunGoing)
{
    // Another process of the watched name (another user's, a stuck one) used to hold every
    // run up until it ended.
    const pid_t other = SpawnOwn({"sleep", "600"});
    ASSERT_GT(other, 0);
    runner.ExecuteCommand(child + " silent");
    int status = 0;
    // WNOHANG returns 0 while the other process still lives, so the run ended without waiting for
    // it.
    EXPECT_EQ(::waitpid(other, &status, WNOHANG), 0); // still running
    ::kill(other, SIGKILL);
    ::waitpid(other, &status, 0);
    EXPECT_EQ(events.over, 1);
    EXPECT_LT(pump.waits, 20);
}

TEST_F(DOSOutputsTest, ExitStatusIsKept)
{
    // The child's args mode exits with status 1 when it cannot write under missing folders, and
    // LastExit keeps that status.
    runner.ExecuteCommand(child + " args " + folder / "no/such/folder/out");
    EXPECT_TRUE(runner.LastExit().exited);
    EXPECT_EQ(runner.LastExit().code, 1);
}

TEST_F(DOSOutputsTest, ANamedProgramWithBlanksIsOneArgument)
{
    // "/x/my pw/child ...": an executable "/x/my" must not run with "pw/child ..." as arguments.
    const std::string tools = folder / "my pw";
    std::filesystem::create_directory(tools);
    const std::string program = tools + "/" + name;
    std::filesystem::copy_file(child, program);
    const std::string marker = folder / "my-ran";
    // A script named "my" beside "my pw" would create the marker if the line were cut at the
    // blank. With SetProgram naming the program whole, args.bin must hold only "one" and its NUL.
    test::WriteFile(folder / "my", "#!/bin/sh\ntouch '" + marker + "'\n");
    std::filesystem::permissions(folder / "my", std::filesystem::perms::owner_all);
    const std::string out = folder / "args.bin";
    runner.SetProgram(program);
    runner.ExecuteCommand(program + " args \"" + out + "\" one");
    EXPECT_EQ(test::ReadFile(out), std::string("one\0", 4));
    EXPECT_FALSE(std::filesystem::exists(marker));
}

TEST_F(DOSOutputsTest, ArgumentsReachTheChildExactlyAndNoShellRuns)
{
    const std::string tools = folder / "my tools";
    std::filesystem::create_directory(tools);
    const std::string spaced = tools + "/" + name;
    std::filesystem::copy_file(child, spaced);
    const std::string out = folder / "args.bin";
    const std::string pwned = folder / "PWNED";
    // The program's folder has a blank and is not quoted, as the converter's line has it.
    runner.ExecuteCommand(spaced + " args \"" + out + "\" \"a b\" $(touch " + pwned + ") ; `id` | x\\\"y");
    // The child writes each argument it received followed by a NUL, so the file shows the split.
    // "a b" stays one argument, $(touch, the path and ) are separate words, and ; `id` | reach the
    // child as plain text, with \" giving a quote.
    const std::string expected = std::string("a b\0$(touch\0", 12) + pwned + std::string(")\0;\0`id`\0|\0x\"y\0", 15);
    EXPECT_EQ(test::ReadFile(out), expected);
    EXPECT_FALSE(std::filesystem::exists(pwned));
}

// IsProcessRunning compares file names only, ignoring case and a trailing ".exe". A name longer
// than the kernel's 15-byte short name must match in full, while its first 15 bytes alone, a
// longer name and an empty name must not match.
TEST(DOSOutputsProcessTest, ImageNamesCompareWithoutCaseAndEnding)
{
    // This test program's own name is longer than the kernel's 15-byte short name.
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").filename().string();
    ASSERT_GT(self.size(), 15u);
    EXPECT_TRUE(DOSOutputs::IsProcessRunning(self));
    std::string upper = self;
    for (char& c : upper)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_TRUE(DOSOutputs::IsProcessRunning(upper + ".exe"));
    EXPECT_TRUE(DOSOutputs::IsProcessRunning("/some/folder/" + self));
    EXPECT_FALSE(DOSOutputs::IsProcessRunning(self.substr(0, 15)));
    EXPECT_FALSE(DOSOutputs::IsProcessRunning(self + "x"));
    EXPECT_FALSE(DOSOutputs::IsProcessRunning("no-such-program-here.exe"));
    EXPECT_FALSE(DOSOutputs::IsProcessRunning(""));
}

} // namespace
} // namespace pw
