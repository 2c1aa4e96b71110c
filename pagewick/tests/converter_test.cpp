// The conversion run end to end, with the real pdftotext on PDF files made by the test.
#include "core/converter.h"
#include "helpers/testpdf.h"
#include "helpers/testsupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

namespace pw {
namespace {

using test::ReadFile;
using test::TempFolder;

// One FileDone call as the host received it: the input, the text path, whether it succeeded, and
// the reason given on failure.
struct Done
{
    std::string input;
    std::string output;
    bool ok;
    std::string reason;
};

// Host for the tests. It serves whatever output folder and options the test sets, counts run
// starts and finishes, and records every file start and result in order. onFileStarting lets a
// test act between files while a run is going.
class RecordingHost : public ConverterHost
{
public:
    std::string OutputFolder() override { return outputFolder; }
    ConversionOptions Options() override { return options; }
    void RunStarting() override { ++starts; }
    void FileStarting(const std::string& input) override
    {
        started.push_back(input);
        if (onFileStarting)
            onFileStarting();
    }
    void FileDone(const std::string& input, const std::string& output, bool ok,
                  const std::string& reason) override
    {
        done.push_back({input, output, ok, reason});
    }
    void RunFinished() override { ++finishes; }

    std::string outputFolder;
    ConversionOptions options;
    std::function<void()> onFileStarting;
    std::vector<std::string> started;
    std::vector<Done> done;
    int starts = 0;
    int finishes = 0;
};

class ConverterTest : public ::testing::Test
{
protected:
    // The runner and the converter share one message recorder, so boxes from either land in one
    // list. Texts go to work/out unless a test changes host.outputFolder.
    ConverterTest()
        : runner(messages, pump), converter(program.Path(), queue, runner, messages, host)
    {
        test::MakeProgramFolder(program.Path());
        host.outputFolder = work / "out";
    }

    // Writes a PDF with one page per string through the test helper and returns its path. A failed
    // write is reported, but the path is still returned.
    std::string Pdf(const std::string& name, const std::vector<std::string>& pages)
    {
        const std::string path = work / name;
        EXPECT_TRUE(test::WritePdf(path, pages));
        return path;
    }

    // Makes a copy of a two-page PDF encrypted by qpdf, with user password "us er" and owner
    // password "own er". Both passwords hold a blank, to show the password reaches the converter
    // as one argument.
    std::string Encrypted(const std::string& name)
    {
        const std::string plain = Pdf("plain-" + name, {"Secret one", "Secret two"});
        const std::string path = work / name;
        const std::string command = "qpdf --encrypt 'us er' 'own er' 256 -- '" + plain + "' '" + path + "'";
        EXPECT_EQ(std::system(command.c_str()), 0);
        return path;
    }

    TempFolder program;
    TempFolder work;
    test::SleepingPump pump;
    test::RecordedMessages messages;
    DOSOutputs runner;
    ConversionQueue queue;
    RecordingHost host;
    Converter converter;
};

// With nothing queued, Start returns false after one warning asking for a file, and the host hears
// neither a run start nor a finish.
TEST_F(ConverterTest, EmptyQueueAsksForAFile)
{
    EXPECT_FALSE(converter.Start());
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].title, "Add");
    EXPECT_EQ(messages.messages[0].text, "Please add a file");
    EXPECT_EQ(messages.messages[0].icon, MessageIcon::Warning);
    EXPECT_EQ(host.starts, 0);
    EXPECT_EQ(host.finishes, 0);
}

