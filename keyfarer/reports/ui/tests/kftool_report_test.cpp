// kftool report, run as the real program on a data folder of its own; the PDFs it writes are
// read back with pdftotext.
#include "testsupport/runtool.h"
#include "kf_testpaths.h"
#include "testsupport/tempdir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include <sys/stat.h>

namespace kf {
namespace {

namespace fs = std::filesystem;

using test::ToolRun;

ToolRun Kftool(const std::vector<std::string>& args)
{
    return test::RunTool(KF_KFTOOL, args);
}

bool Contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

std::string ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Counts page objects with a regex over the raw bytes: "/Type /Page" must be followed by a
// character other than s, so "/Pages" tree nodes are not counted. Only dictionaries written as
// plain text in the file are seen.
int PdfPages(const fs::path& pdf)
{
    const std::string bytes = ReadFile(pdf);
    const std::regex page("/Type\\s*/Page[^s]");
    return int(std::distance(std::sregex_iterator(bytes.begin(), bytes.end(), page),
                             std::sregex_iterator()));
}

// The text of a PDF in reading order (pdftotext -layout).
std::string PdfText(const fs::path& pdf)
{
    // An empty string on failure makes every Contains check fail, and each one prints the empty
    // text.
    const ToolRun r = test::RunTool("pdftotext", {"-layout", pdf.string(), "-"});
    return r.code == 0 ? r.out : std::string();
}

class KftoolReportTest : public ::testing::Test
{
protected:
    test::TempDir dir;
    // Members initialise in declaration order, so dir must stay above data for its path to exist
    // when data is built.
    fs::path data = dir.path() / "Data";

    void SetUp() override
    {
        // English unless a test asks for another language: the locale of the machine the
        // tests run on chooses nothing.
        ::setenv("LANGUAGE", "en", 1);
        fs::create_directories(data / "Account");
        fs::create_directories(dir.path() / "SysDat");
        const fs::path source = KF_SOURCE_DIR;
        fs::copy_file(source / "data/Data/Account/DefConfig.ini", data / "Account/DefConfig.ini");
        // The figures below are in characters per minute against a full mark of 180, whatever
        // the shipped defaults choose for new users.
        const std::string defaults = (data / "Account/DefConfig.ini").string();
        ASSERT_EQ(Kftool({"ini", "write", defaults, "General", "SpeedUnit_WPM", "0"}).code, 0);
        ASSERT_EQ(Kftool({"ini", "write", defaults, "Estimate", "Single_Fullmark", "180"}).code, 0);
        // The templates and the English, German and French string files are copied into the
        // temporary tree, so that the tool works on this tree only.
        fs::copy(source / "data/Data/Template", data / "Template");
        for (const char* file : {"StringRes.txt", "StringRes_de.txt", "StringRes_fr.txt"})
            fs::copy_file(source / "data/SysDat" / file, dir.path() / "SysDat" / file);
        // anna gets a full name and ben gets none. The class report below is checked for anna's
        // full name, and for ben's account name after anna's.
        ASSERT_EQ(Kftool({"user", "create", "anna", "--full-name", "Anna Berg", "--data", data.string()}).code, 0);
        ASSERT_EQ(Kftool({"user", "create", "ben", "--data", data.string()}).code, 0);
    }

    // Adds one result to the user's file through the tool; end is 5 unless a case gives another.
    // An ASSERT in a void helper returns only from the helper, so the calling test keeps running
    // after a failure.
    void AddResult(const std::string& user, int kind, int ms, int hits, int correct,
                   const std::string& lesson = "Fables\\The Fox.txt", int end = 5)
    {
        const ToolRun r = Kftool({"user", "add-result", (data / "Account" / (user + ".dat")).string(),
                                  "--kind", std::to_string(kind), "--mode", "3", "--time",
                                  std::to_string(ms), "--hits", std::to_string(hits), "--correct",
                                  std::to_string(correct), "--lesson", lesson, "--end",
                                  std::to_string(end)});
        ASSERT_EQ(r.code, 0) << r.out;
    }

