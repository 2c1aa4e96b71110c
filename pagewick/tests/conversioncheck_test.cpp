/*
 * Checks what surrounds one conversion. RunGuard refuses a text file that would overwrite an input
 * of the run or, in batch mode, a text that an earlier input already claimed. JudgeConversion
 * turns the child's exit, its output and any write problem into a failure reason, or "" on
 * success. BatchLine and EscapeForLine keep each report on one line, and InputProblem admits only
 * regular files.
 */
#include "core/batchrun.h"
#include "core/conversioncheck.h"
#include "helpers/testsupport.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>

namespace pw {
namespace {

using test::TempFolder;

TEST(ConversionCheckTest, TheGuardKeepsInputsAndSharedTexts)
{
    TempFolder work;
    test::WriteFile(work / "paper.txt", "%PDF");
    test::WriteFile(work / "a.pdf", "%PDF");
    test::MakeFolders(work / "col/a");
    test::MakeFolders(work / "col/b");
    test::WriteFile(work / "col/a/x.pdf", "%PDF");
    test::WriteFile(work / "col/b/x.pdf", "%PDF");
    std::filesystem::create_hard_link(work / "a.pdf", work / "linked.txt");

    // true selects batch mode, where a text already claimed by an earlier input is refused. With
    // false, as in the window below, the later file is let through.
    RunGuard batch(true);
    batch.AddInput(work / "a.pdf");
    EXPECT_EQ(batch.Check(work / "paper.txt", work / "paper.txt"),
              "the text file " + work / "paper.txt" + " would overwrite an input of this run");
    // Another name for an input is that input.
    EXPECT_EQ(batch.Check(work / "linked.pdf", work / "linked.txt"), "no such file or folder");
    // While linked.pdf did not exist, the check failed on it first. Once it exists, linked.txt is
    // recognised through the hard link as the registered a.pdf.
    test::WriteFile(work / "linked.pdf", "%PDF");
    EXPECT_EQ(batch.Check(work / "linked.pdf", work / "linked.txt"),
              "the text file " + work / "linked.txt" + " would overwrite an input of this run");
    // The accepted check also claims out/x.txt for col/a/x.pdf, so the second x.pdf is refused and
    // the message names the first.
    EXPECT_EQ(batch.Check(work / "col/a/x.pdf", work / "out/x.txt"), "");
    EXPECT_EQ(batch.Check(work / "col/b/x.pdf", work / "out/x.txt"),
              "the text file " + work / "out/x.txt" + " belongs to " + work / "col/a/x.pdf" +
                  ", queued earlier in this run");

    RunGuard window(false); // the window's later file wins
    EXPECT_EQ(window.Check(work / "col/a/x.pdf", work / "out/x.txt"), "");
    EXPECT_EQ(window.Check(work / "col/b/x.pdf", work / "out/x.txt"), "");
}

TEST(ConversionCheckTest, TheVerdictOnAConversion)
{
    // A normal exit with status 0 and no signal.
    ChildExit fine{true, 0, 0};
    const auto verdict = [](ChildExit exit, std::string outputs, std::string textProblem = std::string()) {
        ConversionResult result;
        result.exit = exit;
        result.outputs = std::move(outputs);
        result.textProblem = std::move(textProblem);
        return JudgeConversion(result);
    };
    // Warnings alone, with status 0, are no failure.
    EXPECT_EQ(verdict(fine, "Syntax Warning: odd\n"), "");
    // For status 1 the reason quotes the first "Syntax Error" line, passing over the warning
    // before it and the second error after it.
    EXPECT_EQ(verdict({true, 1, 0}, "Syntax Warning: x\nSyntax Error: Couldn't find trailer dictionary\nSyntax Error: y\n"),
              "pdftotext could not open the PDF file (exit status 1): Syntax Error: Couldn't find trailer dictionary");
    // Without an error line the first line stands for it.
    EXPECT_EQ(verdict({true, 3, 0}, "\n  Copying not allowed \n"),
              "the PDF file does not allow copying its text (exit status 3): Copying not allowed");
    // A child ended by a signal is reported by its number and name instead of an exit status.
    EXPECT_EQ(verdict({false, 0, SIGKILL}, ""), "pdftotext was stopped by signal 9 (Killed)");
    // A text that could not be written fails the file whatever the converter said: it was
    // stopped for it, or ended content with its text cut short.
    const std::string full = "cannot write the text file /o/a.txt: no space left on the device";
    EXPECT_EQ(verdict({false, 0, SIGKILL}, "", full), full);
    EXPECT_EQ(verdict(fine, "", full), full);
    // A long line is cut to 200 characters followed by "...", so 300 'e's come back as 203
    // characters.
    EXPECT_EQ(FirstErrorLine(std::string(300, 'e')), std::string(200, 'e') + "...");
}

TEST(ConversionCheckTest, BatchLinesStayOneLineEach)
{
    // Each line starts with ok or failed. Control characters in names or reasons become escapes
    // such as \n, \t and \x01, and a backslash is doubled, so the only real newline is the one
    // ending the line.
    EXPECT_EQ(BatchLine("in/a.pdf", "out/a.txt", true, ""), "ok in/a.pdf -> out/a.txt\n");
    EXPECT_EQ(BatchLine("in/two\nlines.pdf", "out/two\nlines.txt", true, ""),
              "ok in/two\\nlines.pdf -> out/two\\nlines.txt\n");
    EXPECT_EQ(BatchLine("a\tb\r\x01\x7f\\.pdf", "", false, "said \"no\"\n"),
              "failed a\\tb\\r\\x01\\x7f\\\\.pdf: said \"no\"\\n\n");
    // Bytes of UTF-8 text and shell characters pass unchanged.
    EXPECT_EQ(EscapeForLine("caf\xc3\xa9 $(x) 'q'"), "caf\xc3\xa9 $(x) 'q'"); // only controls change
}

TEST(ConversionCheckTest, OnlyRegularFilesAreConverted)
{
    TempFolder work;
    test::WriteFile(work / "a.pdf", "%PDF");
    // InputProblem gives "" for a regular file and otherwise names what the path is or why it
    // cannot be reached. An empty path counts as missing.
    EXPECT_EQ(InputProblem(work / "a.pdf"), "");
    EXPECT_EQ(InputProblem("/dev/zero"), "not a regular file (a character device)");
    EXPECT_EQ(InputProblem(work / "a.pdf/x"), "a part of the path is not a folder");
    EXPECT_EQ(InputProblem(""), "no such file or folder");
}

} // namespace
} // namespace pw