TEST_F(ConverterTest, QueueIsConvertedInOrderWithOneFinish)
{
    queue.Append(Pdf("a.pdf", {"Page one", "Page two", "Page three"}));
    queue.Append(Pdf("b.pdf", {"Bee"}));
    queue.Append(Pdf("c.d.pdf", {"Sea"}));
    EXPECT_TRUE(converter.Start());

    // One Start drains the whole queue. The three results come in queue order, inside a single
    // RunStarting and RunFinished.
    EXPECT_TRUE(queue.Empty());
    EXPECT_EQ(host.starts, 1);
    EXPECT_EQ(host.finishes, 1);
    EXPECT_EQ(host.started, (std::vector<std::string>{work / "a.pdf", work / "b.pdf", work / "c.d.pdf"}));
    ASSERT_EQ(host.done.size(), 3u);
    for (const Done& d : host.done)
        EXPECT_TRUE(d.ok) << d.input << ": " << d.reason;
    // c.d.pdf gives c.txt, named up to the first dot.
    EXPECT_EQ(host.done[2].output, work / "out/c.txt");
    // With page breaks on, each page ends in a blank line and a form feed.
    EXPECT_EQ(ReadFile(work / "out/a.txt"), "Page one\n\n\fPage two\n\n\fPage three\n\n\f");
    EXPECT_EQ(ReadFile(work / "out/b.txt"), "Bee\n\n\f");
    EXPECT_TRUE(messages.messages.empty());
}

TEST_F(ConverterTest, PageRangesAndPageBreaks)
{
    struct Case
    {
        ConversionOptions options;
        const char* text;
    };
    const Case cases[] = {
        {{"2", "ALL PAGES", "YES", " "}, "Page two\n\n\fPage three\n\n\f"},
        {{"1", "2", "NO", " "}, "Page one\n\nPage two\n\n"},
        {{"3", "3", "NO", " "}, "Page three\n\n"},
        {{"2", "9", "YES", " "}, "Page two\n\n\fPage three\n\n\f"}, // beyond the end: up to the end
    };
    const std::string pdf = Pdf("pages.pdf", {"Page one", "Page two", "Page three"});
    // Every case queues the same PDF again and overwrites out/pages.txt, so each comparison sees
    // only that case's text. "NO" drops the form feeds.
    for (const Case& c : cases) {
        host.options = c.options;
        queue.Append(pdf);
        converter.Start();
        EXPECT_EQ(ReadFile(work / "out/pages.txt"), c.text)
            << c.options.firstPage << "-" << c.options.lastPage << " " << c.options.pageBreaks;
    }
    for (const Done& d : host.done)
        EXPECT_TRUE(d.ok);
}

TEST_F(ConverterTest, EncryptedFileOpensWithTheOwnerOrTheUserPassword)
{
    const std::string pdf = Encrypted("locked.file.pdf");
    for (const char* password : {"own er", "us er"}) { // a password with a blank is passed whole
        // The old text is removed first, so that a text left by the previous password cannot pass
        // for this one.
        std::filesystem::remove(work / "out/locked.txt");
        host.options.password = password;
        queue.Append(pdf);
        converter.Start();
        ASSERT_FALSE(host.done.empty());
        EXPECT_TRUE(host.done.back().ok) << password << ": " << host.done.back().reason;
        EXPECT_EQ(ReadFile(work / "out/locked.txt"), "Secret one\n\n\fSecret two\n\n\f");
    }
    // Cleared so that the wrong-password run is checked as the only result.
    host.done.clear();

    // A wrong password must not pass for success, although the text file of the right one is
    // still there.
    host.options.password = "wrong";
    queue.Append(pdf);
    converter.Start();
    ASSERT_EQ(host.done.size(), 1u);
    // The message box names the file as locked.pdf, the name up to its first dot plus ".pdf", not
    // locked.file.pdf.
    EXPECT_FALSE(host.done[0].ok);
    // The window's message box stays as it was; the reason says what really happened.
    const std::string text = "Cannot Read From File:\nlocked.pdf\nPlease check the PDF Password.";
    EXPECT_EQ(host.done[0].reason,
              "pdftotext could not open the PDF file (exit status 1): Command Line Error: Incorrect password");
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].title, "Cannot Create");
    EXPECT_EQ(messages.messages[0].icon, MessageIcon::None);
    EXPECT_EQ(messages.messages[0].text, text);

    host.options.password = " "; // no password at all
    queue.Append(pdf);
    converter.Start();
    EXPECT_FALSE(host.done.back().ok);
}

