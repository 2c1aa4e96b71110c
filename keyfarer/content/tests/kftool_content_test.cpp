// kftool dumps every kind of file the installation ships, run as the real program on the
// staged tree: courses, slide shows, layouts, finger files, the test library, and an
// input-method keyboard; layouts and finger files dumped and made again give the same bytes.
#include "testsupport/runtool.h"
#include "kf_testpaths.h"
#include "testsupport/tempdir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace kf {
namespace {

namespace fs = std::filesystem;

// The Data folder of the staged installation tree; every test here reads the shipped files from
// below it.
const fs::path kData = fs::path(KF_STAGE_DIR) / "Data";

using test::ToolRun;

// Standard output only; the messages on standard error are dropped.
ToolRun Kftool(const std::vector<std::string>& args)
{
    // The result carries the exit status in code and the printed text in out, and the tests
    // compare only these two.
    return test::RunTool(KF_KFTOOL, args, test::ToolErrors::Dropped);
}

std::string ReadAll(const fs::path& p)
{
    std::ifstream f(p, std::ios::binary);
    // Reads the whole file as raw bytes, so remade files can be compared with the shipped ones
    // byte for byte.
    return std::string(std::istreambuf_iterator<char>(f), {});
}

std::vector<fs::path> Files(const fs::path& dir, const std::string& extension)
{
    std::vector<fs::path> out;
    // Walks nested folders too, so courses in any subfolder of Tutorial are found. The extension
    // to match includes the dot, as in ".btf".
    for (const auto& e : fs::recursive_directory_iterator(dir))
        if (e.is_regular_file() && e.path().extension() == extension)
            out.push_back(e.path());
    return out;
}

bool Contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

TEST(KftoolContent, DumpsEveryShippedCourseAndSlideShow)
{
    const std::vector<fs::path> courses = Files(kData / "Tutorial", ".btf");
    // The minimum keeps a missing or empty data tree from passing with zero loop rounds.
    ASSERT_GE(courses.size(), 3u);
    for (const fs::path& c : courses) {
        const ToolRun text = Kftool({"course", "dump", c.string()});
        EXPECT_EQ(text.code, 0) << c;
        // The text dump must show both the course tag line and the first lesson's section.
        EXPECT_TRUE(Contains(text.out, "Tag=KBTRAIN") && Contains(text.out, "[Lesson_0]")) << c;
        const ToolRun json = Kftool({"course", "dump", c.string(), "--json"});
        EXPECT_EQ(json.code, 0) << c;
        EXPECT_TRUE(Contains(json.out, "\"lessons\"")) << c;
    }
    const std::vector<fs::path> slides = Files(kData / "Tutorial", ".sld");
    ASSERT_GE(slides.size(), 3u);
    for (const fs::path& s : slides) {
        // --data names the data tree, which the slide dump needs to find the pictures it decodes.
        const ToolRun r = Kftool({"slide", "dump", s.string(), "--data", kData.string()});
        EXPECT_EQ(r.code, 0) << s;
        EXPECT_TRUE(Contains(r.out, "TAG=KY_SLIDE")) << s;
        // Every picture of a shipped slide show is found and decoded.
        EXPECT_FALSE(Contains(r.out, "Picture=not loaded")) << s << "\n" << r.out;
    }
    // A layout file given to "course dump" must fail with a nonzero exit status.
    EXPECT_NE(Kftool({"course", "dump", (kData / "KBLayout" / "US.kbl").string()}).code, 0);
}

TEST(KftoolContent, LayoutsAndFingerFilesDumpToSourcesThatMakeTheSameFiles)
{
    const test::TempDir tmp;
    const std::vector<fs::path> layouts = Files(kData / "KBLayout", ".kbl");
    ASSERT_GE(layouts.size(), 6u);
    for (const fs::path& l : layouts) {
        const ToolRun dump = Kftool({"kbl", "dump", l.string()});
        ASSERT_EQ(dump.code, 0) << l;
        const fs::path source = tmp.path() / (l.stem().string() + ".txt");
        // Writes the dump text unchanged, so "make" reads exactly what "dump" printed.
        std::ofstream(source, std::ios::binary) << dump.out;
        // The remade file keeps the shipped file's name but lands in the temporary folder, so the
        // shipped file is not overwritten.
        const fs::path made = tmp.path() / l.filename();
        ASSERT_EQ(Kftool({"kbl", "make", source.string(), made.string()}).code, 0) << l;
        // Round trip: make(dump(file)) must give the original bytes.
        EXPECT_EQ(ReadAll(made), ReadAll(l)) << l;
        EXPECT_EQ(Kftool({"kbl", "dump", l.string(), "--json"}).code, 0) << l;
    }
    const std::vector<fs::path> fingers = Files(kData / "KBLayout", ".dat");
    ASSERT_GE(fingers.size(), 4u);
    for (const fs::path& f : fingers) {
        const ToolRun dump = Kftool({"finger", "dump", f.string()});
        ASSERT_EQ(dump.code, 0) << f;
        const fs::path source = tmp.path() / (f.stem().string() + ".txt");
        std::ofstream(source, std::ios::binary) << dump.out;
        const fs::path made = tmp.path() / f.filename();
        ASSERT_EQ(Kftool({"finger", "make", source.string(), made.string()}).code, 0) << f;
        EXPECT_EQ(ReadAll(made), ReadAll(f)) << f;
    }
    const ToolRun list = Kftool({"kbl", "list", kData.string()});
    EXPECT_EQ(list.code, 0);
    // "kbl list" prints tab-separated fields; the line for German.kbl must end with 2 and 0.
    EXPECT_TRUE(Contains(list.out, "German.kbl\t2\t0")) << list.out;
}

TEST(KftoolContent, ListsTheTestLibraryAndDumpsAnInputMethodKeyboard)
{
    // With no category, "test list" prints the category names; given a category, as in the next
    // call, it prints the titles in it.
    const ToolRun categories = Kftool({"test", "list", "--data", kData.string()});
    EXPECT_EQ(categories.code, 0);
    EXPECT_TRUE(Contains(categories.out, "Copy from Paper")) << categories.out;
    const ToolRun texts = Kftool({"test", "list", "Everyday Prose", "--data", kData.string()});
    EXPECT_EQ(texts.code, 0);
    EXPECT_TRUE(Contains(texts.out, "A Walk in the Rain")) << texts.out;

    const test::TempDir tmp;
    const fs::path ikbl = tmp.path() / "wubi.ikbl";
    // UTF-16 with a byte order mark, as course keyboards are stored.
    const std::u16string text =
        u"\uFEFF[General]\r\nTag=IMEKEYBOARDLAYOUT\r\nContainNumericKey=1\r\n"
        u"[KeyChars]\r\nQ=\u91D1\r\n1=\u4E00\r\n";
    // Writes the UTF-16 code units unconverted, two bytes each, so the file begins with the byte
    // order mark in the machine's byte order.
    std::ofstream(ikbl, std::ios::binary)
        .write(reinterpret_cast<const char*>(text.data()),
               static_cast<std::streamsize>(2 * text.size()));
    const ToolRun dump = Kftool({"ikbl", "dump", ikbl.string()});
    EXPECT_EQ(dump.code, 0);
    EXPECT_TRUE(Contains(dump.out, "reduced keyboard of 36 keys")) << dump.out;
    // Key characters come out as UTF-8: U+91D1 is written as the three bytes E9 87 91.
    EXPECT_TRUE(Contains(dump.out, "Q=\xE9\x87\x91")) << dump.out;
    EXPECT_TRUE(Contains(Kftool({"ikbl", "dump", ikbl.string(), "--json"}).out,
                         "\"label\": \"\xE4\xB8\x80\""));
    // A file that is not an input-method keyboard must make "ikbl dump" exit with status 1.
    EXPECT_EQ(Kftool({"ikbl", "dump", (kData / "KBLayout" / "US.kbl").string()}).code, 1);
}

} // namespace
} // namespace kf

