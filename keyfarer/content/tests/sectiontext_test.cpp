/*
 * Tests SectionText, a reader of bracketed sections holding key=value lines, and the two integer
 * parsers used beside it. Text and ReadText look up a value by section and key, or fall back to a
 * caller's default. ReadNumber does the same for integers. Find goes through an index and ScanFor
 * searches the raw text, and one test requires the two to agree. The tests pin down header and key
 * matching, line endings, truncation, number saturation against wrapping, and how a byte buffer is
 * attached.
 */
#include "content/sectiontext.h"

#include "platform/profile.h"
#include "platform/utf.h"
#include "testsupport/tempdir.h"

#include <gtest/gtest.h>

namespace kf {
namespace {

// Builds a reader over a UTF-16 literal through AttachText, the same entry the byte-based Attach
// is tested against at the end.
SectionText Reader(std::u16string_view text)
{
    SectionText r;
    r.AttachText(text);
    return r;
}

TEST(SectionText, SectionAndKeyRules)
{
    // Expected matching, per the cases below: section and key names ignore case, and keys must
    // match whole, so KeyIndex10 and xName are skipped. Spaces around a header or before a key are
    // allowed. Values keep their spaces, a repeated [Header] still adds keys, and [[Bad]] opens no
    // section.
    const SectionText r = Reader(
        u"[Header]\r\n"
        u"Tag=KBTRAIN\r\n"
        u"Name= untrimmed \r\n"
        u"[Lesson_10]\r\n"
        u"Name=ten\r\n"
        u"[Lesson_1]\r\n"
        u"KeyIndex10=not this\r\n"
        u"  KeyIndex1 =3 4 5\r\n"
        u"xName=prefixed\r\n"
        u"Name=one\r\n"
        u"  [Lesson_2] \r\n"
        u"Name=two\r\n"
        u"[Lesson_2x]\r\n"
        u"Name=not a header of Lesson_2\r\n"
        u"[Header]\r\n"
        u"Late=from a repeated section\r\n"
        u"[[Bad]]\r\n"
        u"Name=bad\r\n");
    struct Case { std::u16string section, key, want; };
    const Case cases[] = {
        {u"header", u"TAG", u"KBTRAIN"},
        {u"Header", u"Name", u" untrimmed "},
        {u"Lesson_1", u"KeyIndex1", u"3 4 5"},
        {u"Lesson_1", u"Name", u"one"},
        {u"Lesson_10", u"Name", u"ten"},
        {u"Lesson_2", u"Name", u"two"},
        {u"Header", u"Late", u"from a repeated section"},
        {u"Bad", u"Name", u"dflt"},
        {u"Lesson_3", u"Name", u"dflt"},
    };
    // The limit of 260 is longer than every value here, so no expected value is cut short.
    for (const auto& c : cases)
        EXPECT_EQ(r.Text(c.section, c.key, u"dflt", 260), c.want);
}

// The index answers every lookup exactly as the search through the text does.
TEST(SectionText, IndexAgreesWithTheTextSearch)
{
    // Mixes lone LF and lone CR line ends with tabs around keys and headers, lines before any
    // section, and malformed headers. This gives the index and the scan many edge cases on which
    // they could disagree.
    const SectionText r = Reader(
        u"Loose=before any section\r\n"
        u"[Header]\r\n"
        u"Tag=KBTRAIN\n"
        u"\tKey \t = spaced \r"
        u"Key X=two words\r\n"
        u"Key==double\r\n"
        u"=no key\r\n"
        u"a=b Key=not at the start\r\n"
        u"[ Lesson_1 ]\r\n"
        u"key=lower\r\n"
        u"KEY=upper, later\r\n"
        u"[Lesson_1] trailing\r\n"
        u"Inside=after a bad header\r\n"
        u"[Lesson_1]]\r\n"
        u"Two=closing brackets\r\n"
        u"\t[\tLesson_2\t]\t\r\n"
        u"Tabbed=yes\r\n"
        u"[Header]\r\n"
        u"Late=repeated\r\n"
        u"Key=in the second\r\n"
        u"[Empty]\r\n"
        u"[Header");
    // Near misses such as "eader" and "Lesson_1] trailing" check that a section name must match
    // the whole bracketed name, not part of it.
    const char16_t* sections[] = {u"Header", u"header", u"Lesson_1", u"Lesson_2", u"Empty",
                                  u"Missing", u"eader", u"Lesson_1] trailing"};
    const char16_t* keys[] = {u"Tag", u"Key", u"key", u"Key X", u"Late", u"Loose", u"Inside",
                              u"Two", u"Tabbed", u"ey", u"a", u"Key=", u"X"};
    size_t found = 0;
    for (const char16_t* section : sections)
        for (const char16_t* key : keys) {
            std::u16string_view indexed, scanned;
            const bool a = r.Find(section, key, indexed);
            const bool b = r.ScanFor(section, key, scanned);
            EXPECT_EQ(a, b) << ToUtf8(section) << " " << ToUtf8(key);
            if (a && b) {
                EXPECT_EQ(indexed, scanned) << ToUtf8(section) << " " << ToUtf8(key);
                ++found;
            }
        }
    // Guards against a vacuous pass: if both sides found nothing, every comparison above would
    // still agree.
    EXPECT_GE(found, 8u);
    // The line is "\tKey \t = spaced \r", ended by a lone CR. Blanks around the key are dropped,
    // but the blanks inside the value stay.
    EXPECT_EQ(r.Text(u"Header", u"Key", u"", 260), u" spaced ");
    // "[ Lesson_1 ]" counts as a Lesson_1 header. When key and KEY both appear, the first one in
    // the text wins.
    EXPECT_EQ(r.Text(u"Lesson_1", u"Key", u"", 260), u"lower");
    EXPECT_EQ(r.Text(u"Lesson_2", u"Tabbed", u"", 260), u"yes");
}

TEST(SectionText, TextsAndNumbers)
{
    const SectionText r = Reader(u"[S]\nLong=abcdef\nEmpty=\nNum=  -12x\nBig=99999999999\nWord=abc\n");
    std::u16string out;
    // A limit of 4 returns 3 characters, so one unit of the limit is held back, as for a
    // terminator.
    EXPECT_EQ(r.ReadText(u"S", u"Long", u"", 4, out), 3u);
    EXPECT_EQ(out, u"abc");
    // An empty value is found, so the default is not used and the count is 0.
    EXPECT_EQ(r.ReadText(u"S", u"Empty", u"d", 260, out), 0u);
    EXPECT_EQ(out, u"");
    // A missing key copies the default into out, yet the returned count stays 0.
    EXPECT_EQ(r.ReadText(u"S", u"Missing", u"d", 260, out), 0u);
    EXPECT_EQ(out, u"d");
    // Leading blanks are skipped and parsing stops at the first non-digit, 'x'.
    EXPECT_EQ(r.ReadNumber(u"S", u"Num", 7), -12);
    EXPECT_EQ(r.ReadNumber(u"S", u"Empty", 7), 7);
    EXPECT_EQ(r.ReadNumber(u"S", u"Missing", 7), 7);
    // A value with no digits reads as 0; only an empty or missing value gives the default.
    EXPECT_EQ(r.ReadNumber(u"S", u"Word", 7), 0);
    EXPECT_EQ(r.ReadNumber(u"S", u"Big", 7), INT32_MAX);
}

// The course files saturate and read decimals only; the settings files wrap like the platform
// and take 0x/0o/0b: one reader, two callers that must stay as they were.
TEST(SectionText, NumbersSaturateWhereSettingsWrap)
{
    struct Case
    {
        std::u16string text;
        int32_t decimal;
        uint32_t profile;
    };
    // The profile column is the value modulo 2^32. For example, -12 becomes 4294967296 - 12 =
    // 4294967284, and -99999999999 is 23 * 2^32 + 1215752191 negated, which is 4294967296 -
    // 1215752191 = 3079215105. "0x1F" gives 0 to the decimal reader, which stops at 'x', but 31 to
    // the profile reader.
    const Case cases[] = {
        {u"  -12x", -12, 4294967284u},
        {u"2147483647", INT32_MAX, 2147483647u},
        {u"2147483648", INT32_MAX, 2147483648u},
        {u"-2147483648", INT32_MIN, 2147483648u},
        {u"-2147483649", INT32_MIN, 2147483647u},
        {u"4294967297", INT32_MAX, 1u},
        {u"-99999999999", INT32_MIN, 3079215105u},
        {u"0x1F", 0, 31u},
        {u"word", 0, 0u},
    };
    for (const Case& c : cases) {
        // Copies the code units one by one into a narrow string for the failure message; this is
        // enough because every case text is ASCII.
        const std::string name(c.text.begin(), c.text.end());
        EXPECT_EQ(ParseDecimal(c.text), c.decimal) << name;
        EXPECT_EQ(ParseProfileInteger(c.text), c.profile) << name;
    }
}

TEST(SectionText, AttachSkipsTheMarkAndStopsAtNul)
{
    // The std::string length of 10 keeps the literal's trailing zero byte. The leading two zero
    // bytes form a UTF-16 NUL after "K=v", so [B] must never be read.
    const std::string bytes = test::Utf16Bytes(u"[A]\nK=v", true) + std::string("\0\0[B]\nK=w", 10);
    SectionText r;
    r.Attach(ByteSpan(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
    EXPECT_EQ(r.Text(u"A", u"K", u"", 10), u"v");
    EXPECT_EQ(r.Text(u"B", u"K", u"none", 10), u"none");
    SectionText odd;
    // FF FE is the UTF-16 little-endian byte order mark. The single byte after it is no whole
    // character, so the lookup falls back to the default.
    odd.Attach(ByteSpan(reinterpret_cast<const uint8_t*>("\xFF\xFE["), 3));
    EXPECT_EQ(odd.Text(u"A", u"K", u"d", 10), u"d");
}

} // namespace
} // namespace kf
