// kftool game play, run as the real program: the transcript of a scripted game, its events,
// and its refusals of bad arguments and commands.
#include "testsupport/tempdir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace kf {
namespace {

// Exit code and captured standard output of one run. The code stays -1 if the process could not be
// started or did not exit normally.
struct ToolRun
{
    int code = -1;
    std::string out;
};

// Quotes for the shell by wrapping the text in single quotes and writing each quote inside it as
// '\'' (close, escaped quote, reopen), so it's becomes 'it'\''s'.
std::string Quote(const std::string& s)
{
    std::string q = "'";
    for (char c : s)
        q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// Writes the text and the script into a temporary directory for each test and runs the kftool
// binary named by KF_KFTOOL through popen.
class KftoolGame : public ::testing::Test
{
protected:
    // Runs "kftool game play" with the text and the commands on standard input.
    ToolRun Play(const std::string& text, const std::string& commands, std::vector<std::string> args = {})
    {
        const auto textFile = m_dir.path() / "text.txt";
        const auto input = m_dir.path() / "input.txt";
        std::ofstream(textFile, std::ios::binary) << text;
        std::ofstream(input, std::ios::binary) << commands;
        std::string command = Quote(KF_KFTOOL) + " game play";
        // A game name given first is used. With no arguments, or when the first is an option,
        // balloon is put in. rfind with position 0 only tests the prefix.
        if (args.empty() || args[0].rfind("--", 0) == 0)
            command += " balloon";
        for (const auto& a : args)
            command += " " + Quote(a);
        // Standard error is thrown away, so out holds only the transcript; the script comes in on
        // standard input.
        command += " --text " + Quote(textFile.string()) + " < " + Quote(input.string()) + " 2>/dev/null";
        ToolRun r;
        FILE* p = ::popen(command.c_str(), "r");
        if (!p)
            return r;
        char buf[4096];
        size_t n = 0;
        // Reads until end of file. pclose waits for the child and returns its wait status, which
        // WIFEXITED and WEXITSTATUS decode.
        while ((n = std::fread(buf, 1, sizeof buf, p)) > 0)
            r.out.append(buf, n);
        const int status = ::pclose(p);
        r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return r;
    }
    // Splits at newlines; a final newline adds no empty last line.
    static std::vector<std::string> Lines(const std::string& out)
    {
        std::vector<std::string> lines;
        std::istringstream in(out);
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }

    test::TempDir m_dir;
};

// The transcript answers each command in turn: a key prints "answer 0" or "answer 1" with an
// index, and state prints a score line and one obj line per object. The wrong key x is judged with
// index -1, and U+0061 is a, which hits index 0. The last key command carries a single blank as
// its key.
TEST_F(KftoolGame, AScriptedGameAnswersAndListsItsBalloons)
{
    const ToolRun r = Play("a b", "key a\nstate\ntick 10\nstate\nkey x\nkey U+0061\nstate\ntick 1000\nkey  \nstate\n",
                           {"--speed", "4", "--difficulty", "4", "--auto-adjust", "0", "--time", "77"});
    ASSERT_EQ(r.code, 0) << r.out;
    const auto lines = Lines(r.out);
    ASSERT_GE(lines.size(), 10u) << r.out;
    EXPECT_EQ(lines[0], "answer 0"); // nothing flies yet
    EXPECT_EQ(lines[1], "score 0 misses 0 hits 0 objects 0");
    EXPECT_EQ(lines[2], "score 0 misses 0 hits 0 objects 1");
    EXPECT_EQ(lines[3].substr(0, 20), "obj 0 kind 0 state 2");
    EXPECT_NE(lines[3].find(" y 0 char a index 0"), std::string::npos) << lines[3];
    EXPECT_EQ(lines[4], "answer 1 -1");
    EXPECT_EQ(lines[5], "answer 1 0");
    EXPECT_EQ(lines[6], "score 0 misses 0 hits 1 objects 1"); // -100 + 100
    EXPECT_EQ(lines[7].substr(0, 20), "obj 0 kind 2 state 5");
    // A second later the burst is over and the next two characters fly; the blank is listed
    // by its code and a blank key bursts it.
    EXPECT_EQ(lines[8], "answer 1 1");
    EXPECT_EQ(lines[9].substr(0, 30), "score 100 misses 0 hits 2 obje");
    EXPECT_NE(r.out.find("char U+0020 index 1"), std::string::npos) << r.out;
}

// The same --time gives identical transcripts and a different one gives a different game, so the
// run's randomness follows --time alone.
TEST_F(KftoolGame, TheSameSecondsGiveTheSameGame)
{
    const std::string script = "tick 3000\nstate\n";
    const ToolRun a = Play("abcdef", script, {"--time", "5"});
    const ToolRun b = Play("abcdef", script, {"--time", "5"});
    const ToolRun c = Play("abcdef", script, {"--time", "6"});
    EXPECT_EQ(a.out, b.out);
    EXPECT_NE(a.out, c.out);
}

// Over 20 s of ticks each miss is printed as it happens, miss 0 to miss 5, and then gameover. The
// state line shows -1800, which is -300 for each of the six misses. No seventh miss appears after
// the game has stopped.
TEST_F(KftoolGame, MissesAndGameOverArePrintedAsTheyHappen)
{
    const ToolRun r = Play("abcdefgh", "tick 20000\nstate\ntick 1000\n",
                           {"--size", "800x110", "--speed", "4", "--difficulty", "4", "--auto-adjust", "0"});
    ASSERT_EQ(r.code, 0);
    const auto lines = Lines(r.out);
    ASSERT_GE(lines.size(), 8u) << r.out;
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(lines[size_t(i)].rfind("miss " + std::to_string(i) + " ", 0), 0u) << lines[size_t(i)];
    EXPECT_EQ(lines[6], "gameover");
    EXPECT_EQ(lines[7].rfind("score -1800 misses 6 hits 0 objects", 0), 0u) << lines[7];
    EXPECT_EQ(r.out.find("miss 6 "), std::string::npos); // the game stopped
}

// The state after 5 s of paused ticks must equal the state before. An even line count and equal
// halves also mean tick, pause and resume print nothing here.
TEST_F(KftoolGame, PauseFreezesTheGame)
{
    const ToolRun r = Play("abc", "tick 500\npause\nstate\ntick 5000\nstate\nresume\n");
    ASSERT_EQ(r.code, 0);
    const auto lines = Lines(r.out);
    const size_t half = lines.size() / 2;
    ASSERT_EQ(lines.size() % 2, 0u);
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + long(half)),
              std::vector<std::string>(lines.begin() + long(half), lines.end()));
}