namespace kf {
namespace {

// The translators' check: clean on the shipped files (found beside the staged program), and
// on a broken copy one line per missing key or changed placeholder, exit 1.
TEST(KftoolContent, StringsCheckListsMissingKeysAndPlaceholders)
{
    // Without --folder, each shipped translation is checked against the files beside the staged
    // program; it must exit 0 and print nothing.
    for (const char* code : {"de", "fr", "en"}) {
        const ToolRun clean = Kftool({"strings", "check", code});
        EXPECT_EQ(clean.code, 0) << code << "\n" << clean.out;
        EXPECT_EQ(clean.out, "") << code;
    }
    test::TempDir dir;
    // The English file is the reference. In xy, IDS_A keeps its two %d, IDS_B has %s and %d
    // swapped, and IDS_C is absent.
    dir.Write("StringRes.txt", "[String]\ntype=t\nIDS_A=%d of %d\nIDS_B=%s (%d)\nIDS_C=plain\n");
    dir.Write("StringRes_xy.txt", "[String]\ntype=t\nIDS_A=%d von %d\nIDS_B=(%d) %s\n");
    const std::string folder = dir.path().string();
    const ToolRun broken = Kftool({"strings", "check", "xy", "--folder", folder});
    EXPECT_EQ(broken.code, 1);
    // The expected output lists the placeholder mismatch first, then the missing key, with each
    // placeholder sequence shown space-separated in quotes.
    EXPECT_EQ(broken.out, "placeholders: IDS_B: English \"%s %d\", xy \"%d %s\"\nmissing: IDS_C\n");
    // A code with no translation file in the folder exits 2, distinct from 1 for a translation
    // with faults.
    EXPECT_EQ(Kftool({"strings", "check", "zz", "--folder", folder}).code, 2);
    // A language code that contains a path is refused with exit status 64.
    EXPECT_EQ(Kftool({"strings", "check", "../x"}).code, 64);
}

} // namespace
} // namespace kf