TEST_F(ConverterTest, SameBaseNameSharesOneOutputTheLaterWins)
{
    // x.pdf and x.z.pdf both write out/x.txt; the later one is let through, and its text is what
    // remains. notes.txt is queued first and written just before Start, so it is present as plain
    // text when its turn comes, and it fails.
    queue.Append(Pdf("x.pdf", {"First"}));
    queue.Append(Pdf("x.z.pdf", {"Second"}));
    queue.Append(work / "notes.txt"); // not a PDF: the converter makes nothing
    test::WriteFile(work / "notes.txt", "plain text");
    converter.Start();
    ASSERT_EQ(host.done.size(), 3u);
    EXPECT_TRUE(host.done[0].ok);
    EXPECT_TRUE(host.done[1].ok);
    EXPECT_FALSE(host.done[2].ok);
    EXPECT_EQ(ReadFile(work / "out/x.txt"), "Second\n\n\f");
    EXPECT_EQ(host.finishes, 1);
}

TEST_F(ConverterTest, MissingConverterFailsEachFileAndTheRunGoesOn)
{
    // With the converter gone, every file fails with the runner's own reason. The run still visits
    // both files and ends with one finish.
    std::filesystem::remove(program / "data/pdftotext");
    queue.Append(Pdf("a.pdf", {"A"}));
    queue.Append(Pdf("b.pdf", {"B"}));
    converter.Start();
    ASSERT_EQ(host.done.size(), 2u);
    for (const Done& d : host.done) {
        EXPECT_FALSE(d.ok);
        EXPECT_EQ(d.reason, "File or command not found");
    }
    ASSERT_EQ(messages.messages.size(), 2u); // the runner's, not "Cannot Create"
    EXPECT_EQ(messages.messages[1].text, "File or command not found");
    EXPECT_TRUE(queue.Empty());
    EXPECT_EQ(host.finishes, 1);
}

TEST_F(ConverterTest, OutputFolderIsCreatedOneLevelOnly)
{
    // A missing output folder is made when its parent exists. work/missing/parent fails, and
    // work/missing is not created along the way.
    host.outputFolder = work / "new";
    queue.Append(Pdf("a.pdf", {"A"}));
    converter.Start();
    EXPECT_TRUE(host.done.back().ok);

    host.outputFolder = work / "missing/parent";
    queue.Append(work / "a.pdf");
    converter.Start();
    EXPECT_FALSE(host.done.back().ok);
    EXPECT_FALSE(std::filesystem::exists(work / "missing"));
}

TEST_F(ConverterTest, FileAddedDuringTheRunIsConvertedInTheSameRun)
{
    queue.Append(Pdf("a.pdf", {"A"}));
    const std::string late = Pdf("late.pdf", {"Late"});
    // late.pdf is appended while the first file starts, so the queue grows while Start is draining
    // it. It must be converted in the same run, with a single finish.
    host.onFileStarting = [&] {
        if (host.started.size() == 1)
            queue.Append(late);
    };
    converter.Start();
    EXPECT_EQ(host.done.size(), 2u);
    EXPECT_EQ(host.finishes, 1);
    EXPECT_EQ(ReadFile(work / "out/late.txt"), "Late\n\n\f");
}

TEST_F(ConverterTest, NeverWritesOverAnInputOfTheRun)
{
    // A PDF named paper.txt converted into its own folder would become its own text.
    const std::string paper = Pdf("paper.txt", {"Paper"});
    const std::string first = Pdf("first.pdf", {"First"});
    Pdf("notes.pdf", {"Notes"});
    const std::string notes = work / "notes.txt"; // a PDF too, and the text of notes.pdf
    std::filesystem::rename(work / "notes.pdf", notes);
    const std::string notesPdf = Pdf("notes.pdf", {"Other"});
    // Bytes of paper.txt before the run, to show the refused conversion left it untouched.
    const std::string before = ReadFile(paper);
    host.outputFolder = work.Path();
    queue.Append(first);
    queue.Append(notesPdf); // its text would replace notes.txt, queued after it
    queue.Append(paper);
    queue.Append(notes);
    converter.Start();
    // notes.pdf is refused because of notes.txt, although notes.txt is queued after it. So every
    // queued path counts as an input before the earlier file is converted.
    ASSERT_EQ(host.done.size(), 4u);
    EXPECT_TRUE(host.done[0].ok);
    EXPECT_FALSE(host.done[1].ok);
    EXPECT_EQ(host.done[1].reason, "the text file " + notes + " would overwrite an input of this run");
    EXPECT_FALSE(host.done[2].ok);
    EXPECT_EQ(ReadFile(paper), before);
    // notes.txt still starts with "%PDF", so the text of notes.pdf never replaced it.
    EXPECT_EQ(ReadFile(notes).rfind("%PDF", 0), 0u);
    EXPECT_FALSE(host.done[3].ok); // notes.txt would become its own text
}

