/*
 * Checks the two settings files. The setup file is written as five quoted lines ending in CR LF,
 * with the output folder on the fourth line and nothing left behind under a ".new" name; reading
 * accepts any line ending, unquoted fields and unclosed quotes, and gives nothing back for a short
 * or oversized file. The options file holds a single 0 or 1. UsableFolderName decides whether a
 * folder read back from the setup file may be used. Writing into a folder the process cannot write
 * to must fail for both files and create neither one.
 */
#include "core/settingsfiles.h"
#include "helpers/testsupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace pw {
namespace {

using test::ReadFile;
using test::TempFolder;
using test::WriteFile;

TEST(SettingsFilesTest, SetupFileBytesAndRoundTrip)
{
    TempFolder folder;
    const std::string path = folder / kSetupFileName;
    ASSERT_TRUE(WriteSetupFile(path, "/home/ann/Out"));
    // The written bytes are three empty quoted fields, the quoted folder, and "2", each followed
    // by CR LF.
    EXPECT_EQ(ReadFile(path), "\"\"\r\n\"\"\r\n\"\"\r\n\"/home/ann/Out\"\r\n\"2\"\r\n");
    EXPECT_EQ(ReadSetupFile(path), "/home/ann/Out");
    // A successful write leaves no leftover ".new" file next to the setup file.
    EXPECT_FALSE(std::filesystem::exists(path + ".new"));

    // Names that are legal here and come back whole: blanks, a comma, a quote, UTF-8.
    for (const char* name : {"/tmp/a b, c", "/tmp/say \"hi\"", "/tmp/Über ✓", " /lead"}) {
        ASSERT_TRUE(WriteSetupFile(path, name));
        EXPECT_EQ(ReadSetupFile(path), name);
    }
    // A line break could not be read back: nothing is written and the old file stays.
    EXPECT_FALSE(WriteSetupFile(path, "/tmp/two\nlines"));
    EXPECT_EQ(ReadSetupFile(path), " /lead");
}

TEST(SettingsFilesTest, SetupFileReadingRules)
{
    TempFolder folder;
    const std::string path = folder / kSetupFileName;
    // The reader accepts LF, CR or CR LF line ends, cuts an unquoted field at a comma and trims
    // trailing blanks, and lets an unclosed quote run to the end of the line. It returns nullopt
    // when the fourth line is missing or when the file is larger than kSettingsReadLimit. An
    // embedded NUL is passed through for the caller to judge.
    const std::pair<std::string, std::optional<std::string>> cases[] = {
        {"\"\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n\"2\"\r\n", ""}, // empty field: the caller keeps its default
        {"a\nb\nc\n\"/lf/only\"\n", "/lf/only"},
        {"\r\r\r   \"/cr/only\"  \r", "/cr/only"},
        {"x\ny\nz\n  /unquoted, second  \n", "/unquoted"},
        {"x\ny\nz\n/trailing   ", "/trailing"},
        {"x\ny\nz\n\"/never closed\n", "/never closed"},
        {"\"\"\r\n\"\"\r\n\"\"\r\n", std::nullopt}, // short: no fourth line
        {"", std::nullopt},
        {std::string("a\nb\nc\n\"/nul\0here\"\n", 19), std::string("/nul\0here", 9)}, // the window refuses it
        {"a\nb\nc\n\"" + std::string(kSettingsReadLimit, 'x') + "\"\n", std::nullopt}, // beyond the limit
    };
    for (const auto& [bytes, expected] : cases) {
        WriteFile(path, bytes);
        const auto folder = ReadSetupFile(path);
        // EXPECT_TRUE on == is used because optionals are compared here; only the first 40 bytes
        // are printed because one case is larger than the read limit.
        EXPECT_TRUE(folder == expected) << "file starting " << bytes.substr(0, 40) << " gave "
                                        << (folder ? folder->substr(0, 40) : "nothing");
    }
    EXPECT_EQ(ReadSetupFile(folder / "missing.ini"), std::nullopt);
}

TEST(SettingsFilesTest, SavedFoldersInAnyCharacterSetAreUsable)
{
    // High bytes are accepted whatever encoding they come from, while control bytes, among them
    // tab, DEL and NUL, make a name unusable.
    EXPECT_TRUE(UsableFolderName("/srv/\xe9t\xe9")); // Latin-1 bytes
    EXPECT_TRUE(UsableFolderName("/srv/\xc3\xa9t\xc3\xa9"));
    EXPECT_FALSE(UsableFolderName("/srv/\x01\x02"));
    EXPECT_FALSE(UsableFolderName("/srv/a\tb"));
    EXPECT_FALSE(UsableFolderName("/srv/\x7f"));
    EXPECT_FALSE(UsableFolderName(std::string("/srv/\0x", 7)));
}

TEST(SettingsFilesTest, OptionsFile)
{
    TempFolder folder;
    const std::string path = folder / kOptionsFileName;
    // The options file is one digit followed by CR LF.
    ASSERT_TRUE(WriteOptionsFile(path, 1));
    EXPECT_EQ(ReadFile(path), "1\r\n");
    EXPECT_EQ(ReadOptionsFile(path), 1);
    ASSERT_TRUE(WriteOptionsFile(path, 0));
    EXPECT_EQ(ReadFile(path), "0\r\n");

    // Leading blanks and a quote are skipped, and leading zeros and a plus sign are taken. The
    // number ends at the first non-digit, so "1abc" and "1,0" read as 1. Anything that is not 0 or
    // 1, or that overflows, reads as 0.
    const std::pair<const char*, int> cases[] = {
        {"1", 1}, {"1abc\r\n", 1}, {"  \"1\"\r\n", 1}, {"01\r\n", 1}, {"+1", 1},
        {"", 0}, {"\r\n", 0}, {"abc", 0}, {"2", 0}, {"-1", 0}, {"11", 0},
        {"99999999999999999999", 0}, {"1,0", 1},
    };
    for (const auto& [bytes, expected] : cases) {
        WriteFile(path, bytes);
        EXPECT_EQ(ReadOptionsFile(path), expected) << bytes;
    }
    // A missing file gives nullopt, which keeps it apart from a file whose content reads as 0.
    EXPECT_EQ(ReadOptionsFile(folder / "missing.ini"), std::nullopt);
}

TEST(SettingsFilesTest, UnwritableFolderSavesNothing)
{
    // Root can write into a read-only folder, so the failure cannot be observed when running as
    // root.
    if (::geteuid() == 0)
        GTEST_SKIP() << "root writes into read-only folders";
    TempFolder folder;
    ::chmod(folder.Path().c_str(), 0555);
    EXPECT_FALSE(WriteSetupFile(folder / kSetupFileName, "/x"));
    EXPECT_FALSE(WriteOptionsFile(folder / kOptionsFileName, 1));
    ::chmod(folder.Path().c_str(), 0755);
    // The permission is given back first so the existence check below can look inside the folder.
    EXPECT_FALSE(std::filesystem::exists(folder / kSetupFileName));
}

} // namespace
} // namespace pw
