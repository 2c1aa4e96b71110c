/*
 * Tests the request pump that answers each request by filling one result buffer, read through
 * Result and GetResultLength. A failed request leaves that buffer empty, sets the platform's last
 * error and shows the key set by SetErrorKey on the message sink. Each test works in a fresh data
 * folder with an Account subfolder. Results can be written straight into a user file before Login
 * opens it through the pump, and requests on the user file only work after that login. Records
 * cuts a result into fixed-size records so that tests can check them field by field.
 */
#include "users/pump_typingdata.h"
#include "kf_testpaths.h"

#include "userfiles.h"

#include "content/privileges.h"
#include "platform/lasterror.h"
#include "testsupport/tempdir.h"
#include "users/accountlistentry.h"
#include "users/historyitem.h"
#include "users/progresspoint.h"
#include "users/rankentry.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace kf {
namespace {

using test::MakeResult;
using test::MakeUserFile;

// One message as the sink received it: the text key, the platform's text and the error code.
struct Shown
{
    std::u16string key;
    std::u16string detail;
    uint32_t code;
};

class CapturingSink : public SupplierMessageSink
{
public:
    std::vector<Shown> shown;
    void ShowSupplierError(std::u16string_view key, std::u16string_view detail,
                           uint32_t code) override
    {
        shown.push_back({std::u16string(key), std::u16string(detail), code});
    }
};

// Splits the answer into Record::kSize pieces; integer division drops any shorter tail, so a size
// check on the answer must come separately.
template <typename Record> std::vector<Record> Records(const CPump_TypingData& pump)
{
    const ByteSpan r = pump.Result();
    std::vector<Record> out(r.size() / Record::kSize);
    for (size_t i = 0; i < out.size(); ++i)
        out[i].Assign(r.subspan(i * Record::kSize, Record::kSize));
    return out;
}

class PumpTest : public ::testing::Test
{
protected:
    test::TempDir dir;
    CapturingSink sink;
    CPump_TypingData pump;