TEST_F(ConverterTest, OnlyRegularFilesReachTheConverter)
{
    // A named pipe, a missing file and a folder each fail with their own reason before any
    // converter runs. Each also gets a "Cannot Create" box that names the file by its base name.
    const std::string fifo = work / "a.pdf";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    queue.Append(fifo); // the converter would wait on it forever
    queue.Append(work / "missing.pdf");
    queue.Append(work.Path());
    converter.Start();
    ASSERT_EQ(host.done.size(), 3u);
    EXPECT_EQ(host.done[0].reason, "not a regular file (a named pipe)");
    EXPECT_EQ(host.done[1].reason, "no such file or folder");
    EXPECT_EQ(host.done[2].reason, "is a folder, not a PDF file");
    ASSERT_EQ(messages.messages.size(), 3u);
    EXPECT_EQ(messages.messages[0].title, "Cannot Create");
    EXPECT_EQ(messages.messages[0].text, "Cannot Convert File:\na.pdf\nnot a regular file (a named pipe)");
    EXPECT_EQ(host.finishes, 1);
}

TEST_F(ConverterTest, FailuresTellTheConvertersReason)
{
    const std::string pdf = Pdf("pages.pdf", {"One", "Two", "Three"});
    const std::string whole = ReadFile(pdf);
    // The first half of a valid PDF's bytes lacks the trailer at the file's end, so pdftotext
    // cannot open it.
    test::WriteFile(work / "cut.pdf", whole.substr(0, whole.size() / 2));
    struct Case
    {
        std::string input;
        ConversionOptions options;
        std::string outputFolder;
        std::string reason;
    };
    // Three sources of failure: the converter cannot open the file, the converter refuses a first
    // page after the last with status 99, and the run cannot create its text under a missing
    // parent folder.
    const Case cases[] = {
        {work / "cut.pdf", {}, work / "out",
         "pdftotext could not open the PDF file (exit status 1): Syntax Error: Couldn't find trailer dictionary"},
        {pdf, {"3", "2", "YES", " "}, work / "out",
         "pdftotext failed (exit status 99): Command Line Error: Wrong page range given: the first page (3) "
         "can not be after the last page (2)."},
        {pdf, {}, work / "no/such", "cannot write the text file " + work / "no/such/pages.txt: no such file or folder"},
    };
    for (const Case& c : cases) {
        host.options = c.options;
        host.outputFolder = c.outputFolder;
        queue.Append(c.input);
        converter.Start();
        ASSERT_FALSE(host.done.empty());
        EXPECT_FALSE(host.done.back().ok);
        EXPECT_EQ(host.done.back().reason, c.reason);
    }
}

