/*
 * Tests text decoding. ReadTextFile first looks for a byte-order mark, then asks IsTextUnicode
 * whether the bytes are UTF-16, then checks for UTF-8, and otherwise decodes in the code page set
 * by SetAnsiCodePage. The tests cover each branch, the edges of the UTF-16 guess, damaged and very
 * large input, and a missing file.
 */
#include "platform/textfile.h"

#include "platform/codepage.h"
#include "platform/lasterror.h"
#include "testsupport/tempdir.h"

#include <gtest/gtest.h>

namespace kf {
namespace {

using test::TempDir;
using test::Utf16Bytes;

TEST(TextFile, RecognisesEveryEncoding)
{
    // The ANSI case depends on page 1252, which is set here because other tests change it.
    SetAnsiCodePage(1252);
    const std::u16string expected = u"[String]\r\ntype=caf\u00E9";
    struct Case { const char* name; std::string bytes; TextEncoding enc; };
    // The unmarked UTF-8 case passes the UTF-8 check because C3 A9 is a valid two-byte sequence.
    // In the ANSI case, lone E9 at the end lacks its continuation bytes and so falls back to the
    // code page.
    const Case cases[] = {
        {"utf16 with mark", Utf16Bytes(expected, true), TextEncoding::Utf16LeBom},
        {"utf16 without mark", Utf16Bytes(expected, false), TextEncoding::Utf16Le},
        {"utf8 with mark", "\xEF\xBB\xBF[String]\r\ntype=caf\xC3\xA9", TextEncoding::Utf8Bom},
        {"utf8 without mark", "[String]\r\ntype=caf\xC3\xA9", TextEncoding::Utf8},
        {"ansi", "[String]\r\ntype=caf\xE9", TextEncoding::Ansi},
    };
    TempDir dir;
    for (const auto& c : cases) {
        dir.Write("f.txt", c.bytes);
        std::u16string text;
        TextEncoding enc;
        ASSERT_TRUE(ReadTextFile(dir.File("f.txt"), text, &enc)) << c.name;
        EXPECT_EQ(text, expected) << c.name;
        EXPECT_EQ(enc, c.enc) << c.name;
    }
}

TEST(TextFile, AnsiFollowsTheInstallationCodePage)
{
    TempDir dir;
    SetAnsiCodePage(1252);
    // The four bytes are below the eight-unit minimum for unmarked CJK, and 93 cannot start UTF-8,
    // so they are read in page 1252.
    dir.Write("quoted.txt", "\x93Hi\x94");
    std::u16string quoted;
    TextEncoding enc;
    ASSERT_TRUE(ReadTextFile(dir.File("quoted.txt"), quoted, &enc));
    EXPECT_EQ(quoted, u"\u201CHi\u201D");
    EXPECT_EQ(enc, TextEncoding::Ansi);

    dir.Write("gbk.txt", "\xD6\xD0\xCE\xC4");
    std::u16string text;
    // The page is changed after writing, which shows that the page is applied when the file is
    // read.
    SetAnsiCodePage(936);
    ASSERT_TRUE(ReadTextFile(dir.File("gbk.txt"), text));
    EXPECT_EQ(text, u"\u4E2D\u6587");
    // ReadTextFileAnsi decodes the marked UTF-16 and then encodes the text back into page 1252, so
    // é returns as the single byte E9.
    SetAnsiCodePage(1252);
    std::string ansi;
    dir.Write("u16.txt", Utf16Bytes(u"caf\u00E9", true));
    ASSERT_TRUE(ReadTextFileAnsi(dir.File("u16.txt"), ansi));
    EXPECT_EQ(ansi, "caf\xE9");
}

TEST(TextFile, Utf16TestOnTheEdges)
{
    struct Case { const char* name; std::string bytes; bool unicode; };
    // Worked example: "abcdef" plus one NUL unit is 7 units with 7 odd and 1 even zero bytes.
    // Since 7·4 ≥ 7 and 7 ≥ 4·1, it counts as UTF-16. Sixty-four zeros give 32 odd against 32
    // even, and 32 ≥ 128 fails.
    const Case cases[] = {
        {"empty", "", false},
        {"one byte", "a", false},
        {"odd length", std::string("a\0b\0c", 5), false},
        {"plain ascii", "hello world", false},
        // Pairs of printable ASCII that read as CJK units when taken two bytes at a time.
        {"one repeated letter", std::string(4096, 'A'), false},
        {"ascii that pairs into cjk", "ceceNNNNMMMM", false},
        {"ascii with one NUL unit", Utf16Bytes(u"abcdef", false) + std::string(2, '\0'), true},
        {"cjk without zero bytes", Utf16Bytes(u"\u4E2D\u6587\u5B57\u7684\u6587\u672C\u6587\u4EF6", false), true},
        // Too short to tell: quoted "Hi" in the ANSI page reads as two CJK units.
        {"short ansi with curly quotes", "\x93Hi\x94", false},
        {"seven cjk units", Utf16Bytes(u"\u4E2D\u6587\u5B57\u7684\u6587\u672C\u6587", false), false},
        {"binary zeros at even offsets", std::string("\0a\0b\0c\0d", 8), false},
        {"mostly zero", std::string(64, '\0'), false},
    };
    for (const auto& c : cases) {
        ByteSpan b(reinterpret_cast<const uint8_t*>(c.bytes.data()), c.bytes.size());
        EXPECT_EQ(IsTextUnicode(b), c.unicode) << c.name;
    }
}

TEST(TextFile, HostileFilesNeverCrash)
{
    TempDir dir;
    std::string garbage;
    // The pattern (i·7919) mod 256 cycles through every byte value.
    for (int i = 0; i < 70000; ++i)
        garbage += static_cast<char>((i * 7919) & 0xFF);
    // Each case breaks off mid-sequence: a UTF-16 mark with nothing or one stray byte after it, or
    // two bytes of the three-byte UTF-8 mark, which fall through to the guesses.
    const std::string cases[] = {
        std::string("\xFF\xFE", 2),             // mark only
        std::string("\xFF\xFE" "a", 3),         // odd UTF-16
        std::string("\xEF\xBB", 2),             // half a UTF-8 mark
        garbage,
    };
    for (const auto& bytes : cases) {
        dir.Write("g.txt", bytes);
        std::u16string text;
        EXPECT_TRUE(ReadTextFile(dir.File("g.txt"), text));
    }
    std::u16string text;
    dir.Write("bom.txt", std::string("\xFF\xFE" "a", 3));
    ASSERT_TRUE(ReadTextFile(dir.File("bom.txt"), text));
    EXPECT_TRUE(text.empty()); // the odd last byte is dropped
}

TEST(TextFile, MissingFileFailsWithTheSystemReason)
{
    TempDir dir;
    std::u16string text;
    EXPECT_FALSE(ReadTextFile(dir.File("none.txt"), text));
    EXPECT_EQ(GetLastError(), err::FileNotFound);
    // A folder is also refused, because the whole-file read accepts only regular files.
    EXPECT_FALSE(ReadTextFile(dir.Folder(), text));
}

} // namespace
} // namespace kf

namespace kf {
namespace {

TEST(TextFile, AHundredMegabytesOfGarbageIsReadWhole)
{
    TempDir dir;
    // The data is 100 MiB from a linear congruential generator, taking the top byte of each state.
    // The check only asks for at least one UTF-16 unit for every two bytes.
    std::string big(100u << 20, '\0');
    uint32_t x = 12345;
    for (auto& c : big) {
        x = x * 1103515245u + 12345u;
        c = static_cast<char>(x >> 24);
    }
    dir.Write("big.txt", big);
    std::u16string text;
    ASSERT_TRUE(ReadTextFile(dir.File("big.txt"), text));
    EXPECT_GE(text.size(), big.size() / 2);
}

} // namespace
} // namespace kf