TEST_F(KftoolGame, PlaysEveryGameOfTheList)
{
    struct Case
    {
        const char* game;
        const char* text;
        const char* script;
        std::vector<std::string> args;
        std::vector<std::string> answers;
    };
    // Each case holds a game, its material, a script and only the answers expected; tick lines
    // print nothing, so the transcript is just those answers.
    const Case cases[] = {
        // A ship carrying cat: c locks it, a and t destroy it.
        {"alien", "cat", "tick 10\nkey c\nkey a\nkey t\n", {"--time", "5"},
         {"answer 1 0", "answer 1 1", "answer 1 2"}},
        // The rat is up once it has popped out; after the whack none is up.
        {"hitrat", "aaaa", "key a\ntick 400\nkey a\nkey a\n", {}, {"answer 0", "answer 1 0", "answer 0"}},
        // Ordered games: a wrong key with error keys off is not judged.
        {"helpme", "cat", "tick 50\nkey c\nkey x\nkey a\n", {"--allow-error", "0"},
         {"answer 1 0", "answer 0", "answer 1 1"}},
        {"card", "cat", "tick 30\nkey c\nkey x\nkey t\n", {}, {"answer 1 0", "answer 1 1", "answer 1 2"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args{c.game};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const ToolRun r = Play(c.text, c.script, args);
        SCOPED_TRACE(c.game);
        ASSERT_EQ(r.code, 0) << r.out;
        EXPECT_EQ(Lines(r.out), c.answers) << r.out;
    }
}

// Bad arguments exit with 64. A bad script line exits with 1 and stops there, so only the first
// state line is printed.
TEST_F(KftoolGame, BadArgumentsAndCommandsAreRefused)
{
    EXPECT_EQ(Play("a", "", {"--speed", "5"}).code, 64);
    EXPECT_EQ(Play("a", "", {"--size", "800"}).code, 64);
    EXPECT_EQ(Play("a", "", {"--bogus", "1"}).code, 64);
    EXPECT_EQ(Play("a", "", {"chess"}).code, 64);
    EXPECT_EQ(Play("a", "state\njump\nstate\n").code, 1);
    EXPECT_EQ(Lines(Play("a", "state\njump\nstate\n").out).size(), 1u); // stops at the bad line
    EXPECT_EQ(Play("a", "key ab\n").code, 1);
    EXPECT_EQ(Play("a", "tick -5\n").code, 1);
}

} // namespace
} // namespace kf