    // Every report writes the same out.pdf, so each check reads whatever file the latest call
    // left. The options in more are appended after the fixed ones.
    ToolRun Report(const std::string& kind, const std::string& user,
                   const std::vector<std::string>& more = {})
    {
        std::vector<std::string> args = {"report", kind, "--data", data.string(), "--user", user,
                                         "--pdf", Pdf().string()};
        args.insert(args.end(), more.begin(), more.end());
        return Kftool(args);
    }
    fs::path Pdf() const { return dir.path() / "out.pdf"; }
    // SetUp sets LANGUAGE again for each test; unsetting it here also clears a language left by
    // the locale test.
    void TearDown() override { ::unsetenv("LANGUAGE"); }
};

TEST_F(KftoolReportTest, DiplomaOfTheNewestOrAChosenResult)
{
    // The expected figures fit an error factor of 5: 300 hits − 5 × 6 errors = 270 net strokes
    // over two minutes gives 135.0, and 270 of 300 gives 90.0%.
    AddResult("anna", 30, 120000, 300, 294);
    // Records count from 0 in the order they were added, so record 0 is the first result. The kind
    // 99 result, added last, is the newest one.
    AddResult("anna", 99, 60000, 200, 200, "");
    ToolRun r = Report("diploma", "anna", {"--record", "0"});
    ASSERT_EQ(r.code, 0) << r.out;
    EXPECT_EQ(PdfPages(Pdf()), 1);
    std::string text = PdfText(Pdf());
    EXPECT_TRUE(Contains(text, "Anna Berg")) << text;
    EXPECT_TRUE(Contains(text, "The Fox")) << text;
    EXPECT_TRUE(Contains(text, "135.0 CPM")) << text;
    EXPECT_TRUE(Contains(text, "90.0%")) << text;

    // The newest is the free typing: its own template, no test named.
    r = Report("diploma", "anna");
    ASSERT_EQ(r.code, 0) << r.out;
    text = PdfText(Pdf());
    EXPECT_TRUE(Contains(text, "Free Typing")) << text;
    // 200 keystrokes in 60 s without errors: 200.0 per minute.
    EXPECT_TRUE(Contains(text, "200.0 CPM")) << text;
}

TEST_F(KftoolReportTest, ClassReportListsEveryPupilWithTheExportsFigures)
{
    AddResult("anna", 30, 120000, 300, 300);
    AddResult("anna", 10, 60000, 100, 100, "Home row");
    const std::vector<std::string> args = {"report", "class", "--data", data.string(), "--pdf",
                                           Pdf().string()};
    ToolRun r = Kftool(args);
    ASSERT_EQ(r.code, 0) << r.out;
    EXPECT_EQ(PdfPages(Pdf()), 1);
    const std::string text = PdfText(Pdf());
    EXPECT_TRUE(Contains(text, "Class results")) << text;
    EXPECT_TRUE(Contains(text, "2 pupils, speeds in CPM")) << text;
    EXPECT_TRUE(Contains(text, "Anna Berg")) << text;
    // The total time is the two results' 120 s + 60 s.
    EXPECT_TRUE(Contains(text, "0:03:00")) << text;
    EXPECT_TRUE(Contains(text, "150.0")) << text; // best: 300 strokes in two minutes
    EXPECT_TRUE(Contains(text, "Page 1 of 1")) << text;
    // anna must come before ben in the list.
    const size_t anna = text.find("anna"), ben = text.find("ben");
    ASSERT_NE(ben, std::string::npos) << text;
    EXPECT_LT(anna, ben);

    // No user for the class; an empty folder has nothing to report.
    std::vector<std::string> withUser = args;
    withUser.insert(withUser.end(), {"--user", "anna"});
    // The class report takes no user; the tool answers with 64, the same code as an unknown report
    // kind below.
    EXPECT_EQ(Kftool(withUser).code, 64);
    fs::remove(data / "Account/anna.dat");
    fs::remove(data / "Account/ben.dat");
    // With both user files removed, the tool exits 1 for nothing to report rather than 2.
    EXPECT_EQ(Kftool(args).code, 1);
}

// The class report in the locale's language: its template, its words, decimal commas and
// day-first dates.
TEST_F(KftoolReportTest, ClassReportSpeaksTheLocalesLanguage)
{
    AddResult("anna", 30, 120000, 300, 294);
    struct Case { const char* language; std::vector<std::string> words; const char* date; };
    const Case cases[] = {
        {"de", {"Ergebnisse der Klasse", "2 Schüler", "Genauigkeit", "135,0", "90,0 %",
                "Seite 1 von 1"}, "[0-9]{2}\\.[0-9]{2}\\.20[0-9]{2} [0-9]{2}:[0-9]{2}"},
        {"fr", {"Résultats de la classe", "2 élèves", "Précision", "135,0", "90,0 %",
                "Page 1 sur 1"}, "[0-9]{2}/[0-9]{2}/20[0-9]{2} [0-9]{2}:[0-9]{2}"},
    };
    // Each case overwrites LANGUAGE, and TearDown clears it after the loop. The regex pins the
    // date order: day first, with dots in German and slashes in French.
    for (const Case& c : cases) {
        ::setenv("LANGUAGE", c.language, 1);
        const ToolRun r = Kftool({"report", "class", "--data", data.string(), "--pdf", Pdf().string()});
        ASSERT_EQ(r.code, 0) << r.out;
        const std::string text = PdfText(Pdf());
        for (const std::string& word : c.words)
            EXPECT_TRUE(Contains(text, word)) << c.language << ": " << word << "\n" << text;
        // The English title must be absent, so a template that falls back to English fails even if
        // the numbers happen to match.
        EXPECT_FALSE(Contains(text, "Class results")) << text;
        EXPECT_TRUE(std::regex_search(text, std::regex(c.date))) << text;
    }
}

TEST_F(KftoolReportTest, NothingToReportExitsOne)
{
    // ben has no results, and after one result record 1 is past the end. An unknown user also
    // exits 1. None of the three calls may leave a PDF.
    EXPECT_EQ(Report("diploma", "ben").code, 1);
    AddResult("ben", 30, 60000, 100, 100);
    EXPECT_EQ(Report("diploma", "ben", {"--record", "1"}).code, 1);
    EXPECT_EQ(Report("diploma", "nobody").code, 1);
    EXPECT_FALSE(fs::exists(Pdf()));
}

TEST_F(KftoolReportTest, CertificatesOnlyForFinishedResultsThatPass)
{
    struct Case
    {
        int ms, hits, correct, end;
        std::string refusal; // empty: a certificate
    } cases[] = {
        {120000, 300, 294, 5, ""},
        {60000, 100, 100, 1, ""},                             // ran to its time limit
        {4000, 25, 25, 3, "IDS_ERR_DIPLOMA_UNFINISHED"},       // stopped after 4 seconds
        {60000, 100, 100, 3, "IDS_ERR_DIPLOMA_UNFINISHED"},
        {60000, 30, 30, 5, "IDS_ERR_DIPLOMA_BELOWPASS"},       // 30 of 60 characters a minute
        {60000, 100, 50, 1, "IDS_ERR_DIPLOMA_BELOWPASS"},      // half the keystrokes wrong
    };
    // Each case adds one result, so the record number counted here names that case's result. The
    // PDF is removed before each run so that a refusal is never judged by the previous case's
    // file.
    int record = 0;
    for (const Case& c : cases) {
        AddResult("anna", 30, c.ms, c.hits, c.correct, "Fables\\The Fox.txt", c.end);
        fs::remove(Pdf());
        const ToolRun r = Report("diploma", "anna", {"--record", std::to_string(record++)});
        if (c.refusal.empty()) {
            EXPECT_EQ(r.code, 0) << r.out;
            EXPECT_TRUE(fs::exists(Pdf()));
        } else {
            EXPECT_EQ(r.code, 1) << r.out;
            EXPECT_TRUE(Contains(r.out, c.refusal)) << r.out;
            EXPECT_FALSE(fs::exists(Pdf()));
        }
    }
}

TEST_F(KftoolReportTest, DevicesAndFifosAreNeitherReadNorReplaced)
{
    AddResult("anna", 30, 60000, 100, 100);
    const fs::path fifo = dir.path() / "fifo";
    // Opening a FIFO for reading blocks until a writer appears, so a tool that opened it would
    // hang the test instead of exiting 2.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // A FIFO as the template: refused at once, not waited on.
    ToolRun r = Kftool({"report", "diploma", "--data", data.string(), "--user", "anna",
                        "--template", fifo.string(), "--pdf", Pdf().string()});
    EXPECT_EQ(r.code, 2) << r.out;
    // A FIFO as the PDF: refused, and still a FIFO.
    r = Kftool({"report", "diploma", "--data", data.string(), "--user", "anna", "--pdf",
                fifo.string()});
    EXPECT_EQ(r.code, 2) << r.out;
    EXPECT_TRUE(fs::is_fifo(fifo));
}

TEST_F(KftoolReportTest, BadTemplateOrFileExitsTwoWithTheKey)
{
    AddResult("anna", 30, 60000, 100, 100);
    const fs::path bad = dir.path() / "bad.txt";
    // A template of the right form but with another Tag value is refused with the template-load
    // key.
    std::ofstream(bad) << "[General]\nTag=SOMETHING_ELSE\n";
    ToolRun r = Report("diploma", "anna", {"--template", bad.string()});
    EXPECT_EQ(r.code, 2);
    EXPECT_TRUE(Contains(r.out, "IDS_ERR_LOADREPORTTEMPL")) << r.out;

    // With the shipped diploma template missing, the same key and exit code are expected.
    fs::remove(data / "Template/printtempl_result.txt");
    r = Report("diploma", "anna");
    EXPECT_EQ(r.code, 2);
    EXPECT_TRUE(Contains(r.out, "IDS_ERR_LOADREPORTTEMPL")) << r.out;

    // A damaged user file exits 2, not 1, which keeps bad input apart from "nothing to report".
    std::ofstream(data / "Account/ben.dat", std::ios::trunc) << "not a user file";
    r = Report("diploma", "ben");
    EXPECT_EQ(r.code, 2) << r.out;
    EXPECT_FALSE(fs::exists(Pdf()));

    EXPECT_EQ(Kftool({"report", "poster", "--data", data.string(), "--user", "anna", "--pdf", "x.pdf"}).code, 64);
}


TEST_F(KftoolReportTest, HistoryPagesTheResultsNewestFirst)
{
    // Results are added in order, so Text 44 is the newest and has to be printed above Text 0.
    for (int i = 0; i < 45; ++i)
        AddResult("anna", 30, 60000, 100 + i, 100 + i, "Fables\\Text " + std::to_string(i) + ".txt");
    // The kind 36 result is added last with the default lesson. The count of 45 and the missing
    // "The Fox" show it is left out of this listing.
    AddResult("anna", 36, 60000, 100, 90);
    const ToolRun r = Report("history", "anna");
    ASSERT_EQ(r.code, 0) << r.out;
    const int pages = PdfPages(Pdf());
    EXPECT_GE(pages, 2);
    const std::string text = PdfText(Pdf());
    EXPECT_TRUE(Contains(text, "Typing test: 45 results")) << text;
    EXPECT_TRUE(Contains(text, "Page 1 of " + std::to_string(pages))) << text;
    EXPECT_LT(text.find("Text 44"), text.find("Text 0 ")) << "newest first";
    EXPECT_FALSE(Contains(text, "The Fox")) << "the copy test is another type";

    // anna has no type 99 results, so the tool exits 1.
    EXPECT_EQ(Report("history", "anna", {"--type", "99"}).code, 1);
}

TEST_F(KftoolReportTest, RankIsLandscapeAndOrdered)
{
    AddResult("anna", 30, 60000, 200, 200);
    AddResult("ben", 30, 60000, 300, 300);
    const ToolRun r = Report("rank", "anna", {"--type", "30"});
    ASSERT_EQ(r.code, 0) << r.out;
    const std::string bytes = ReadFile(Pdf());
    // 842 points is the long side of A4 (595 × 842 pt), so a MediaBox that starts its width at 842
    // is landscape.
    EXPECT_NE(bytes.find("/MediaBox [0 0 842"), std::string::npos) << "A4 landscape";
    const std::string text = PdfText(Pdf());
    // ben's 300 per minute ranks above anna's 200; type 36 has no results and exits 1.
    EXPECT_LT(text.find("ben"), text.find("anna")) << text;
    EXPECT_TRUE(Contains(text, "300.0 CPM")) << text;
    EXPECT_EQ(Report("rank", "anna", {"--type", "36"}).code, 1);
}

TEST_F(KftoolReportTest, TrendLineDrawsTheCharts)
{
    // Without results there is no chart to draw, so the tool exits 1.
    EXPECT_EQ(Report("trendline", "anna").code, 1);
    // Hits rise by 3 per result, from 150 to 150 + 3 × 29 = 237, and each result has 10 wrong
    // keystrokes.
    for (int i = 0; i < 30; ++i)
        AddResult("anna", 30, 60000, 150 + 3 * i, 140 + 3 * i);
    const ToolRun r = Report("trendline", "anna");
    ASSERT_EQ(r.code, 0) << r.out;
    EXPECT_EQ(PdfPages(Pdf()), 1);
    const std::string text = PdfText(Pdf());
    EXPECT_TRUE(Contains(text, "Progress of Anna Berg")) << text;
    // The chart's tick labels: the full mark of 180 is passed by the fastest result.
    EXPECT_TRUE(Contains(text, "237")) << text;
}

} // namespace
} // namespace kf
