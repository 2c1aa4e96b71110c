/*
 * Tests how the converter's command line is made. BuildCommandLine joins the program folder's
 * data/pdftotext, a blank, and the argument line that BuildArgumentLine makes from an input path
 * and ConversionOptions. The second test splits every built line again with SplitCommandLine, to
 * show that each name and password comes back as one argument. OutputPathFor, ConverterPath and
 * HasPassword are checked last.
 */
#include "core/commandlinebuilder.h"
#include "platform/commandlinesplitter.h"

#include <gtest/gtest.h>

namespace pw {
namespace {

// One table row: a label printed when the row fails, the input path, the options, and the exact
// line expected.
struct LineCase
{
    const char* what;
    const char* input;
    ConversionOptions options;
    const char* expected;
};

TEST(CommandLineBuilderTest, EveryPartOfTheLine)
{
    // The rows show the order of the line: the quoted input, "-" for the output, then -f always.
    // -l follows unless the last page is exactly "ALL PAGES", and -opw and -upw follow only for a
    // password with some non-blank character. Last comes -nopgbrk, only when breaks are exactly
    // "NO". Every part ends in a blank, so each line has a trailing space. A relative name
    // starting with a dash gets "./" in front.
    const LineCase cases[] = {
        {"defaults", "/in/a.pdf", {}, "/p/data/pdftotext \"/in/a.pdf\" - -f 1 "},
        {"first dot names the output, pages and no breaks", "/in/a.b.pdf",
         {"2", "5", "NO", " "},
         "/p/data/pdftotext \"/in/a.b.pdf\" - -f 2 -l 5 -nopgbrk "},
        {"last page 7", "/in/a.pdf", {"1", "7", "YES", " "},
         "/p/data/pdftotext \"/in/a.pdf\" - -f 1 -l 7 "},
        {"empty first page stands as it is", "/in/a.pdf", {"", "ALL PAGES", "YES", " "},
         "/p/data/pdftotext \"/in/a.pdf\" - -f  "},
        {"empty last page is not ALL PAGES", "/in/a.pdf", {"1", "", "YES", " "},
         "/p/data/pdftotext \"/in/a.pdf\" - -f 1 -l  "},
        {"all pages spelled otherwise still passes -l", "/in/a.pdf", {"1", "all pages", "YES", " "},
         "/p/data/pdftotext \"/in/a.pdf\" - -f 1 -l all pages "},
        {"blank password passes nothing", "/in/a.pdf", {"1", "ALL PAGES", "YES", "   "},
         "/p/data/pdftotext \"/in/a.pdf\" - -f 1 "},
        {"password as it stands, then breaks", "/in/a.pdf", {"1", "ALL PAGES", "NO", " s3cret "},
         "/p/data/pdftotext \"/in/a.pdf\" - -f 1 -opw  s3cret  -upw  s3cret  -nopgbrk "},
        {"YES passes nothing, lower-case no too", "/in/a.pdf", {"1", "ALL PAGES", "no", " "},
         "/p/data/pdftotext \"/in/a.pdf\" - -f 1 "},
        {"password with a blank is one argument", "/in/a.pdf", {"1", "ALL PAGES", "YES", "own er"},
         "/p/data/pdftotext \"/in/a.pdf\" - -f 1 -opw \"own er\" -upw \"own er\" "},
        {"quote in a file name is escaped", "/in/say \"hi\".pdf", {},
         "/p/data/pdftotext \"/in/say \\\"hi\\\".pdf\" - -f 1 "},
        {"relative name starting with a dash", "-rf.pdf", {},
         "/p/data/pdftotext \"./-rf.pdf\" - -f 1 "},
    };
    for (const LineCase& c : cases) {
        // Both entry points are checked against the same row, so BuildCommandLine must equal the
        // converter path, one blank, and BuildArgumentLine's result.
        EXPECT_EQ(BuildCommandLine("/p", c.input, c.options), c.expected) << c.what;
        EXPECT_EQ("/p/data/pdftotext " + BuildArgumentLine(c.input, c.options), c.expected);
    }
}

TEST(CommandLineBuilderTest, HostileNamesSplitBackToThemselves)
{
    // Whatever a name or password holds, the converter receives it as exactly one argument.
    const std::string inputs[] = {"/in/a b.pdf", "/in/$(touch x); rm -rf ~.pdf", "/in/q\"uo\"te.pdf",
                                  "/in/back\\slash\\.pdf", "/in/ends\\", "/in/tab\there.pdf",
                                  "/in/\"\\\"\".pdf"};
    // Passwords with blanks, quotes, tabs and a trailing backslash are crossed with every input
    // name, 35 combinations in all.
    const std::string passwords[] = {"a b", "x\"y", "\\\"", "tab\tbed", "end\\"};
    for (const std::string& input : inputs) {
        for (const std::string& password : passwords) {
            const ConversionOptions options{"3", "9", "NO", password};
            // The program folder itself has a blank. The predicate handed to SplitCommandLine
            // answers yes only for the full converter path, so the split must take "/opt/my
            // tools/data/pdftotext" whole.
            const auto split = SplitCommandLine(BuildCommandLine("/opt/my tools", input, options),
                                                [](const std::string& p) { return p == "/opt/my tools/data/pdftotext"; });
            ASSERT_TRUE(split);
            EXPECT_EQ(split->program, "/opt/my tools/data/pdftotext");
            const std::vector<std::string> expected = {
                input, "-", "-f", "3", "-l", "9", "-opw", password, "-upw", password,
                "-nopgbrk"};
            EXPECT_EQ(split->arguments, expected) << input << " / " << password;
        }
    }
}

TEST(CommandLineBuilderTest, OutputPathAndConverterPath)
{
    // The text is named by the part of the file name before its first dot, so x.y.pdf and x.z.pdf
    // both give x.txt. A trailing slash on the folder is not doubled.
    EXPECT_EQ(OutputPathFor("/in/x.y.pdf", "/out"), "/out/x.txt");
    EXPECT_EQ(OutputPathFor("/in/x.pdf", "/out/"), "/out/x.txt");
    EXPECT_EQ(OutputPathFor("/in/x.z.pdf", "/out"), OutputPathFor("/in/x.pdf", "/out"));
    EXPECT_EQ(ConverterPath("/p"), "/p/data/pdftotext");
    EXPECT_EQ(ConverterPath("/p/"), "/p/data/pdftotext");
    // HasPassword is false for text made only of blanks and tabs, whatever its length.
    EXPECT_FALSE(HasPassword(" "));
    EXPECT_FALSE(HasPassword("\t "));
    EXPECT_TRUE(HasPassword(" x "));
}

} // namespace
} // namespace pw
