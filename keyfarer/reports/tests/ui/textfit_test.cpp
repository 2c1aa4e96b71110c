// The statistics sheet's pages in German and French, filled with a pupil's results: no text is
// cut by its control, no column title or cell by its column. Each page is drawn into
// textfit/<language>_<page>.png to look at when one is reported.
#include "reports/ui/statisticssheet.h"
#include "kf_testpaths.h"

#include "../statfixtures.h"

#include "content/interfacelanguage.h"
#include "content/keyboardlayout.h"
#include "content/privileges.h"
#include "content/resstring.h"
#include "platform/localeform.h"
#include "platform/utf.h"
#include "reports/statdatatypes.h"
#include "reports/ui/dlgstat_history.h"
#include "reports/ui/dlgstat_rank.h"
#include "session/keydelayblock.h"
#include "skin/typingaspect.h"
#include "testsupport/ui/textfit.h"
#include "users/pump_typingdata.h"
#include "users/suppliermessagesink.h"

#include <QFile>

#include <gtest/gtest.h>

namespace kf {
namespace {

using test::RatingProfile;
using test::StatResult;
using test::TextFit;

// Swallows every supplier error, so the pump has a sink to report to and the test produces no
// output from it.
class NoSink : public SupplierMessageSink
{
public:
    void ShowSupplierError(std::u16string_view, std::u16string_view, uint32_t) override {}
};

// Parameterised by the interface language code ("de" or "fr"). Every instance loads that
// language's texts and number form, the German keyboard layout, and a data folder holding two
// users.
class StatisticsTextFitTest : public ::testing::TestWithParam<const char16_t*>
{
protected:
    void SetUp() override
    {
        // The stage path ends in "/", so the file paths below are simply appended to it.
        const std::u16string stage = FromUtf8(std::string(KF_STAGE_DIR) + "/");
        ASSERT_TRUE(look.Init(stage));
        ASSERT_TRUE(strings.LoadStringFile(stage + u"SysDat/StringRes.txt"));
        ASSERT_TRUE(ApplyInterfaceLanguage(strings, stage + u"SysDat/", GetParam()));
        // The locale form is process-wide and is put back to English in TearDown.
        SetLocaleForm(GetParam());
        // The same German layout is used for both languages.
        QFile f(QString::fromUtf8(KF_STAGE_DIR) + QStringLiteral("/Data/KBLayout/German.kbl"));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        ASSERT_TRUE(layout.LoadLayoutImage(
            ByteSpan(reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size())), true));

        // A year of a pupil's work: tests on long titles, lessons, free typing, a game; a
        // classmate beside her for the rank page.
        std::vector<CResultRecord> anna;
        // i runs 0..29, so the two counts rise from 1500/1450 to 2950/2900, and the last argument
        // runs 1..28 and then 1, 2 again.
        for (uint32_t i = 0; i < 30; ++i)
            anna.push_back(StatResult(stat::kTypeTest, 600000, 1500 + 50 * i, 1450 + 50 * i,
                                      u"Alltagstexte\\Die Bäckerei an der Ecke", uint16_t(1 + i % 28)));
        anna.push_back(StatResult(stat::kTypeLesson, 60000, 100, 100, u"G und H: die Zeigefinger greifen nach innen"));
        anna.push_back(StatResult(stat::kTypeFreeTyping, 60000, 120, 110));
        options.SetAccountCreated(1700000000);
        options.SetLoginCount(117);
        options.SetTestTypingTime(24000000);
        // A long, hyphenated name with umlauts, to stress the width of any control that shows it.
        options.SetFullName(u"Annemarie Müller-Lüdenscheidt");
        const KeyDelayBlock block = KeyDelayBlock::FromItems({{u'ö', 900}, {u'q', 400}, {u'f', 150}});
        // Only the first block.size() entries of the profile's table are overwritten; the rest
        // keep what RatingProfile filled in.
        std::copy(block.data(), block.data() + block.size(), options.KeyDelayTable().begin());
        ASSERT_TRUE(data.AddUser("anna", options, anna));
        // A second user, so the rank page has more than one entry.
        ASSERT_TRUE(data.AddUser("bernhard", RatingProfile(5, false),
                                 {StatResult(stat::kTypeTest, 30000, 400, 400)}));
        pump.SetDataFolder(data.Folder());
        pump.SetMessageSink(&sink);
        pump.SetTexts({u"", u"", strings.Get(u"IDS_USEDATATYPE_FREETYPE")});
        // Anna's file becomes the supplier's user file, so every page shows her results.
        ASSERT_TRUE(pump.Store().AttachUserFile(data.UserPath("anna")));

        env.look = &look;
        // The lambda captures this, so the sheet must not outlive the fixture; it is created
        // inside the test body.
        env.texts = [this](std::u16string_view key) { return strings.Get(key); };
        env.supplier = &pump;
        env.options = &options;
        env.privileges = &privileges;
        env.keyboardLayout = &layout;
        // Print requests do nothing, so no control on a page can start a real print during the
        // check.
        env.printReport = [](const StatisticsPrintRequest&) {};
        env.printDiploma = [](const CResultRecord&) {};
        // Reset before each instance, so a page left active by an earlier language does not carry
        // over into this one.
        StatisticsSheet::SetLastActivePage(0);
    }

    CTypingAspect look;
    CResString strings;
    CKeyboardLayout layout;
    test::StatDataFolder data;
    NoSink sink;
    CPump_TypingData pump;
    CUserProfile options = RatingProfile(5, true, 180, 85);
    CPrivileges privileges = CPrivileges::GrantAll();
    StatisticsEnvironment env;

    // Stops German or French number forms from leaking into tests that run later.
    void TearDown() override { SetLocaleForm(kEnglish); }
};

// Every page is checked and drawn first, and the misfits are only reported at the end, so one
// failing page does not hide the rest.
TEST_P(StatisticsTextFitTest, EveryTextFitsItsControl)
{
    const QString language = QString::fromStdU16String(GetParam());
    TextFit fit;
    StatisticsSheet sheet(env);
    // The history and rank pages at indexes 1 and 2 are used below.
    ASSERT_GE(sheet.PageCount(), 4);
    for (int i = 0; i < sheet.PageCount(); ++i) {
        ASSERT_TRUE(sheet.SetActivePage(i));
        // The name becomes, for example, "de_statistics_0".
        fit.Check(&sheet, language + QStringLiteral("_statistics_%1").arg(i));
    }
    // Each kind of result on the history page and the rank page.
    for (const uint8_t type : {stat::kTypeLesson, stat::kTypeTest, stat::kTypeFreeTyping}) {
        // The page is selected again on each pass, because the previous pass left page 2 active.
        ASSERT_TRUE(sheet.SetActivePage(1));
        sheet.HistoryPage()->SelectDataType(type);
        // The numeric value of the type constant goes into the name.
        fit.Check(&sheet, language + QStringLiteral("_statistics_history_%1").arg(type));
        ASSERT_TRUE(sheet.SetActivePage(2));
        sheet.RankPage()->SelectDataType(type);
        fit.Check(&sheet, language + QStringLiteral("_statistics_rank_%1").arg(type));
    }
    // One failure is reported per misfit, each carrying its own description.
    for (const std::string& misfit : fit.Misfits())
        ADD_FAILURE() << misfit;
}

// The generated test names end in German or French; any parameter other than "de" is named French.
INSTANTIATE_TEST_SUITE_P(Languages, StatisticsTextFitTest, ::testing::Values(u"de", u"fr"),
                         [](const auto& info) { return info.param == std::u16string_view(u"de") ? "German" : "French"; });

} // namespace
} // namespace kf
