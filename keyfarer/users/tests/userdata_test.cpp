/*
 * Tests of the user-file store: how it lays out and creates files, counts logins on open, repairs
 * names, reads results, refuses bad or truncated files, converts previous-format files and lists
 * accounts. Each test gets a fresh temporary folder and a LocalUserStore rooted in it. It builds
 * files with the userfiles.h builders or patches their bytes, then drives the store or CUserData
 * directly. Tests of a failing open check that the file on disk is byte-for-byte unchanged and
 * that no stray files appear in the Account folder.
 */
#include "users/userdata.h"

#include "userfiles.h"

#include "platform/lasterror.h"
#include "testsupport/tempdir.h"
#include "users/accountfiles.h"
#include "users/accountname.h"
#include "users/localuserstore.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

namespace kf {
namespace {

using test::MakePreviousFile;
using test::MakePreviousRecord;
using test::MakeResult;
using test::MakeUserFile;

// Fixture shared by the tests: a temporary folder, a store on that folder, and helpers that name,
// read, patch and list files under its Account subfolder.
class UserDataTest : public ::testing::Test
{
protected:
    test::TempDir dir;
    // Members initialise in declaration order, so dir exists before store takes its folder;
    // swapping these two lines would hand the store an unmade folder.
    LocalUserStore store{dir.Folder()};

