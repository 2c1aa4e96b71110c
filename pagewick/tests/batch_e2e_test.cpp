// The staged program itself, started like a user starts it: the batch mode over a folder tree,
// with the real pdftotext, and its answers to wrong arguments.
#include "helpers/testpdf.h"
#include "helpers/testsupport.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace pw {
namespace {

using test::ReadFile;

// Each test gets a fresh program folder holding a copy of the staged binary plus data/pdftotext,
// and a separate work folder that runs start in, so inputs and outputs are given relative to it.
class BatchTest : public ::testing::Test
{
protected:
    BatchTest()
    {
        std::filesystem::copy_file(PW_STAGE_DIR "/pagewick", program / "pagewick");
        test::MakeProgramFolder(program.Path());
    }

    // The run speaks English unless a locale is given: the test's own locale does not count.
    test::ProgramRun Batch(std::vector<std::string> args, const std::string& locale = "C.UTF-8")
    {
        // Every run goes through the batch mode, without a display; LANGUAGE is emptied so only
        // LC_ALL chooses the language.
        args.insert(args.begin(), "--batch");
        return test::RunProgram(program / "pagewick", args, work.Path(),
                                {"QT_QPA_PLATFORM=offscreen", "LANGUAGE=", "LC_ALL=" + locale});
    }

    void Pdf(const std::string& name, const std::vector<std::string>& pages)
    {
        // The parent folders are made first, so names like "in/sub/deeper/c.PDF" can be written
        // directly.
        test::MakeFolders(std::filesystem::path(work / name).parent_path());
        ASSERT_TRUE(test::WritePdf(work / name, pages));
    }