    void SetUp() override
    {
        std::filesystem::create_directories(dir.path() / "Account");
        pump.SetDataFolder(dir.Folder());
        pump.SetMessageSink(&sink);
        // These texts show up in the answers below: "%d KB, %s" in the test-text list, "Free
        // typing" and "Game on \"%s\"" in history names.
        pump.SetTexts({u"%d KB, %s", u"Texts: %d, sub-folders: %d", u"Free typing", u"Game on \"%s\""});
    }
    std::u16string AccountPath(std::u16string_view account)
    {
        return pump.Store().UserFilePath(account);
    }
    void Login(std::u16string_view account)
    {
        CUserProfile p;
        uint32_t error = 0;
        // OpenUserFile returns 0 on success; otherwise the reason is left in error, which the
        // assertion prints.
        ASSERT_EQ(pump.OpenUserFile(AccountPath(account), account, p, error), 0) << error;
    }
    // Writes the records in one AppendMany through a separate CUserData, without a pump login; an
    // empty list writes nothing.
    void AddResults(std::u16string_view account, const std::vector<CResultRecord>& records)
    {
        CUserData f;
        ASSERT_TRUE(f.Open(AccountPath(account), false));
        Bytes all;
        for (const CResultRecord& r : records)
            all.insert(all.end(), r.data(), r.data() + r.size());
        if (!all.empty()) {
            ASSERT_TRUE(f.AppendMany(all));
        }
    }
};

// The fresh folder has no privilege.cfg, so the load fails and shows one message carrying the key,
// FileNotFound and that code's platform text; the answer is left empty.
TEST_F(PumpTest, FailureShowsTheErrorKeyWithThePlatformText)
{
    pump.SetErrorKey(u"IDS_ERR_LOADPRIVILEGES");
    EXPECT_FALSE(pump.LoadPrivileges());
    ASSERT_EQ(sink.shown.size(), 1u);
    EXPECT_EQ(sink.shown[0].key, u"IDS_ERR_LOADPRIVILEGES");
    EXPECT_EQ(sink.shown[0].code, err::FileNotFound);
    EXPECT_EQ(sink.shown[0].detail, ErrorMessageText(err::FileNotFound));
    EXPECT_EQ(GetLastError(), err::FileNotFound);
    EXPECT_EQ(pump.GetResultLength(), 0u);
}

TEST_F(PumpTest, PrivilegesAnswerAndResultSizeCheck)
{
    const CPrivileges all = CPrivileges::GrantAll();
    Bytes image(all.bytes().begin(), all.bytes().end());
    // Pads the privilege image to 300 bytes with 0xEE; the load still succeeds and the answer
    // still parses with new users allowed.
    image.resize(300, 0xEE);
    dir.WriteBytes("Account/privilege.cfg", image);
    pump.SetErrorKey(u"IDS_ERR_LOADPRIVILEGES");
    ASSERT_TRUE(pump.LoadPrivileges());
    // Passing size checks show nothing; each failing one shows IDS_ERR_INVALIDDATAPACKET with
    // InvalidData, so two failures give two messages.
    EXPECT_TRUE(pump.CheckResultSize(102, true));
    EXPECT_TRUE(pump.CheckResultSize(100, false));
    EXPECT_TRUE(sink.shown.empty());
    EXPECT_FALSE(pump.CheckResultSize(103, false));
    EXPECT_FALSE(pump.CheckResultSize(101, true));
    ASSERT_EQ(sink.shown.size(), 2u);
    EXPECT_EQ(sink.shown[0].key, u"IDS_ERR_INVALIDDATAPACKET");
    EXPECT_EQ(sink.shown[0].code, err::InvalidData);
    CPrivileges p;
    ASSERT_TRUE(p.Load(pump.Result()));
    EXPECT_TRUE(p.AllowNewUsers());
}

TEST_F(PumpTest, EachRequestReplacesTheAnswer)
{
    dir.Write("Dict/words.txt", "alpha beta");
    ASSERT_TRUE(pump.LoadDictionary(u"words.txt"));
    // The dictionary's bytes come back as UTF-16 text.
    EXPECT_EQ(BytesToUtf16(pump.Result()), u"alpha beta");
    ASSERT_TRUE(pump.ListAccounts());
    // With no accounts the list answer is empty, yet it still replaces the dictionary text.
    EXPECT_EQ(pump.GetResultLength(), 0u);
    ASSERT_TRUE(pump.LoadDictionary(u"words.txt"));
    // A failed request clears the earlier answer instead of keeping it.
    EXPECT_FALSE(pump.LoadDictionary(u"missing.txt"));
    EXPECT_EQ(pump.GetResultLength(), 0u);
}

TEST_F(PumpTest, NamesThatLeaveTheDataFolderAreRefused)
{
    dir.Write("secret.txt", "no");
    // Each case climbs out with "..", starts above the data folder or uses a root folder, and each
    // is refused with InvalidName before any file is read.
    for (auto [folder, file] :
         {std::pair{u"Template\\", u"..\\..\\secret.txt"}, std::pair{u"..\\", u"secret.txt"},
          std::pair{u"/", u"etc/passwd"}}) {
        EXPECT_FALSE(pump.LoadTemplateFile(folder, file, true));
        EXPECT_EQ(GetLastError(), err::InvalidName);
    }
    EXPECT_FALSE(pump.LoadDictionary(u"../secret.txt"));
    EXPECT_EQ(GetLastError(), err::InvalidName);
    // The template starts with a UTF-8 byte order mark followed by "Rank " and a three-byte arrow.
    dir.Write("Template/printtempl_rank.txt", "\xEF\xBB\xBFRank \xE2\x86\x92");
    // With true the text comes back as UTF-16 without the mark; the folder is accepted both with
    // and without its trailing backslash.
    ASSERT_TRUE(pump.LoadTemplateFile(u"Template\\", u"printtempl_rank.txt", true));
    EXPECT_EQ(BytesToUtf16(pump.Result()), u"Rank \u2192");
    ASSERT_TRUE(pump.LoadTemplateFile(u"Template", u"printtempl_rank.txt", false));
    // With false the raw bytes come back: 3 for the mark, 5 for "Rank " and 3 for the arrow make
    // 11.
    EXPECT_EQ(pump.GetResultLength(), 3u + 8u);
}

TEST_F(PumpTest, DefaultProfileNeedsTheFile)
{
    CUserProfile p;
    pump.SetErrorKey(u"IDS_ERR_LOADDEFAULTPROP");
    // Without DefConfig.ini the load fails with FileNotFound, and the next check shows the failed
    // load does not create the file.
    EXPECT_FALSE(pump.LoadDefaultProfile(p));
    EXPECT_EQ(GetLastError(), err::FileNotFound);
    EXPECT_FALSE(dir.Exists("Account/DefConfig.ini"));
    std::filesystem::copy_file(std::filesystem::path(KF_SOURCE_DIR) /
                                   "data/Data/Account/DefConfig.ini",
                               dir.path() / "Account/DefConfig.ini");
    std::string text = dir.Read("Account/DefConfig.ini");
    // Changing only SoundOn shows the value is read from this file, while SinglePass keeps the
    // shipped 90.
    text.replace(text.find("SoundOn=1"), 9, "SoundOn=0");
    dir.Write("Account/DefConfig.ini", text);
    ASSERT_TRUE(pump.LoadDefaultProfile(p));
    EXPECT_EQ(p.SoundOn(), 0);
    EXPECT_EQ(p.SinglePass(), 90u); // the shipped target of a new account
}

TEST_F(PumpTest, AccountsLoginSaveAndAppend)
{
    CUserProfile p;
    p.SetAccountName(u"ann");
    pump.SetErrorKey(u"IDS_ERR_CREATEUSER");
    ASSERT_TRUE(pump.CreateUserFile(u"ann", p));
    // The '|' in the name is refused, and the one message carries the key set before.
    EXPECT_FALSE(pump.CreateUserFile(u"bad|name", p));
    ASSERT_EQ(sink.shown.size(), 1u);
    EXPECT_EQ(sink.shown[0].key, u"IDS_ERR_CREATEUSER");
    ASSERT_TRUE(MakeUserFile(AccountPath(u"bob"), CUserProfile(), {}));

    ASSERT_TRUE(pump.ListAccounts());
    // Accounts come back in name order, and the second entry's Index is 1.
    const auto accounts = Records<CAccountListEntry>(pump);
    ASSERT_EQ(accounts.size(), 2u);
    EXPECT_EQ(accounts[0].AccountName(), u"ann");
    EXPECT_EQ(accounts[1].AccountName(), u"bob");
    EXPECT_EQ(accounts[1].Index(), 1);

    Login(u"ann");
    CUserProfile changed;
    uint32_t error = 0;
    // A second open of ann counts as a second login, which is why LoginCount reads 2 later.
    ASSERT_EQ(pump.OpenUserFile(AccountPath(u"ann"), u"ann", changed, error), 0);
    changed.SetFullName(u"Ann Lee");
    ASSERT_TRUE(pump.SaveProfile(changed));
    // The first result carries 2048 extra bytes stored with it.
    ASSERT_TRUE(pump.AppendResult(MakeResult(10, 5000, 50, 45), Bytes(2048, 1)));
    ASSERT_TRUE(pump.AppendResult(MakeResult(99, 5000, 60, 60)));
    // With index -1, false answers the record appended first (50 chars typed) and true the one
    // appended last (60).
    ASSERT_TRUE(pump.LoadResultRecord(-1, false));
    ASSERT_TRUE(pump.CheckResultSize(CResultRecord::kSize, true));
    EXPECT_EQ(Records<CResultRecord>(pump)[0].CharsTyped(), 50u);
    ASSERT_TRUE(pump.LoadResultRecord(-1, true));
    EXPECT_EQ(Records<CResultRecord>(pump)[0].CharsTyped(), 60u);

    // Logging in another user lets go of the first file.
    Login(u"bob");
    CUserData check;
    ASSERT_TRUE(check.Open(AccountPath(u"ann"), false));
    EXPECT_EQ(check.Profile().FullName(), u"Ann Lee");
    EXPECT_EQ(check.Profile().LoginCount(), 2u);
    EXPECT_EQ(check.Count(), 2u);
}

TEST_F(PumpTest, RequestsOnTheUserFileNeedALogin)
{
    // None of these five requests has a user file without a login; each fails and shows its own
    // message, which makes five.
    for (bool ok : {pump.SaveProfile(CUserProfile()), pump.AppendResult(CResultRecord()),
                    pump.LoadResultRecord(0, true), pump.ListHistoryItems(10, 5),
                    pump.ListProgressPoints(5, 10, 5)})
        EXPECT_FALSE(ok);
    EXPECT_EQ(sink.shown.size(), 5u);
}

TEST_F(PumpTest, HistoryIsNewestFirstAndMayHoldOneMoreThanAsked)
{
    ASSERT_TRUE(MakeUserFile(AccountPath(u"h"), CUserProfile(), {}));
    std::vector<CResultRecord> records;
    // 1001 prose results, number i with i chars typed over 1000 × (i + 1) ms, so each one's
    // figures are traceable.
    for (uint32_t i = 0; i < 1001; ++i)
        records.push_back(MakeResult(30, 1000 * (i + 1), i, i, u"Prose\\Text.TXT"));
    records.push_back(MakeResult(10, 61500, 100, 90, u"Home row"));
    records.push_back(MakeResult(99, 2000, 7, 5));
    // A game played on a lesson's text is stored with the lesson's kind and its desk mode.
    records.push_back(MakeResult(10, 30000, 20, 18, u"Home row"));
    records.back().SetDeskMode(desk_mode::kGame);
    AddResults(u"h", records);
    Login(u"h");

    // Asked for 1000, the answer holds 1001, newest first: record 1000 typed 1000 chars over 1 001
    // 000 ms, which is 1001 seconds.
    ASSERT_TRUE(pump.ListHistoryItems(30, 1000));
    auto items = Records<CHistoryItem>(pump);
    ASSERT_EQ(items.size(), 1001u);
    EXPECT_EQ(items[0].RecordNumber(), 1000);
    EXPECT_EQ(items[0].GrossStrokes(), 1000);
    EXPECT_EQ(items[0].Duration(), 1001);
    // Only the file name is kept from "Prose\\Text.TXT", without folder or extension.
    EXPECT_EQ(items[0].ContentName(), u"Text");
    EXPECT_EQ(items[0].DataType(), 30);
    EXPECT_EQ(items[1000].RecordNumber(), 0);

    ASSERT_TRUE(pump.ListHistoryItems(30, 2));
    // Asking for 2 yields 3, one more than asked, as the test's name says.
    EXPECT_EQ(Records<CHistoryItem>(pump).size(), 3u);

    // Two codes at once: the low byte and the second byte.
    ASSERT_TRUE(pump.ListHistoryItems(10 | (99 << 8), 10));
    items = Records<CHistoryItem>(pump);
    ASSERT_EQ(items.size(), 3u);
    // The game on a lesson's text is named through the "Game on" format while still reporting kind
    // 10.
    EXPECT_EQ(items[0].ContentName(), u"Game on \"Home row\"");
    EXPECT_EQ(items[0].DataType(), 10);
    EXPECT_EQ(items[1].ContentName(), u"Free typing");
    EXPECT_EQ(items[1].RecordNumber(), 1002);
    // 7 typed and 5 correct leave 2 errors.
    EXPECT_EQ(items[1].ErrorStrokes(), 2);
    EXPECT_EQ(items[1].NetStrokes(), 0);
    EXPECT_EQ(items[1].GrossSpeed(), 0.0f);
    EXPECT_EQ(items[2].ContentName(), u"Home row");
    // 61500 ms shows as 61 seconds, so durations are truncated.
    EXPECT_EQ(items[2].Duration(), 61);
    EXPECT_NE(items[2].DateTime(), 0u);

    ASSERT_TRUE(pump.ListHistoryItems(36, 10));
    // No record has kind 36: the answer is empty yet the request succeeds.
    EXPECT_EQ(pump.GetResultLength(), 0u);
}

TEST_F(PumpTest, ProgressPointsAreOldestFirstWithTheirFigures)
{
    ASSERT_TRUE(MakeUserFile(AccountPath(u"p"), CUserProfile(), {}));
    AddResults(u"p", {MakeResult(10, 60000, 300, 290), MakeResult(30, 60000, 1, 1),
                      MakeResult(10, 30000, 100, 70), MakeResult(10, 999, 50, 50),
                      MakeResult(10, 60000, 0, 0), MakeResult(10, 60000, 10, 20)});
    Login(u"p");
    // The first argument weighs each error, here 5; only the five kind-10 results are listed,
    // oldest first, and the kind-30 one is skipped.
    ASSERT_TRUE(pump.ListProgressPoints(5, 10, 800));
    const auto points = Records<CProgressPoint>(pump);
    ASSERT_EQ(points.size(), 5u);
    struct Expect
    {
        uint32_t seconds;
        uint8_t accuracy;
        uint16_t speed;
    };
    const Expect expect[] = {
        {60, 83, 300}, // (300 - 5 x 10) x 100 / 300
        {30, 0, 200},  // 5 x 30 >= 100
        {0, 100, 0},   // shorter than a second
        {60, 0, 0},    // nothing typed
        {60, 100, 10}, // more correct than typed counts as no error
    };
    for (size_t i = 0; i < points.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(points[i].DataType(), 10);
        EXPECT_EQ(points[i].Duration(), expect[i].seconds);
        EXPECT_EQ(points[i].GrossSpeed(), expect[i].speed);
        EXPECT_EQ(points[i].Accuracy(), expect[i].accuracy);
    }
    // The last argument caps the count; 0 gives an empty answer that still succeeds.
    ASSERT_TRUE(pump.ListProgressPoints(5, 10, 2));
    EXPECT_EQ(Records<CProgressPoint>(pump).size(), 2u);
    ASSERT_TRUE(pump.ListProgressPoints(5, 10, 0));
    EXPECT_EQ(pump.GetResultLength(), 0u);
}

TEST_F(PumpTest, RankSumsEveryAccountOfBothFormats)
{
    CUserProfile a;
    a.SetAccountNumber(17);
    ASSERT_TRUE(MakeUserFile(AccountPath(u"amy"), a, {}));
    AddResults(u"amy", {MakeResult(30, 60500, 300, 280), MakeResult(30, 30000, 100, 100),
                        MakeResult(10, 99000, 999, 0)});
    ASSERT_TRUE(MakeUserFile(AccountPath(u"ben"), CUserProfile(), {}));
    ASSERT_TRUE(test::MakePreviousFile(AccountPath(u"old"),
                                       Bytes(CUserData_Prev_2::kProfileSize, 0),
                                       {test::MakePreviousRecord(0, 30, 10000, 40, 30, u"t"),
                                        test::MakePreviousRecord(1, 30, 10000, 40, 30, u"dead")}));
    dir.Write("Account/zz.dat", "junk");

    // For kind 30, amy sums 60500 + 30000 ms to 90 seconds, 300 + 100 strokes and 20 + 0 errors;
    // her kind-10 result is left out.
    ASSERT_TRUE(pump.ListRankEntries(0, 30));
    const auto entries = Records<CRankEntry>(pump);
    // The junk zz.dat adds no entry, and ben with no records is listed with zeros.
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].AccountName(), u"amy");
    EXPECT_EQ(entries[0].AccountNumber(), 17);
    EXPECT_EQ(entries[0].Duration(), 90);
    EXPECT_EQ(entries[0].GrossStrokes(), 400);
    EXPECT_EQ(entries[0].ErrorStrokes(), 20);
    EXPECT_EQ(entries[1].AccountName(), u"ben");
    EXPECT_EQ(entries[1].GrossStrokes(), 0);
    EXPECT_EQ(entries[2].AccountName(), u"old");
    // Of the previous-format file's two records only one is counted: 40 strokes and 10 errors.
    EXPECT_EQ(entries[2].GrossStrokes(), 40);
    EXPECT_EQ(entries[2].ErrorStrokes(), 10);
    // Any first argument but 0 is refused with InvalidParameter.
    EXPECT_FALSE(pump.ListRankEntries(1, 30));
    EXPECT_EQ(GetLastError(), err::InvalidParameter);
}

TEST_F(PumpTest, ContentRequests)
{
    std::string prose;
    while (prose.size() < 300)
        prose += "The quick brown fox jumps over the lazy dog. ";
    prose.resize(300);
    dir.Write("TestTexts/Prose/short.txt", prose);
    dir.Write("TestTexts/Prose/empty.txt", "");
    ASSERT_TRUE(pump.ListTestTexts(u"Prose"));
    // The answer is 1048 bytes; the name field sits at offset 6 and the description field at 526,
    // each 260 UTF-16 units.
    ASSERT_EQ(pump.GetResultLength(), 1048u);
    EXPECT_EQ(LoadUtf16Field(pump.Result().data() + 6, 260), u"short");
    // A 300-byte text is shown as 1 KB through the "%d KB, %s" format.
    EXPECT_EQ(LoadUtf16Field(pump.Result().data() + 526, 260).substr(0, 5), u"1 KB,");
    ASSERT_TRUE(pump.ListTestCategories());
    ASSERT_EQ(pump.GetResultLength(), 1052u);
    // The byte after the 1048 bytes of text list is the test type, 0 when no testcfg.ini exists.
    EXPECT_EQ(pump.Result()[1048], 0); // no testcfg.ini: test type 0
}

} // namespace
} // namespace kf