    // Creates the Account folder first, because the builders write straight to the returned path
    // and would fail without it.
    std::u16string Account(std::string_view name) const
    {
        std::filesystem::create_directories(dir.path() / "Account");
        return dir.File("Account/" + std::string(name) + ".dat");
    }
    std::string Raw(std::string_view name) const
    {
        return dir.Read("Account/" + std::string(name) + ".dat");
    }
    // Opening with in|out does not truncate, so only the given bytes are overwritten and the rest
    // of the file stays as built.
    void Patch(std::string_view name, size_t offset, std::string_view bytes) const
    {
        std::fstream f(dir.Native("Account/" + std::string(name) + ".dat"),
                       std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(static_cast<std::streamoff>(offset));
        f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    std::vector<std::string> AccountFolderNames() const
    {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(dir.path() / "Account"))
            names.push_back(e.path().filename().string());
        // Sorted so the tests can compare against a fixed list whatever order the directory
        // iterator yields.
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(UserDataTest, CreatedFileHasTheCurrentLayout)
{
    CUserProfile p;
    p.SetAccountName(u"anna");
    p.SetFullName(u"Anna Berg");
    p.SetSinglePass(120);
    ASSERT_TRUE(MakeUserFile(Account("anna"), p, {MakeResult(10, 60000, 300, 290)}));
    const std::string raw = Raw("anna");
    // One profile block of 6656 bytes plus one 1156-byte result record; the conversion test checks
    // 3 records as 6656 + 3 x 1156.
    ASSERT_EQ(raw.size(), 6656u + 1156u);
    const auto* b = reinterpret_cast<const uint8_t*>(raw.data());
    // The magic is eight UTF-16 units with no terminator, 16 bytes, followed at 16 by the version
    // 768 (0x300) and at 20 by the record count 1.
    EXPECT_EQ(raw.substr(0, 16), test::Utf16Bytes(u"KYUSRDAT", false));
    EXPECT_EQ(LoadLe<uint32_t>(b + 16), 768u);
    EXPECT_EQ(LoadLe<uint32_t>(b + 20), 1u);
    // Profile field offsets are counted from byte 100 of the file: the full name sits 70 bytes in,
    // the single pass 212 bytes in.
    EXPECT_EQ(LoadUtf16Field(b + 100 + 70, 32), u"Anna Berg");
    EXPECT_EQ(LoadLe<uint32_t>(b + 100 + 212), 120u);
    // The record area starts at 6656: byte 34 of the record holds the kind 10, and byte 1144 holds
    // the third figure given to MakeResult, 300.
    EXPECT_EQ(b[6656 + 34], 10);
    EXPECT_EQ(LoadLe<uint32_t>(b + 6656 + 1144), 300u);
}

TEST_F(UserDataTest, LoginCountsAndRepairsNames)
{
    CUserProfile p;
    p.SetAccountName(u"");
    p.SetFullName(u"");
    ASSERT_TRUE(MakeUserFile(Account("bo"), p, {}));
    CUserProfile got;
    // Seeded with 99 so the test proves a successful open writes 0 rather than leaving the value
    // alone.
    uint32_t error = 99;
    ASSERT_EQ(store.OpenUserFile(store.UserFilePath(u"bo"), u"bo", got, error),
              LocalUserStore::kOpenOk);
    EXPECT_EQ(error, 0u);
    EXPECT_EQ(got.AccountName(), u"bo");
    // Both names were stored empty, so the open fills each with the account name it was asked for.
    EXPECT_EQ(got.FullName(), u"bo");
    EXPECT_EQ(got.LoginCount(), 1u);
    ASSERT_EQ(store.OpenUserFile(store.UserFilePath(u"bo"), u"bo", got, error),
              LocalUserStore::kOpenOk);
    // Each open counts a login, so a second open of the same store gives 2.
    EXPECT_EQ(got.LoginCount(), 2u);
    store.CloseUserFile();

    // Written back: a reader sees the same profile.
    CUserData reader;
    // A separate reader sees the count 2 and the repaired name, which shows CloseUserFile wrote
    // the profile back.
    ASSERT_TRUE(reader.Open(store.UserFilePath(u"bo"), true));
    EXPECT_EQ(reader.Profile().LoginCount(), 2u);
    EXPECT_EQ(reader.Profile().FullName(), u"bo");
}

TEST_F(UserDataTest, NameRunningPastItsFieldIsReplaced)
{
    CUserProfile p;
    // Every unit of the account-name field is 'x', so no terminator fits in the field; the open
    // replaces the name with the one it was asked for, "carl".
    for (size_t i = 0; i < CUserProfile::kAccountNameUnits; ++i)
        p.SetU16(CUserProfile::kAccountName + 2 * i, u'x');
    p.SetFullName(u"Carl");
    ASSERT_TRUE(MakeUserFile(Account("carl"), p, {}));
    CUserProfile got;
    uint32_t error = 0;
    ASSERT_EQ(store.OpenUserFile(store.UserFilePath(u"carl"), u"carl", got, error), 0);
    EXPECT_EQ(got.AccountName(), u"carl");
    EXPECT_EQ(got.FullName(), u"Carl");
}

TEST_F(UserDataTest, OpenResultsForMissingLockedAndForeignFiles)
{
    CUserProfile got;
    uint32_t error = 0;
    EXPECT_EQ(store.OpenUserFile(store.UserFilePath(u"nobody"), u"nobody", got, error),
              LocalUserStore::kOpenNotFound);
    EXPECT_EQ(error, err::FileNotFound);

    ASSERT_TRUE(MakeUserFile(Account("dan"), CUserProfile(), {}));
    LocalUserStore other(dir.Folder());
    // While this second store holds dan's file, the fixture's store gets kOpenLocked for the same
    // path.
    ASSERT_EQ(other.OpenUserFile(store.UserFilePath(u"dan"), u"dan", got, error), 0);
    EXPECT_EQ(store.OpenUserFile(store.UserFilePath(u"dan"), u"dan", got, error),
              LocalUserStore::kOpenLocked);
    other.CloseUserFile();

    struct Case
    {
        const char* what;
        size_t offset;
        std::string bytes;
        uint32_t error;
    };
    // The version is a little-endian uint32 at byte 16: bytes 01 03 00 00 read as 0x301, one above
    // the current 0x300. Overwriting the magic at byte 0 with another tag gives WrongMagic
    // instead.
    const Case cases[] = {
        {"version 0x301", 16, std::string("\x01\x03\0\0", 4), store_err::WrongVersion},
        {"version 0", 16, std::string(4, '\0'), store_err::WrongVersion},
        {"magic", 0, test::Utf16Bytes(u"KYKEYLAY", false), store_err::WrongMagic},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Rebuilt on each pass so each case patches a fresh good file rather than the previous
        // case's output.
        ASSERT_TRUE(MakeUserFile(Account("eve"), CUserProfile(), {MakeResult(10, 1000, 1, 1)}));
        Patch("eve", c.offset, c.bytes);
        const std::string before = Raw("eve");
        EXPECT_EQ(store.OpenUserFile(store.UserFilePath(u"eve"), u"eve", got, error),
                  LocalUserStore::kOpenFailed);
        EXPECT_EQ(error, c.error);
        // A refused file must stay exactly as it was; the open may not rewrite or repair it.
        EXPECT_EQ(Raw("eve"), before);
    }
}

TEST_F(UserDataTest, TruncatedFilesAreRefusedAndLeftAlone)
{
    ASSERT_TRUE(MakeUserFile(Account("fay"), CUserProfile(), {MakeResult(10, 1000, 1, 1)}));
    const std::string full = Raw("fay");
    struct Case
    {
        size_t length;
        uint32_t error;
    };
    // Each length is below one whole profile block: 6655 is one byte short of 6656, and 0 is an
    // empty file.
    const Case cases[] = {{0, store_err::ShortFile},
                          {50, store_err::ShortFile},
                          {6212, store_err::ShortFile},
                          {6655, store_err::ShortFile}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        dir.Write("Account/fay.dat", full.substr(0, c.length));
        CUserData f;
        EXPECT_FALSE(f.Open(Account("fay"), false));
        EXPECT_EQ(f.LastError(), c.error);
        // The short file keeps its length, so a failed open does not truncate, pad or delete it.
        EXPECT_EQ(Raw("fay").size(), c.length);
    }
    // A record cut short: the count is repaired to the whole records.
    dir.Write("Account/fay.dat", full.substr(0, 6656 + 1000));
    CUserData f;
    ASSERT_TRUE(f.Open(Account("fay"), true));
    EXPECT_EQ(f.Count(), 0u);
}

TEST_F(UserDataTest, ReadResultSkipsTrailingFreeTyping)
{
    // The four records have kinds 10, 30, 99, 99, and their second figures 11, 22, 33, 44 identify
    // which one was read.
    ASSERT_TRUE(MakeUserFile(Account("gil"), CUserProfile(),
                             {MakeResult(10, 1000, 11, 11), MakeResult(30, 1000, 22, 22),
                              MakeResult(99, 1000, 33, 33), MakeResult(99, 1000, 44, 44)}));
    ASSERT_TRUE(store.AttachUserFile(Account("gil")));
    CResultRecord r;
    // Index -1 asks for the last record; with false the two trailing kind-99 records are passed
    // over, so the kind-30 record (22) comes back.
    ASSERT_TRUE(store.ReadResult(-1, false, r));
    EXPECT_EQ(r.CharsTyped(), 22u);
    // With true nothing is skipped, so the last record, 44, is returned.
    ASSERT_TRUE(store.ReadResult(-1, true, r));
    EXPECT_EQ(r.CharsTyped(), 44u);
    ASSERT_TRUE(store.ReadResult(0, false, r));
    EXPECT_EQ(r.CharsTyped(), 11u);
    // Only indices 0 to 3 exist, so index 4 fails.
    EXPECT_FALSE(store.ReadResult(4, false, r));
}

TEST_F(UserDataTest, CreateUserFileMakesTheAccountFolderAndChecksTheName)
{
    CUserProfile p;
    p.SetAccountName(u"hal");
    ASSERT_TRUE(store.CreateUserFile(u"hal", p));
    EXPECT_TRUE(store.HasOpenUserFile());
    EXPECT_TRUE(dir.Exists("Account/hal.dat"));
    // A name with a forbidden character is refused before any file is made, and the reason is left
    // in the platform's last error.
    EXPECT_FALSE(store.CreateUserFile(u"a:b", p));
    EXPECT_EQ(GetLastError(), err::InvalidName);
    EXPECT_FALSE(dir.Exists("Account/a:b.dat"));
}

TEST(AccountNameTest, ForbiddenCharacters)
{
    for (std::u16string_view bad :
         {u"", u"a\\b", u"a/b", u"a\"b", u"a:b", u"a*b", u"a?b", u"a<b", u"a>b", u"a|b"})
        EXPECT_FALSE(IsValidAccountName(bad)) << std::string(bad.begin(), bad.end());
    for (std::u16string_view good : {u"anna", u"Anna Berg", u"z\u00e9ro", u"\u674e\u96f7", u" x "})
        EXPECT_TRUE(IsValidAccountName(good));
}

// --- conversion of the previous format

Bytes PreviousProfile()
{
    // Builds a profile in the previous layout with a distinct value in each field, so any field
    // the converter reads from the wrong offset shows up as a wrong value.
    Bytes p(CUserData_Prev_2::kProfileSize, 0);
    p[0] = 7;                                       // account flag
    StoreUtf16Field(p.data() + 32, 32, u"olduser"); // account name
    StoreUtf16Field(p.data() + 96, 16, u"secret");  // password
    // Bytes 1 to 20 get 101 to 120, so a converted flag's value tells which previous byte it came
    // from: 114 is byte 14. Byte 0 keeps its 7 because the loop starts at 1.
    for (size_t i = 1; i <= 20; ++i)
        p[i] = static_cast<uint8_t>(100 + i);  // the flags
    StoreLe<uint32_t>(p.data() + 24, 123456);  // other typing time
    StoreLe<uint32_t>(p.data() + 136, 41);     // logins
    StoreLe<uint32_t>(p.data() + 140, 654321); // test typing time
    StoreLe<uint32_t>(p.data() + 144, 90);     // pass
    StoreLe<uint32_t>(p.data() + 148, 250);    // full mark
    p[160] = 88;
    p[161] = 4;
    StoreUtf16Field(p.data() + 162, 260, u"Cat\\Text"); // last test text
    StoreUtf16Field(p.data() + 682, 260, u"Dvorak");    // layout
    for (size_t i = 0; i < 5; ++i)
        p[2242 + i] = static_cast<uint8_t>(30 + i);     // game bytes
    StoreLe<int32_t>(p.data() + 2248, -40);             // hue
    StoreLe<int32_t>(p.data() + 2252, 25);              // saturation
    p[2260] = 2;                                        // screen size
    StoreUtf16Field(p.data() + 2726, 260, u"Home row"); // last course
    StoreUtf16Field(p.data() + 4286, 260, u"Prose");    // last test category
    StoreLe<uint32_t>(p.data() + 5848, 2048);
    p[5852] = 9;
    p[5860] = 1;
    p[5861] = 2;
    StoreLe<uint32_t>(p.data() + 5864, 1024);
    p[5868] = 7;
    StoreLe<uint32_t>(p.data() + 5872, 3);
    p[5876] = 4;
    p[5878] = 1;
    p[5879] = 6;
    StoreLe<uint32_t>(p.data() + 5880, 777);
    p[5884] = 15;
    for (size_t i = 0; i < 4; ++i)
        StoreLe<uint32_t>(p.data() + 5888 + 4 * i, 0x00102030u + i);
    StoreUtf16Field(p.data() + 5904, 65, u"Courier");
    // Two sizes packed into one uint32: the low half 18 becomes the font size, the high half 30
    // the lesson font size.
    StoreLe<uint32_t>(p.data() + 6036, (uint32_t{30} << 16) | 18);
    p[6040] = 1;
    p[6041] = 5;
    p[6042] = 22;
    p[6043] = 1;
    // The low nibble 1 becomes the caret setting and the high nibble 2 the double-line setting.
    p[6044] = 0x21; // caret 1, double line 2
    StoreUtf16Field(p.data() + 6048, 8, u"TB");
    StoreUtf16Field(p.data() + 6064, 8, u"SPC");
    return p;
}

TEST_F(UserDataTest, PreviousProfileFieldsLandInTheirCurrentPlaces)
{
    const CUserProfile c = CUserData_Prev_2::ConvertProfile(PreviousProfile());
    EXPECT_EQ(c.AccountFlag(), 7);
    EXPECT_EQ(c.AccountName(), u"olduser");
    EXPECT_EQ(c.Password(), u"secret");
    EXPECT_EQ(c.SpeedUnitWpm(), 101);
    EXPECT_EQ(c.AllowBackspace(), 114);  // previous 14
    // Flag 15 (115) has no current place, so the carried flag that follows holds 116.
    EXPECT_EQ(c.CarriedFlag206(), 116);  // previous 16 (15 is not carried)
    EXPECT_EQ(c.ShowPrintDialog(), 120); // previous 20
    EXPECT_EQ(c.OtherTypingTime(), 123456u);
    EXPECT_EQ(c.LoginCount(), 41u);
    EXPECT_EQ(c.TestTypingTime(), 654321u);
    EXPECT_EQ(c.SinglePass(), 90u);
    EXPECT_EQ(c.SingleFullmark(), 250u);
    EXPECT_EQ(c.PassAccuracy(), 88);
    EXPECT_EQ(c.ErrorFactor(), 4);
    EXPECT_EQ(c.LastTestText(), u"Cat\\Text");
    EXPECT_EQ(c.KeyboardLayoutFile(), u"Dvorak");
    EXPECT_EQ(c.GameSpeedLevel(), 30);
    EXPECT_EQ(c.CarriedGameFlag1796(), 34);
    EXPECT_EQ(c.SkinHue(), -40);
    EXPECT_EQ(c.SkinSaturation(), 25);
    EXPECT_EQ(c.ScreenSize(), 2);
    EXPECT_EQ(c.LastCourse(), u"Home row");
    // No previous field feeds the last lesson or the hand setting, so they come out empty and 0.
    EXPECT_EQ(c.LastLesson(), u"");
    EXPECT_EQ(c.LastTestCategory(), u"Prose");
    EXPECT_EQ(c.TrainGenerateSize(), 2048u);
    EXPECT_EQ(c.TrainTime(), 9);
    EXPECT_EQ(c.PracticeType(), 1);
    EXPECT_EQ(c.TrainViewId(), 2);
    EXPECT_EQ(c.ReviewGenerateSize(), 1024u);
    EXPECT_EQ(c.ReviewDuration(), 7);
    EXPECT_EQ(c.StdDisplaySize(), 3u);
    EXPECT_EQ(c.ReviewViewId(), 4);
    EXPECT_EQ(c.DataGenerateType(), 1);
    EXPECT_EQ(c.Carried3863(), 6);
    EXPECT_EQ(c.DataGenerateSize(), 777u);
    EXPECT_EQ(c.TestTime(), 15);
    EXPECT_EQ(c.ColorNormalText(), 0x00102030u);
    EXPECT_EQ(c.ColorBackground(), 0x00102033u);
    EXPECT_EQ(c.FontName(), u"Courier");
    EXPECT_EQ(c.FontSize(), 18);
    EXPECT_EQ(c.LessonFontSize(), 30);
    EXPECT_EQ(c.FontBold(), 1);
    EXPECT_EQ(c.InterrowSpacing(), 22);
    EXPECT_EQ(c.AllowWordBreak(), 1);
    EXPECT_EQ(c.UseBitCaret(), 1);
    EXPECT_EQ(c.DoubleLineView(), 2);
    EXPECT_EQ(c.TabString(), u"TB");
    EXPECT_EQ(c.SpaceString(), u"SPC");
    EXPECT_EQ(c.WhichHand(), 0);
}

TEST_F(UserDataTest, PreviousFileIsConvertedOnOpenWithRenumberedLiveRecords)
{
    const std::u16string path = Account("old");
    ASSERT_TRUE(MakePreviousFile(path, PreviousProfile(),
                                 {MakePreviousRecord(0, 10, 61000, 300, 280, u"Lesson 1"),
                                  MakePreviousRecord(1, 30, 1000, 1, 1, u"dead"),
                                  MakePreviousRecord(0, 36, 120000, 500, 490, u"Cat\\Copy.txt"),
                                  MakePreviousRecord(0, 33, 30000, 90, 90, u"Review")}));
    const std::string original = Raw("old");
    CUserProfile got;
    uint32_t error = 0;
    // Streams the error code into the failure message so a failed conversion shows why it was
    // refused.
    ASSERT_EQ(store.OpenUserFile(path, u"old", got, error), 0) << error;
    EXPECT_EQ(got.AccountName(), u"olduser");
    // The previous profile has no full name, so after conversion it is filled from the stored
    // account name "olduser", not the file name "old".
    EXPECT_EQ(got.FullName(), u"olduser");
    // The stored 41 plus the login this open counts.
    EXPECT_EQ(got.LoginCount(), 42u);
    CUserData& f = store.UserFile();
    EXPECT_EQ(f.Version(), 768u);
    // The record with status 1 ("dead") is dropped; the three live ones remain.
    ASSERT_EQ(f.Count(), 3u);
    struct Expect
    {
        uint32_t number;
        uint8_t kind, mode;
        uint32_t ms, typed, correct;
        const char16_t* lesson;
    };
    // The live records are renumbered 1 to 3 in file order, and each kind carries its own desk
    // mode: 10 gives 2, 36 gives 3, 33 gives 4.
    const Expect expect[] = {{1, 10, 2, 61000, 300, 280, u"Lesson 1"},
                             {2, 36, 3, 120000, 500, 490, u"Cat\\Copy.txt"},
                             {3, 33, 4, 30000, 90, 90, u"Review"}};
    for (uint32_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        CResultRecord r;
        ASSERT_TRUE(store.ReadResult(static_cast<int32_t>(i), true, r));
        EXPECT_EQ(r.RecordNumber(), expect[i].number);
        EXPECT_EQ(r.ExerciseKind(), expect[i].kind);
        EXPECT_EQ(r.DeskMode(), expect[i].mode);
        EXPECT_EQ(r.TypingTime(), expect[i].ms);
        EXPECT_EQ(r.CharsTyped(), expect[i].typed);
        EXPECT_EQ(r.CharsCorrect(), expect[i].correct);
        EXPECT_EQ(r.LessonName(), expect[i].lesson);
        EXPECT_EQ(r.CourseName(), u"Old course");
        EXPECT_EQ(r.ExtraName(), u"extra");
        EXPECT_EQ(r.LessonIndex(), 200);
        EXPECT_EQ(r.DisplaySize(), 3);
        EXPECT_EQ(r.EndReason(), 5);
        EXPECT_EQ(r.StartTime().year, 2019);
        EXPECT_EQ(r.StartTime().day, 18);
    }
    store.CloseUserFile();
    // The file is rewritten in the current layout: one profile block and three 1156-byte records.
    EXPECT_EQ(Raw("old").size(), 6656u + 3 * 1156u);
    // The backup keeps the file's exact previous bytes next to the converted file.
    EXPECT_EQ(AccountFolderNames(), (std::vector<std::string>{"old.dat", "old.dat.bak"}));
    EXPECT_EQ(dir.Read("Account/old.dat.bak"), original);
}

TEST_F(UserDataTest, OnlyAFilePlainlyOfThePreviousFormatIsConverted)
{
    // Each file says version 512 but is no previous-format file: converting it would turn its
    // results into garbage. It is refused as a file of another version and left as it is.
    auto current = [&](size_t results) {
        CUserProfile p;
        p.SetAccountName(u"vic");
        p.SetFullName(u"Victor Hugo");
        const std::vector<CResultRecord> records(results, MakeResult(30, 60000, 300, 290));
        EXPECT_TRUE(MakeUserFile(Account("vic"), p, records));
        // Byte 17 is the second byte of the little-endian version: 00 03 00 00 becomes 00 02 00
        // 00, that is 768 to 512.
        Patch("vic", 17, std::string("\x02", 1)); // one bit: 0x300 -> 0x200
    };
    auto previous = [&](const Bytes& profile, const std::vector<Bytes>& records) {
        EXPECT_TRUE(MakePreviousFile(Account("vic"), profile, records));
    };
    const Bytes goodProfile = PreviousProfile();
    const Bytes goodRecord = MakePreviousRecord(0, 30, 1000, 10, 10, u"t");
    auto profileWith = [&](size_t at, std::string_view bytes) {
        Bytes p = goodProfile;
        std::copy(bytes.begin(), bytes.end(), p.begin() + static_cast<std::ptrdiff_t>(at));
        return p;
    };
    auto recordWith = [&](size_t at, std::string_view bytes) {
        Bytes r = goodRecord;
        std::copy(bytes.begin(), bytes.end(), r.begin() + static_cast<std::ptrdiff_t>(at));
        return r;
    };
    struct Case
    {
        const char* what;
        std::function<void()> make;
    };
    const Case cases[] = {
        {"current file of 32 results", [&] { current(32); }},
        // 6656 + 138 x 1156 = 8704 + 254 x 620: the length fits both formats.
        {"current file of 138 results", [&] { current(138); }},
        {"previous file with a stray tail",
         [&] {
             previous(goodProfile, {goodRecord});
             // Appends four bytes after the last whole record, so the length no longer fits the
             // previous layout exactly.
             std::ofstream(dir.Native("Account/vic.dat"), std::ios::binary | std::ios::app)
                 << "tail";
         }},
        {"account name with a colon",
         [&] { previous(profileWith(32, test::Utf16Bytes(u"a:b", false)), {goodRecord}); }},
        {"font name without its end", [&] { previous(profileWith(5904, std::string(132, 'x')), {}); }},
        {"pass accuracy 101", [&] { previous(profileWith(160, "\x65"), {}); }},
        {"record of kind 0", [&] { previous(goodProfile, {goodRecord, recordWith(3, std::string(1, '\0'))}); }},
        {"record whose lesson runs past its field",
         [&] { previous(goodProfile, {recordWith(272, std::string(256, 'y'))}); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.make();
        const std::string before = Raw("vic");
        CUserProfile got;
        uint32_t error = 0;
        EXPECT_EQ(store.OpenUserFile(Account("vic"), u"vic", got, error),
                  LocalUserStore::kOpenFailed);
        EXPECT_EQ(error, store_err::WrongVersion);
        EXPECT_EQ(Raw("vic"), before);
        // A refused file gets no backup either, since conversion never began.
        EXPECT_EQ(AccountFolderNames(), std::vector<std::string>{"vic.dat"});
        // The readers of the lists and the rank page pass it over too.
        EXPECT_FALSE(ReadAccountFile(Account("vic"), nullptr));
    }
}

// The hook is a free function that takes only the step, so the step to fail at reaches it through
// this global.
CUserData::ConversionStep g_failAt;
// Lets every step pass except the chosen one; returning false there makes the conversion give up.
bool FailAtChosenStep(CUserData::ConversionStep step)
{
    return step != g_failAt;
}

TEST_F(UserDataTest, FailedConversionAtAnyStepKeepsTheOriginal)
{
    const std::u16string path = Account("keep");
    ASSERT_TRUE(MakePreviousFile(path, PreviousProfile(),
                                 {MakePreviousRecord(0, 10, 1000, 10, 10, u"one"),
                                  MakePreviousRecord(0, 30, 2000, 20, 20, u"two")}));
    const std::string original = Raw("keep");
    using S = CUserData::ConversionStep;
    for (S step : {S::OriginalOpened, S::BackupKept, S::SideFileCreated, S::RecordsCopied,
                   S::SideFileFlushed}) {
        // Each pass reuses the same original file, which the checks below prove is intact after
        // every failed attempt.
        SCOPED_TRACE(static_cast<int>(step));
        g_failAt = step;
        CUserData::SetConversionHookForTesting(FailAtChosenStep);
        CUserProfile got;
        uint32_t error = 0;
        EXPECT_EQ(store.OpenUserFile(path, u"keep", got, error), LocalUserStore::kOpenFailed);
        EXPECT_EQ(error, store_err::WrongVersion);
        EXPECT_EQ(Raw("keep"), original);
        // From its first step on, the conversion has the original's copy beside it.
        if (step == S::OriginalOpened) {
            EXPECT_EQ(AccountFolderNames(), std::vector<std::string>{"keep.dat"});
        } else {
            EXPECT_EQ(AccountFolderNames(),
                      (std::vector<std::string>{"keep.dat", "keep.dat.bak"}));
            EXPECT_EQ(dir.Read("Account/keep.dat.bak"), original);
        }
    }
    // Clears the hook so this open, and any later test, converts without an injected failure.
    CUserData::SetConversionHookForTesting(nullptr);
    CUserProfile got;
    uint32_t error = 0;
    // With the hook gone the same file converts, keeping both live records.
    ASSERT_EQ(store.OpenUserFile(path, u"keep", got, error), 0);
    EXPECT_EQ(store.UserFile().Count(), 2u);
}

TEST_F(UserDataTest, PreviousFilesAreListedWithoutBeingConverted)
{
    ASSERT_TRUE(MakePreviousFile(Account("prev"), PreviousProfile(), {}));
    ASSERT_TRUE(MakeUserFile(Account("Cur"), CUserProfile(), {}));
    dir.Write("Account/junk.dat", "not a user file");
    dir.Write("Account/notes.txt", "x");
    const std::string before = Raw("prev");
    Bytes reply;
    ASSERT_TRUE(store.ListAccounts(reply));
    // Only the two user files are listed, each in a 528-byte entry; junk.dat and notes.txt are
    // left out.
    ASSERT_EQ(reply.size(), 2 * 528u);
    // The name is a 260-unit field starting 8 bytes into the entry, which gives 8 + 520 = 528
    // bytes.
    EXPECT_EQ(LoadUtf16Field(reply.data() + 8, 260), u"Cur");
    EXPECT_EQ(LoadLe<int32_t>(reply.data() + 528), 1);
    EXPECT_EQ(LoadUtf16Field(reply.data() + 528 + 8, 260), u"prev");
    // Listing reads the previous-format file but leaves it unconverted.
    EXPECT_EQ(Raw("prev"), before);
}

} // namespace
} // namespace kf