    test::TempFolder program;
    test::TempFolder work;
};

TEST_F(BatchTest, ConvertsAFolderTree)
{
    // Five files: an upper-case .PDF that must be found, a .txt that must be skipped, and a PDF
    // given by name beside the folder.
    Pdf("in/a.pdf", {"Alpha one", "Alpha two"});
    Pdf("in/sub/b.pdf", {"Beta"});
    Pdf("in/sub/deeper/c.PDF", {"Gamma"});
    test::WriteFile(work / "in/notes.txt", "not a pdf");
    Pdf("single.pdf", {"Single"});

    const test::ProgramRun run = Batch({"--output", "out", "in", "single.pdf"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // Relative paths stay as given; a folder's own files come before its subfolders'.
    EXPECT_EQ(run.out,
              "ok in/a.pdf -> out/a.txt\n"
              "ok in/sub/b.pdf -> out/b.txt\n"
              "ok in/sub/deeper/c.PDF -> out/c.txt\n"
              "ok single.pdf -> out/single.txt\n");
    // Each page of the text ends in two line breaks and a form feed, so two pages give two such
    // endings.
    EXPECT_EQ(ReadFile(work / "out/a.txt"), "Alpha one\n\n\fAlpha two\n\n\f");
    EXPECT_EQ(ReadFile(work / "out/c.txt"), "Gamma\n\n\f");
    EXPECT_FALSE(std::filesystem::exists(work / "out/notes.txt"));
    // The batch mode writes no settings.
    EXPECT_FALSE(std::filesystem::exists(program / "setup.ini"));
}

TEST_F(BatchTest, PagesBreaksAndPasswords)
{
    Pdf("three.pdf", {"One", "Two", "Three"});
    Pdf("plain.pdf", {"Locked text"});
    // The user password is "u" and the owner password has a blank in it, so the password must
    // reach the converter as one argument.
    ASSERT_EQ(std::system(("qpdf --encrypt 'u' 'own er' 256 -- '" + work / "plain.pdf" + "' '" +
                           work / "locked.pdf" + "'").c_str()),
              0);

    test::ProgramRun run = Batch({"--output", work / "out", "--first", "2", "--last", "3",
                                  "--no-page-breaks", work / "three.pdf"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // Pages 2 to 3 of three, without page breaks: the form feeds are gone but the blank lines
    // stay.
    EXPECT_EQ(ReadFile(work / "out/three.txt"), "Two\n\nThree\n\n");

    // The owner password opens it, and so does the user password.
    for (const char* password : {"own er", "u"}) {
        // Removed first, so a text left by the previous password cannot pass for this one.
        std::filesystem::remove(work / "out/locked.txt");
        run = Batch({"--output", work / "out", "--password", password, work / "locked.pdf"});
        EXPECT_EQ(run.exitCode, 0) << password << run.out << run.err;
        EXPECT_EQ(ReadFile(work / "out/locked.txt"), "Locked text\n\n\f");
    }

    // A wrong password fails only that file, with the converter's own complaint; the next file
    // still converts and the exit status becomes 1.
    run = Batch({"--output", work / "out", "--password", "wrong", work / "locked.pdf", work / "three.pdf"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, "failed " + work / "locked.pdf" +
                           ": pdftotext could not open the PDF file (exit status 1): Command Line Error: "
                           "Incorrect password\n"
                           "ok " + work / "three.pdf" + " -> " + work / "out/three.txt\n");
    EXPECT_NE(run.err.find("Incorrect password"), std::string::npos) << run.err;
}

TEST_F(BatchTest, FailuresAndWrongArguments)
{
    Pdf("a.pdf", {"A"});
    test::ProgramRun run = Batch({"--output", "out", "missing.pdf", "a.pdf"});
    EXPECT_EQ(run.exitCode, 1);
    // Results follow argument order, and a missing input does not stop the run.
    EXPECT_EQ(run.out, "failed missing.pdf: no such file or folder\nok a.pdf -> out/a.txt\n");
    EXPECT_EQ(run.err, ""); // no progress line when stderr is not a terminal

    test::MakeFolders(work / "empty");
    // A folder without PDFs leaves nothing to convert: exit status 1 with a hint on stderr.
    run = Batch({"--output", "out", "empty"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("Please add a file"), std::string::npos);

    // Each set must be refused with exit status 2 and usage on stderr: no output folder, no
    // inputs, a non-numeric page, an unknown option, and a first page too big for 32 bits.
    for (const std::vector<std::string>& wrong :
         {std::vector<std::string>{"a.pdf"}, {"--output", "out"}, {"--output", "out", "--last", "x", "a.pdf"},
          {"--bogus", "--output", "out", "a.pdf"}, {"--output", "out", "--first", "4294967298", "a.pdf"}}) {
        run = Batch(wrong);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_NE(run.err.find("usage: pagewick --batch"), std::string::npos);
        EXPECT_EQ(run.out, "");
    }

    run = Batch({"--help"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out.rfind("usage: pagewick --batch", 0), 0u);

    // Without the converter every file fails, naming the path that was looked for.
    std::filesystem::remove(program / "data/pdftotext");
    run = Batch({"--output", "out", "a.pdf"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, "failed a.pdf: File or command not found: " + program / "data/pdftotext" +
                           " (no such file or folder)\n");
}

TEST_F(BatchTest, NoInputIsWrittenOverAndNoTwoInputsShareATextFile)
{
    // A PDF under a .txt name in the output folder: its text file would be the input itself, so it
    // is refused and left unchanged.
    Pdf("self/paper.txt", {"Paper"});
    const std::string paper = ReadFile(work / "self/paper.txt");
    test::ProgramRun run = Batch({"--output", "self", "self/paper.txt"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, "failed self/paper.txt: the text file self/paper.txt would overwrite an input of this run\n");
    EXPECT_EQ(ReadFile(work / "self/paper.txt"), paper);

    Pdf("col/a/x.pdf", {"From a"});
    Pdf("col/b/x.pdf", {"From b"});
    Pdf("col/b/y.pdf", {"Why"});
    // Two inputs named x.pdf map to out/x.txt; the one queued first wins, while a text left from
    // before the run is simply replaced.
    test::WriteFile(work / "out/x.txt", "an old text"); // replaced, as a second run replaces its texts
    run = Batch({"--output", "out", "col"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, "ok col/a/x.pdf -> out/x.txt\n"
                       "failed col/b/x.pdf: the text file out/x.txt belongs to col/a/x.pdf, queued earlier in this run\n"
                       "ok col/b/y.pdf -> out/y.txt\n");
    EXPECT_EQ(ReadFile(work / "out/x.txt"), "From a\n\n\f");
}

TEST_F(BatchTest, SpecialFilesFailWithTheirReasonAndHangNothing)
{
    Pdf("in/b.pdf", {"B"});
    test::MakeFolders(work / "in");
    // A named pipe with a .pdf name, which a reader would block on, and a character device given
    // by name; both must fail at once with their kind.
    ASSERT_EQ(::mkfifo((work / "in/a.pdf").c_str(), 0644), 0);
    const test::ProgramRun run = Batch({"--output", "out", "in", "/dev/null"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, "failed in/a.pdf: not a regular file (a named pipe)\n"
                       "ok in/b.pdf -> out/b.txt\n"
                       "failed /dev/null: not a regular file (a character device)\n");
}

TEST_F(BatchTest, EveryFolderIsSearchedAndWhatCannotBeIsReported)
{
    // 205 subfolders with one PDF each; four-digit names sort the same as numbers, so s1204/d204
    // is listed last.
    for (int i = 0; i < 205; ++i)
        Pdf("many/s" + std::to_string(1000 + i) + "/d" + std::to_string(i) + ".pdf", {"Page"});
    // locked can be passed but not listed, and inner cannot be entered at all, so the folder fails
    // as a whole and the file named directly fails on its own.
    test::MakeFolders(work / "locked/inner");
    Pdf("locked/inner/hidden.pdf", {"Hidden"});
    Pdf("open.pdf", {"Open"});
    ::chmod((work / "locked/inner").c_str(), 0);
    ::chmod((work / "locked").c_str(), 0111); // can be passed, not listed

    // Root reads every folder: the run goes as another user then.
    std::vector<std::string> args = {program / "pagewick", "--batch", "--output", "out", "many", "locked",
                                     "locked/inner/hidden.pdf", "open.pdf"};
    // As root, the run is wrapped in unshare as user 1000, and the folders are opened so that user
    // can reach them; the test is skipped when unshare cannot do this here.
    if (::geteuid() == 0) {
        ::chmod(program.Path().c_str(), 0755);
        ::chmod(work.Path().c_str(), 0777);
        args.insert(args.begin(), {"unshare", "--map-user=1000", "--map-group=1000"});
        if (test::RunProgram("/usr/bin/unshare", {"--map-user=1000", "--map-group=1000", "true"}).exitCode != 0)
            GTEST_SKIP() << "needs a user namespace to run unprivileged";
    }
    // "unshare" alone is not a path, so it is looked up in /usr/bin; the binary itself is already
    // absolute.
    const test::ProgramRun run = test::RunProgram(args[0][0] == '/' ? args[0] : "/usr/bin/" + args[0],
                                                  {args.begin() + 1, args.end()}, work.Path(),
                                                  {"QT_QPA_PLATFORM=offscreen"});
    ::chmod((work / "locked").c_str(), 0755);
    ::chmod((work / "locked/inner").c_str(), 0755);
    EXPECT_EQ(run.exitCode, 1) << run.err;
    std::size_t ok = 0;
    // Counts every "ok many/" line; searching from at + 1 moves past each match.
    for (std::size_t at = run.out.find("ok many/"); at != std::string::npos; at = run.out.find("ok many/", at + 1))
        ++ok;
    EXPECT_EQ(ok, 205u);
    // Everything after the last many/ line, showing that all of many/ came before the failures and
    // the last file.
    const std::string tail = run.out.substr(run.out.rfind("ok many/"));
    EXPECT_EQ(tail, "ok many/s1204/d204.pdf -> out/d204.txt\n"
                    "failed locked: cannot search the folder: permission denied\n"
                    "failed locked/inner/hidden.pdf: permission denied\n"
                    "ok open.pdf -> out/open.txt\n")
        << run.out.substr(0, 300);
}

TEST_F(BatchTest, FolderLinksAreSearchedAndALoopGetsItsOwnLine)
{
    Pdf("ext/y.pdf", {"Why"});
    Pdf("loop/a.pdf", {"A"});
    // One link leads to another folder and is searched; the other leads back to loop itself and
    // must be reported instead of searched forever.
    std::filesystem::create_directory_symlink("../ext", work / "loop/linked-folder");
    std::filesystem::create_directory_symlink("../loop", work / "loop/back");
    const test::ProgramRun run = Batch({"--output", "out", "loop"});
    EXPECT_EQ(run.exitCode, 1) << run.err;
    // Files of a folder come before its subfolders, and subfolders go by name, so "back" is
    // reported before "linked-folder".
    EXPECT_EQ(run.out, "ok loop/a.pdf -> out/a.txt\n"
                       "failed loop/back: leads to loop, which is searched already\n"
                       "ok loop/linked-folder/y.pdf -> out/y.txt\n");
    EXPECT_EQ(ReadFile(work / "out/y.txt"), "Why\n\n\f");
}

TEST_F(BatchTest, NamesWithLineBreaksStayOnOneLine)
{
    Pdf("two\nlines.pdf", {"Two"});
    const test::ProgramRun run = Batch({"--output", "out", "two\nlines.pdf"});
    EXPECT_EQ(run.exitCode, 0);
    // A line break in a name is printed as backslash n, so each result stays on one line; the text
    // file keeps the real name.
    EXPECT_EQ(run.out, "ok two\\nlines.pdf -> out/two\\nlines.txt\n");
    EXPECT_EQ(ReadFile(work / "out/two\nlines.txt"), "Two\n\n\f");
}

TEST_F(BatchTest, ProgramFolderWithBlanksStartsTheConverterItself)
{
    // "/x/my pw/data/pdftotext" with an executable "/x/my": that one must never run.
    test::TempFolder root;
    const std::string folder = root / "my pw";
    test::MakeFolders(folder);
    std::filesystem::copy_file(program / "pagewick", folder + "/pagewick");
    test::MakeProgramFolder(folder);
    // If the converter path were split at the blank, "my" would run and leave "my-ran" behind.
    test::WriteFile(root / "my", "#!/bin/sh\ntouch '" + root / "my-ran" + "'\n");
    std::filesystem::permissions(root / "my", std::filesystem::perms::owner_all);
    Pdf("a.pdf", {"A"});
    const test::ProgramRun run = test::RunProgram(folder + "/pagewick", {"--batch", "--output", "out", "a.pdf"},
                                                  work.Path(), {"QT_QPA_PLATFORM=offscreen"});
    EXPECT_EQ(run.out, "ok a.pdf -> out/a.txt\n") << run.err;
    EXPECT_FALSE(std::filesystem::exists(root / "my-ran"));
}

TEST_F(BatchTest, SeveralJobsPrintTheSameLinesInQueueOrder)
{
    std::vector<std::string> paths;
    for (int i = 0; i < 12; ++i) {
        const std::string name = "d" + std::to_string(10 + i) + ".pdf";
        // Files 1, 5 and 9 (d11, d15, d19) are cut PDFs, and gone.pdf does not exist.
        if (i % 4 == 1)
            test::WriteFile(work / name, "%PDF-1.4 cut"); // fails
        else
            Pdf(name, {"Doc " + std::to_string(i)});
        paths.push_back(name);
    }
    paths.push_back("gone.pdf");
    std::vector<std::string> args = {"--output", "out", "--jobs", "1"};
    args.insert(args.end(), paths.begin(), paths.end());
    const test::ProgramRun one = Batch(args);
    // Index 3 is the value after --jobs; one job and four jobs must print identical lines.
    args[3] = "4";
    std::filesystem::remove_all(work / "out");
    const test::ProgramRun four = Batch(args);
    EXPECT_EQ(one.exitCode, 1);
    EXPECT_EQ(four.exitCode, 1);
    EXPECT_EQ(four.out, one.out);
    EXPECT_EQ(one.out.rfind("ok d10.pdf -> out/d10.txt\nfailed d11.pdf: pdftotext could not open the PDF file", 0), 0u)
        << one.out;
    // d21 is the twelfth file, made with "Doc 11".
    EXPECT_EQ(ReadFile(work / "out/d21.txt"), "Doc 11\n\n\f");
    EXPECT_FALSE(std::filesystem::exists(work / "out/d11.txt"));
}

// Runs the batch mode with `args` on a small file system of its own mounted at "disk" (in a
// namespace where it may be mounted), then lists "disk" and runs the shell commands `then`.
// Empty when no such file system can be had here.
test::ProgramRun OnASmallDisk(const std::string& program, const std::string& work, const std::string& size,
                              const std::string& args, const std::string& then = std::string())
{
    test::MakeFolders(work + "/disk");
    // unshare -r -m runs the script as root of its own user and mount namespace, so tmpfs can be
    // mounted at "disk" there; "exit N" and the listing of "disk" follow, then the extra commands.
    const std::string script = "mount -t tmpfs -o size=" + size + " none disk && '" + program +
                               "' --batch " + args + "; echo \"exit $?\"; ls -A disk" + then;
    test::ProgramRun run = test::RunProgram("/usr/bin/unshare", {"-r", "-m", "sh", "-c", script}, work,
                                            {"QT_QPA_PLATFORM=offscreen"});
    // Without an "exit" line the mount or unshare failed, so an empty output tells the caller to
    // skip.
    if (run.out.find("exit ") == std::string::npos)
        run.out.clear();
    return run;
}

std::vector<std::string> Lines(int count, const std::string& what)
{
    std::vector<std::string> pages;
    for (int i = 0; i < count; ++i)
        pages.push_back("A line of " + what + " on page " + std::to_string(i) + " that fills the little disk up");
    return pages;
}

// The text the converter gives for these pages with page breaks on.
std::string TextOf(const std::vector<std::string>& pages)
{
    std::string text;
    for (const std::string& page : pages)
        text += page + "\n\n\f";
    return text;
}

TEST_F(BatchTest, AFullDiskFailsTheTextsItCut)
{
    // Far bigger than the 128k disk, while small.pdf fits once the cut text is gone.
    Pdf("big.pdf", Lines(2500, "text"));
    Pdf("small.pdf", {"Small"});
    const test::ProgramRun run =
        OnASmallDisk(program / "pagewick", work.Path(), "128k", "--jobs 1 --output disk big.pdf small.pdf");
    if (run.out.empty())
        GTEST_SKIP() << "cannot mount a small file system here: " << run.err;
    // The cut text never takes its name, which leaves room for the next file.
    EXPECT_EQ(run.out, "failed big.pdf: cannot write the text file disk/big.txt: no space left on the device\n"
                       "ok small.pdf -> disk/small.txt\n"
                       "exit 1\n"
                       "small.txt\n");
}

TEST_F(BatchTest, TextsWrittenAtOnceOnAFullDiskAreNeverCutAndOk)
{
    // Each text fits alone, the two together do not. Whichever meets the full disk fails;
    // room it frees afterwards must not make a cut text look whole.
    const std::vector<std::string> one = Lines(2500, "one");
    const std::vector<std::string> two = Lines(2500, "two");
    Pdf("one.pdf", one);
    Pdf("two.pdf", two);
    ASSERT_GT(TextOf(one).size(), 128u * 1024);
    for (int attempt = 0; attempt < 3; ++attempt) {
        // After the listing, each text on the disk follows a line "=== NAME".
        const test::ProgramRun run =
            OnASmallDisk(program / "pagewick", work.Path(), "224k", "--jobs 2 --output disk one.pdf two.pdf",
                         "; for f in disk/*.txt; do [ -f \"$f\" ] && echo \"=== $f\" && cat \"$f\"; done");
        if (run.out.empty())
            GTEST_SKIP() << "cannot mount a small file system here: " << run.err;
        // The result lines and the listing, before any file contents.
        const std::string report = run.out.substr(0, run.out.find("==="));
        std::size_t failed = 0;
        std::string listed;
        for (const auto& [name, pages] : {std::pair{std::string("one"), one}, std::pair{std::string("two"), two}}) {
            const std::string ok = "ok " + name + ".pdf -> disk/" + name + ".txt\n";
            if (report.find(ok) != std::string::npos) {
                listed += name + ".txt\n";
                // Reported ok, so it must be whole.
                const std::string head = "=== disk/" + name + ".txt\n";
                const auto at = run.out.find(head);
                ASSERT_NE(at, std::string::npos) << report;
                // One byte more than the text is read, so a longer file is caught; the only byte
                // allowed after it is the "=" of the next heading.
                const std::string text = run.out.substr(at + head.size(), TextOf(pages).size() + 1);
                EXPECT_TRUE(text == TextOf(pages) || text == TextOf(pages) + "=")
                    << name << ".txt has " << text.size() << " bytes";
                continue;
            }
            EXPECT_NE(report.find("failed " + name + ".pdf: cannot write the text file disk/" + name +
                                  ".txt: no space left on the device\n"),
                      std::string::npos)
                << report;
            ++failed;
        }
        EXPECT_GE(failed, 1u) << report;
        // Only the texts reported ok are on the disk, and nothing half written beside them.
        EXPECT_EQ(report.substr(report.find("exit 1\n") + 7), listed) << report;
    }
}

TEST_F(BatchTest, TextsAreNeverWrittenThroughWhatIsPlantedAtTheirNames)
{
    for (const char* name : {"x.pdf", "y.pdf", "z.pdf", "w.pdf"})
        Pdf(name, {name});
    test::WriteFile(work / "notes.txt", "my notes");
    // Planted at the output names: a link to an existing file, a link to nothing, a named pipe and
    // a folder.
    test::MakeFolders(work / "out/w.txt");
    std::filesystem::create_symlink("../notes.txt", work / "out/x.txt");
    std::filesystem::create_symlink("../elsewhere.txt", work / "out/y.txt");
    ASSERT_EQ(::mkfifo((work / "out/z.txt").c_str(), 0644), 0);
    const test::ProgramRun run = Batch({"--output", "out", "x.pdf", "y.pdf", "z.pdf", "w.pdf"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, "ok x.pdf -> out/x.txt\n"
                       "ok y.pdf -> out/y.txt\n"
                       "failed z.pdf: the text file out/z.txt is not a regular file (a named pipe)\n"
                       "failed w.pdf: the text file out/w.txt is a folder\n");
    // The links are replaced by the texts; what they led to is untouched.
    EXPECT_EQ(ReadFile(work / "notes.txt"), "my notes");
    EXPECT_FALSE(std::filesystem::exists(work / "elsewhere.txt"));
    for (const char* name : {"x", "y"}) {
        // symlink_status shows that the names are now regular files, not links.
        EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(work / "out/" + name + ".txt")));
        EXPECT_EQ(ReadFile(work / "out/" + name + ".txt"), std::string(name) + ".pdf\n\n\f");
    }
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(work / "out"))
        ++entries;
    // x, y, z and w: nothing else is left in the folder.
    EXPECT_EQ(entries, 4u); // no temporary file left
}

TEST_F(BatchTest, AnInterruptedRunLeavesNoUnfinishedText)
{
    std::filesystem::remove(program / "data/pdftotext");
    std::filesystem::copy_file(PW_CHILD, program / "data/pdftotext"); // a converter that hangs
    for (const char* name : {"a.pdf", "b.pdf", "c.pdf"})
        Pdf(name, {name});
    // Two jobs start a.pdf and b.pdf; after SIGTERM both must fail with their partial texts
    // removed, and c.pdf is only counted on stderr.
    const std::string script = "PW_FAKE=hang QT_QPA_PLATFORM=offscreen '" + program / "pagewick" +
                               "' --batch --jobs 2 --output o a.pdf b.pdf c.pdf & p=$!; sleep 0.5; "
                               "kill -TERM $p; wait $p; echo \"exit $?\"";
    const test::ProgramRun run = test::RunProgram("/bin/sh", {"-c", script}, work.Path());
    EXPECT_EQ(run.out, "failed a.pdf: interrupted, its unfinished text removed\n"
                       "failed b.pdf: interrupted, its unfinished text removed\n"
                       "exit 1\n");
    EXPECT_NE(run.err.find("interrupted; 1 more files were not converted"), std::string::npos) << run.err;
    EXPECT_FALSE(std::filesystem::exists(work / "o/a.txt"));
    EXPECT_FALSE(std::filesystem::exists(work / "o/b.txt"));
}

TEST_F(BatchTest, AnInterruptStopsWhatTheConverterStarted)
{
    // The converter is a program that starts a child of its own and waits for it.
    std::filesystem::remove(program / "data/pdftotext");
    std::filesystem::copy_file(PW_CHILD, program / "data/pdftotext");
    Pdf("a.pdf", {"A"});
    // The fake converter writes its child's pid to child.pid; once it is there the run gets
    // SIGINT, and the child's state letter, field 3 of /proc/PID/stat, is read afterwards.
    const std::string script = "PW_FAKE=family PW_FAKE_PID=child.pid QT_QPA_PLATFORM=offscreen '" +
                               program / "pagewick" +
                               "' --batch --output o a.pdf & p=$!; "
                               "while [ ! -s child.pid ]; do sleep 0.05; done; sleep 0.1; "
                               "kill -INT $p; wait $p; echo \"exit $?\"; sleep 0.2; c=$(cat child.pid); "
                               "s=$(awk '{print $3}' /proc/$c/stat 2>/dev/null); echo \"child ${s:-gone}\"";
    const test::ProgramRun run = test::RunProgram("/bin/sh", {"-c", script}, work.Path());
    // Gone, or ended and waiting only to be collected by whoever adopted it.
    EXPECT_TRUE(run.out == "failed a.pdf: interrupted\nexit 1\nchild gone\n" ||
                run.out == "failed a.pdf: interrupted\nexit 1\nchild Z\n")
        << run.out << run.err;
    const std::string pid = ReadFile(work / "child.pid");
    if (!pid.empty())
        ::kill(std::stoi(pid), SIGKILL); // whatever the outcome, leave nothing running
}

TEST_F(BatchTest, ManyJobsWithFewDescriptorsWaitForAFreeSlot)
{
    std::vector<std::string> names;
    for (int i = 0; i < 120; ++i) {
        names.push_back("f" + std::to_string(100 + i) + ".pdf");
        Pdf(names.back(), {"Doc " + std::to_string(i)});
    }
    std::string list;
    for (const std::string& name : names)
        list += " " + name;
    // With only 64 descriptors, 100 jobs cannot all run at once: every file must still convert, in
    // order, with a notice on stderr.
    const std::string script = "ulimit -n 64 && QT_QPA_PLATFORM=offscreen '" + program / "pagewick" +
                               "' --batch --jobs 100 --output o" + list;
    const test::ProgramRun run = test::RunProgram("/bin/sh", {"-c", script}, work.Path());
    EXPECT_EQ(run.exitCode, 0) << run.out.substr(0, 400);
    std::string expected;
    for (const std::string& name : names)
        expected += "ok " + name + " -> o/" + name.substr(0, name.size() - 4) + ".txt\n";
    EXPECT_EQ(run.out, expected);
    EXPECT_NE(run.err.find("conversions ran at once, not 100: no more files may be open"), std::string::npos)
        << run.err;
}

TEST_F(BatchTest, ATerminalShowsProgressThatIsGoneAtTheEnd)
{
    if (!std::filesystem::exists("/usr/bin/script"))
        GTEST_SKIP() << "needs script(1) for a terminal";
    for (const char* name : {"a.pdf", "b.pdf", "c.pdf"})
        Pdf(name, {name});
    const std::string command = "QT_QPA_PLATFORM=offscreen '" + program / "pagewick" +
                                "' --batch --jobs 1 --output o a.pdf b.pdf c.pdf";
    // script(1) gives the run a terminal, which also turns each line break into a carriage return
    // and line break.
    const test::ProgramRun run =
        test::RunProgram("/usr/bin/script", {"-qec", command, "/dev/null"}, work.Path());
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // The line is drawn over itself and wiped before each result line.
    EXPECT_NE(run.out.find("\rpagewick: 0 of 3 files\x1b[K"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("\r\x1b[Kok a.pdf -> o/a.txt\r\n"), std::string::npos) << run.out;
    // The output ends with the last result, so no progress line is left behind.
    const std::string end = "ok c.pdf -> o/c.txt\r\n";
    ASSERT_GE(run.out.size(), end.size());
    EXPECT_EQ(run.out.substr(run.out.size() - end.size()), end) << run.out;
}

TEST_F(BatchTest, WindowProgramAnswersHelpWithoutADisplay)
{
    // Without --batch the window program must still answer --help when no display platform is set.
    const test::ProgramRun run =
        test::RunProgram(program / "pagewick", {"--help"}, work.Path(), {"LANGUAGE=", "LC_ALL=C.UTF-8"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out.rfind("usage: pagewick [PATH...]", 0), 0u);
}

// A German or French locale gets the usage and the complaints in its language, while the
// result lines that scripts read stay word for word as in English.
TEST_F(BatchTest, TheLocaleSpeaksButResultLinesStayAsTheyAre)
{
    Pdf("a.pdf", {"Alpha"});
    struct Case { const char* locale; const char* windowUsage; const char* batchUsage; const char* wrong; };
    // The French usage has a no-break space before its colon.
    const Case cases[] = {
        {"de_DE.UTF-8", "Aufruf: pagewick [PFAD...]", "Aufruf: pagewick --batch --output ORDNER",
         "pagewick: unbekannte Option --bogus\n"},
        {"fr_FR.UTF-8", "Utilisation\u00a0: pagewick [CHEMIN...]",
         "Utilisation\u00a0: pagewick --batch --output DOSSIER", "pagewick: option inconnue --bogus\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale);
        const test::ProgramRun help = test::RunProgram(program / "pagewick", {"--help"}, work.Path(),
                                                       {"LANGUAGE=", std::string("LC_ALL=") + c.locale});
        EXPECT_EQ(help.out.rfind(c.windowUsage, 0), 0u) << help.out;
        EXPECT_NE(help.out.find(c.batchUsage), std::string::npos) << help.out;

        test::ProgramRun run = Batch({"--help"}, c.locale);
        EXPECT_EQ(run.out.rfind(c.batchUsage, 0), 0u) << run.out;
        run = Batch({"--bogus", "--output", "out", "a.pdf"}, c.locale);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.err.rfind(c.wrong, 0), 0u) << run.err;

        run = Batch({"--output", "out", "missing.pdf", "a.pdf"}, c.locale);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.out, "failed missing.pdf: no such file or folder\nok a.pdf -> out/a.txt\n");
        // Removed so the next locale converts a.pdf afresh.
        std::filesystem::remove_all(work / "out");
    }
}

} // namespace
} // namespace pw