TEST_F(ConverterTest, TextsReplaceLinksAtTheirNamesAndNeverFollowThem)
{
    test::WriteFile(work / "notes.txt", "my notes");
    test::MakeFolders(work / "out");
    // Before the run, out/x.txt is a link to notes.txt, out/y.txt a link to a file that does not
    // exist, and out/z.txt a named pipe.
    std::filesystem::create_symlink("../notes.txt", work / "out/x.txt");
    std::filesystem::create_symlink("../elsewhere.txt", work / "out/y.txt");
    ASSERT_EQ(::mkfifo((work / "out/z.txt").c_str(), 0644), 0);
    for (const char* name : {"x", "y", "z"})
        queue.Append(Pdf(std::string(name) + ".pdf", {name}));
    converter.Start();
    ASSERT_EQ(host.done.size(), 3u);
    EXPECT_TRUE(host.done[0].ok) << host.done[0].reason;
    EXPECT_TRUE(host.done[1].ok) << host.done[1].reason;
    // The link's target keeps its text and the other target is never created, so the texts
    // replaced the links themselves instead of writing through them.
    EXPECT_EQ(ReadFile(work / "notes.txt"), "my notes");
    EXPECT_FALSE(std::filesystem::exists(work / "elsewhere.txt"));
    EXPECT_EQ(ReadFile(work / "out/x.txt"), "x\n\n\f");
    EXPECT_FALSE(std::filesystem::is_symlink(work / "out/y.txt"));
    // A named pipe at the text's name is not replaced. That file alone fails with its own reason
    // and one message box.
    EXPECT_EQ(host.done[2].reason, "the text file " + work / "out/z.txt is not a regular file (a named pipe)");
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].text,
              "Cannot Convert File:\nz.pdf\nthe text file " + work / "out/z.txt is not a regular file (a named pipe)");
}

TEST_F(ConverterTest, ATextCutShortByAFailingWriteFailsAndLeavesNothing)
{
    // A file size limit stands in for a full disk: the run's own write into the text file
    // fails half way, while the converter, writing into a pipe, goes on content.
    std::vector<std::string> pages;
    // 400 pages of about 60 characters each, well past the 8192-byte limit set below.
    for (int i = 0; i < 400; ++i)
        pages.push_back("A line that makes the text longer than the limit, page " + std::to_string(i));
    queue.Append(Pdf("big.pdf", pages));
    test::MakeFolders(work / "out");
    test::WriteFile(work / "out/big.txt", "an old text");
    struct rlimit old;
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    // Past the file size limit a write would raise SIGXFSZ, which ends a process by default.
    // Ignored, the write fails with EFBIG instead, which reads as "file too large".
    const auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old;
    small.rlim_cur = 8192;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    converter.Start();
    ::setrlimit(RLIMIT_FSIZE, &old);
    // The limit and the signal handling are restored before any assertion, so a failed one cannot
    // leave them changed for later tests.
    std::signal(SIGXFSZ, oldSignal);
    ASSERT_EQ(host.done.size(), 1u);
    EXPECT_FALSE(host.done[0].ok);
    EXPECT_EQ(host.done[0].reason, "cannot write the text file " + work / "out/big.txt: file too large");
    // The old text survives and out holds a single entry, so the cut-short text neither replaced
    // big.txt nor stayed beside it.
    EXPECT_EQ(ReadFile(work / "out/big.txt"), "an old text");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(work / "out"), std::filesystem::directory_iterator()), 1);
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].text, "Cannot Convert File:\nbig.pdf\n" + host.done[0].reason);
}

// Swaps the real converter for the test child program from PW_CHILD, whose behaviour PW_FAKE
// selects. The destructor clears PW_FAKE, so a later test does not inherit the mode.
class FakeConverterTest : public ConverterTest
{
protected:
    FakeConverterTest()
    {
        std::filesystem::remove(program / "data/pdftotext");
        std::filesystem::copy_file(PW_CHILD, program / "data/pdftotext");
    }
    ~FakeConverterTest() override { ::unsetenv("PW_FAKE"); }
};

TEST_F(FakeConverterTest, AConverterThatCouldNotWriteItsWholeTextFails)
{
    ::setenv("PW_FAKE", "partial", 1);
    // In "partial" mode the fake writes part of a text and exits with status 1. Its error line
    // becomes the reason, and the run deletes the half text.
    queue.Append(Pdf("a.pdf", {"A"}));
    converter.Start();
    ASSERT_EQ(host.done.size(), 1u);
    EXPECT_FALSE(host.done[0].ok);
    EXPECT_EQ(host.done[0].reason,
              "pdftotext could not open the PDF file (exit status 1): Syntax Error: Couldn't read page 2");
    // The half text does not stay behind looking converted.
    EXPECT_FALSE(std::filesystem::exists(work / "out/a.txt"));
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].title, "Cannot Create");
}

} // namespace
} // namespace pw
