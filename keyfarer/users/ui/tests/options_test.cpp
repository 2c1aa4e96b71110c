// The option sheets and the connection page, driven offscreen on a copy of the staged
// installation tree: refusals keep the page with the focus at the fault, a page without its
// privilege stores nothing, the typing page's locks, the skin preview, the remembered page.
#include "users/ui/tests/logintestkit.h"
#include "kf_testpaths.h"

#include "network/ui/dlgoptions_networkpara.h"
#include "platform/codes.h"
#include "platform/profile.h"
#include "skin/ui/kfradiobutton.h"
#include "skin/ui/skinpreviewctrl.h"
#include "skin/ui/tavropropertysheet.h"
#include "users/ui/dlg_newuserwizard_6.h"
#include "users/ui/dlglogin.h"
#include "users/ui/dlgoptions_game.h"
#include "users/ui/dlgoptions_general.h"
#include "users/ui/dlgoptions_skin.h"
#include "users/ui/dlgoptions_standview.h"
#include "users/ui/dlgoptions_typing.h"
#include "users/ui/optionsheet.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QLabel>

#include "platform/qt/qtext.h"
#include "platform/utf.h"

#include <gtest/gtest.h>

namespace kf {
namespace {

using test::TempDir;
using test::TestLoginHost;
using test::WhenModalOpens;

// Each test starts from a fresh copy of the staged tree (regular files named keyfarer and kftool
// are skipped), a host reading its strings and data from that copy, and the supplier's shipped
// default profile renamed to anna.
class OptionsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The copy has to succeed before the host is built, because the host's constructor loads
        // SysDat/StringRes.txt and the Data folder from this tree.
        ASSERT_TRUE(test::CopyTreeWithoutPrograms(KF_STAGE_DIR, tree.path()));
        host = std::make_unique<TestLoginHost>(tree.Folder());
        // The account and full names are set after loading, so they override whatever the shipped
        // profile holds.
        ASSERT_TRUE(host->Supplier().LoadDefaultProfile(profile));
        profile.SetAccountName(u"anna");
        profile.SetFullName(u"Anna");
    }

    // Activates the first page that casts to Page, so that page's activation code runs before the
    // test touches it. The result of SetActivePage is ignored, so the page is returned even if the
    // sheet refused the switch. Gives nullptr when no page matches.
    template <typename Page> Page* PageOf(COptionSheet& sheet)
    {
        for (int i = 0; i < sheet.PageCount(); ++i)
            if (auto* p = qobject_cast<Page*>(sheet.Page(i))) {
                sheet.SetActivePage(i);
                return p;
            }
        return nullptr;
    }

    // setText fills the edit without key events. A failed ASSERT here leaves only this helper, not
    // the test, so the calling test keeps running.
    static void Type(QWidget* control, const QString& text)
    {
        auto* edit = qobject_cast<QLineEdit*>(control);
        ASSERT_TRUE(edit);
        edit->setText(text);
    }

    TempDir tree;
    std::unique_ptr<TestLoginHost> host;
    CUserProfile profile;
};

// An accuracy of 9 lies below the range, so OK must be refused without closing the sheet or
// writing to the profile; 10, the lower bound itself, must then pass.
TEST_F(OptionsTest, RefusedValueKeepsThePageOpenWithTheFocusOnTheEdit)
{
    const CUserProfile before = profile;
    COptionSheet sheet(*host, profile, {}, {});
    sheet.show();
    auto* general = PageOf<CDlgOptions_General>(sheet);
    ASSERT_TRUE(general);
    Type(general->Control("accuracy"), QStringLiteral("9"));
    sheet.accept();
    EXPECT_NE(sheet.result(), QDialog::Accepted);
    EXPECT_TRUE(sheet.isVisible());
    ASSERT_EQ(host->MessageKeys(), std::vector<std::u16string>{u"IDS_ERR_ESTIMATERANGE"});
    // The host formats the message from the string table with the page's arguments, so the range
    // limits show up in the recorded text.
    EXPECT_NE(host->Messages()[0].text.find(u" 10 -- 100 "), std::u16string::npos);
    EXPECT_EQ(host->Messages()[0].style, unsigned(kMbError));
    EXPECT_EQ(sheet.focusWidget(), general->Control("accuracy"));
    // Another tab cannot be reached either while the value stands.
    EXPECT_FALSE(sheet.SetActivePage(0));
    EXPECT_TRUE(profile == before);

    Type(general->Control("accuracy"), QStringLiteral("10"));
    sheet.accept();
    EXPECT_EQ(sheet.result(), QDialog::Accepted);
    EXPECT_EQ(profile.PassAccuracy(), 10);
}

// Switching the unit from 0 to 1 shows the full mark of 200 as 40. OK stores the unit but keeps
// the full mark at 200, so the conversion affects only what the page shows.
TEST_F(OptionsTest, SpeedUnitConvertsTheFullMarkOnThePage)
{
    profile.SetSpeedUnitWpm(0);
    profile.SetSingleFullmark(200);
    COptionSheet sheet(*host, profile, {}, {});
    auto* general = PageOf<CDlgOptions_General>(sheet);
    auto* unit = qobject_cast<QComboBox*>(general->Control("unit"));
    ASSERT_TRUE(unit);
    unit->setCurrentIndex(1);
    // setCurrentIndex does not emit activated in Qt, so the signal is sent by hand, the way a
    // user's pick would send it.
    emit unit->activated(1);
    EXPECT_EQ(general->State().fullmark, u"40");
    sheet.accept();
    EXPECT_EQ(profile.SpeedUnitWpm(), 1);
    EXPECT_EQ(profile.SingleFullmark(), 200u);
    EXPECT_EQ(profile.SinglePass(), 120u);
}

// OK on every page of a new account changes nothing the user did not touch: a font the
// system lacks, the shipped text length that fits no list entry and a layout no longer
// installed all stay as they are.
TEST_F(OptionsTest, OkKeepsWhatThePagesCannotShow)
{
    profile.SetFontName(u"Tahoma");
    profile.SetKeyboardLayoutFile(u"Gone");
    // The shipped text length, 4096, is a precondition: the test needs a value that matches no
    // list entry.
    ASSERT_EQ(profile.ReviewGenerateSize(), 4096u);
    const CUserProfile before = profile;
    COptionSheet sheet(*host, profile, {}, {});
    // Every page is activated once, so all of them load their controls before OK.
    for (int i = 0; i < sheet.PageCount(); ++i)
        sheet.SetActivePage(i);
    // The general page's caption is its own, not the sheet's title.
    auto* general = PageOf<CDlgOptions_General>(sheet);
    EXPECT_NE(general->Title(), sheet.windowTitle());
    sheet.accept();
    EXPECT_EQ(sheet.result(), QDialog::Accepted);
    EXPECT_EQ(profile.FontName(), u"Tahoma");
    EXPECT_EQ(profile.ReviewGenerateSize(), 4096u);
    EXPECT_EQ(profile.TrainGenerateSize(), before.TrainGenerateSize());
    EXPECT_EQ(profile.KeyboardLayoutFile(), u"Gone");
    // A new account's shipped font is one the font list holds.
    auto* view = PageOf<CDlgOptions_StandView>(sheet);
    auto* fonts = qobject_cast<QComboBox*>(view->Control("font"));
    ASSERT_TRUE(fonts);
    CUserProfile shipped;
    ASSERT_TRUE(host->Supplier().LoadDefaultProfile(shipped));
    EXPECT_GE(fonts->findText(ToQString(shipped.FontName())), 0)
        << ToUtf8(shipped.FontName());
}

// The font list offers every family the system has, one made for the Chinese scripts alone
// too (a font of the test's own, with the Chinese characters of GB2312 and no Latin letters);
// while the separate typing line is on it holds the fixed-width families and says why.
TEST_F(OptionsTest, FontListHoldsEveryFamilyAndBesideTheTypingLineTheFixedWidthOnes)
{
    // Registers the test's own font. The Remove guard unregisters it on every exit, including one
    // taken by a failed ASSERT.
    const int id = QFontDatabase::addApplicationFont(QStringLiteral(KF_TEST_DATA_DIR "/moyuhei-chinese-only.ttf"));
    ASSERT_GE(id, 0);
    struct Remove
    {
        int id;
        ~Remove() { QFontDatabase::removeApplicationFont(id); }
    } remove{id};
    const QString chinese = QStringLiteral("Moyu Hei");
    // These checks confirm the font is a Chinese-only family; without them the family check below
    // would prove nothing.
    ASSERT_TRUE(QFontDatabase::applicationFontFamilies(id).contains(chinese));
    ASSERT_TRUE(QFontDatabase::writingSystems(chinese).contains(QFontDatabase::SimplifiedChinese));
    ASSERT_FALSE(QFontDatabase::writingSystems(chinese).contains(QFontDatabase::Latin));

    profile.SetDoubleLineView(0);
    profile.SetFontName(u"DejaVu Sans Mono");
    COptionSheet sheet(*host, profile, {}, {});
    auto* view = PageOf<CDlgOptions_StandView>(sheet);
    ASSERT_NE(view, nullptr);
    // The sheet is shown because isVisible stays false while any ancestor is hidden, so the note's
    // visibility can only be checked once the sheet is on screen.
    sheet.show();
    auto* fonts = qobject_cast<QComboBox*>(view->Control("font"));
    auto* doubleLine = qobject_cast<QAbstractButton*>(view->Control("doubleline"));
    ASSERT_TRUE(fonts && doubleLine);
    QLabel* note = nullptr;
    // The note is located by the text the string table gives for IDS_CT_FONTNARROWNOTE.
    for (QLabel* label : view->findChildren<QLabel*>())
        if (label->text() == ToQString(LookupText(host->Texts(), u"IDS_CT_FONTNARROWNOTE")))
            note = label;
    ASSERT_NE(note, nullptr);

    // Private families are skipped, since the list is expected to hold only the public ones.
    for (const QString& family : QFontDatabase::families())
        if (!QFontDatabase::isPrivateFamily(family))
            EXPECT_GE(fonts->findText(family), 0) << family.toStdString();
    EXPECT_GE(fonts->findText(chinese), 0);
    EXPECT_FALSE(note->isVisible());

    // Turning the separate typing line on narrows the list to fixed-pitch families: the monospaced
    // family stays and its proportional sibling is dropped.
    doubleLine->setChecked(true);
    EXPECT_GE(fonts->findText(QStringLiteral("DejaVu Sans Mono")), 0);
    EXPECT_LT(fonts->findText(QStringLiteral("DejaVu Sans")), 0);
    // The current entry is exempt from the fixed-pitch check, so only the other entries must be
    // fixed-pitch.
    for (int i = 0; i < fonts->count(); ++i)
        if (fonts->itemText(i) != fonts->currentText())
            EXPECT_TRUE(QFontDatabase::isFixedPitch(fonts->itemText(i))) << fonts->itemText(i).toStdString();
    EXPECT_TRUE(note->isVisible());
    sheet.reject();
}

TEST_F(OptionsTest, PageWithoutItsPrivilegeIsDisabledAndStoresNothing)
{
    // With only bit 0x01 set in the option groups, the view page has no privilege.
    host->MutablePrivileges().SetU8(CPrivileges::kOptionGroups, 0x01); // typing only
    const CUserProfile before = profile;
    OptionSheetSetup setup;
    setup.kind = OptionSheetKind::Test;
    COptionSheet sheet(*host, profile, setup, {});
    auto* view = PageOf<CDlgOptions_StandView>(sheet);
    ASSERT_TRUE(view);
    for (const char* name : {"font", "fontsize", "rowspace", "bold", "backcolor"})
        EXPECT_FALSE(view->Control(name)->isEnabled()) << name;
    // A font size of 500 would be refused on an enabled page; because no message is recorded and
    // the size stays unchanged, the disabled page is neither validated nor stored.
    Type(view->Control("fontsize"), QStringLiteral("500"));
    sheet.accept();
    EXPECT_EQ(sheet.result(), QDialog::Accepted);
    EXPECT_TRUE(host->Messages().empty());
    EXPECT_EQ(profile.FontSize(), before.FontSize());
}

TEST_F(OptionsTest, TypingPageInLessonModeWhileALessonRuns)
{
    profile.SetTrainTime(10);
    OptionSheetSetup setup;
    setup.kind = OptionSheetKind::Lesson;
    // The brace list fills the typing setup in the order its struct declares its fields.
    setup.typing = {TypingPageMode::Lesson, true, false, false, true, kind::kLesson};
    COptionSheet sheet(*host, profile, setup, {});
    auto* typing = PageOf<CDlgOptions_Typing>(sheet);
    ASSERT_TRUE(typing);
    for (const char* name : {"traintime", "trainsize", "displaysize", "practicetype", "testtime",
                             "reviewtime", "allowabort", "twospace"})
        EXPECT_FALSE(typing->Control(name)->isEnabled()) << name;
    EXPECT_TRUE(typing->Control("backspace")->isEnabled());
    // Train time 0 is typed into a locked control; the profile must keep 10. Backspace stays
    // enabled, so its change is stored.
    Type(typing->Control("traintime"), QStringLiteral("0"));
    qobject_cast<QAbstractButton*>(typing->Control("backspace"))->setChecked(true);
    sheet.accept();
    EXPECT_EQ(sheet.result(), QDialog::Accepted);
    EXPECT_EQ(profile.TrainTime(), 10);
    EXPECT_EQ(profile.AllowBackspace(), 1);
}

TEST_F(OptionsTest, SkinPreviewFollowsTheSlidersAndOkStoresThem)
{
    profile.SetSkinHue(0);
    profile.SetSkinSaturation(0);
    COptionSheet sheet(*host, profile, {}, {});
    auto* skin = PageOf<CDlgOptions_Skin>(sheet);
    ASSERT_TRUE(skin);
    const QImage start = skin->Preview()->Picture();
    skin->HueSlider()->SetPos(120);
    // SetPos moves only the slider; the page reacts to positionChanged, so the test emits it as a
    // drag would.
    emit skin->HueSlider()->positionChanged(CDlgOptions_Skin::kHueSliderId, 120);
    EXPECT_NE(skin->Preview()->Picture(), start);
    // Once the hue moves, the theme list moves to its last entry.
    EXPECT_EQ(skin->ThemeList()->currentIndex(), skin->ThemeList()->count() - 1);
    // Back to the start position: exactly the first colours again.
    skin->HueSlider()->SetPos(0);
    emit skin->HueSlider()->positionChanged(CDlgOptions_Skin::kHueSliderId, 0);
    // Rendering must be deterministic: returning to hue 0 gives a picture equal to the first one.
    EXPECT_EQ(skin->Preview()->Picture(), start);
    skin->HueSlider()->SetPos(-40);
    emit skin->HueSlider()->positionChanged(CDlgOptions_Skin::kHueSliderId, -40);
    sheet.accept();
    EXPECT_EQ(profile.SkinHue(), -40);
}

// The remembered page is kept per sheet kind through a static lookup. Cancel must not record it,
// OK does, and the next sheet of that kind opens there.
TEST_F(OptionsTest, SheetReopensOnThePageLeftAtOk)
{
    OptionSheetSetup setup;
    setup.kind = OptionSheetKind::Review;
    {
        COptionSheet sheet(*host, profile, setup, {});
        EXPECT_EQ(sheet.ActiveIndex(), 0);
        sheet.SetActivePage(1);
        sheet.reject();
    }
    // This holds only if no Review sheet was accepted on another page earlier in the same process.
    EXPECT_EQ(COptionSheet::RememberedPage(OptionSheetKind::Review), 0);
    {
        COptionSheet sheet(*host, profile, setup, {});
        sheet.SetActivePage(1);
        sheet.accept();
    }
    COptionSheet sheet(*host, profile, setup, {});
    EXPECT_EQ(sheet.ActiveIndex(), 1);
}

TEST_F(OptionsTest, GameOptionsAlone)
{
    bool ran = false;
    // The watcher is set up before RunGameOptions, because that call blocks in the dialog's event
    // loop and the watcher's timer acts from inside it. The ran flag shows that the dialog
    // actually opened.
    WhenModalOpens<COptionSheet>(
        [](COptionSheet* sheet) {
            auto* game = qobject_cast<CDlgOptions_Game*>(sheet->Page(0));
            game->LevelButton(4)->setChecked(true);
            qobject_cast<QLineEdit*>(game->Control("time"))->setText(QStringLiteral("15"));
            sheet->accept();
        },
        &ran);
    EXPECT_TRUE(RunGameOptions(*host, profile, nullptr));
    EXPECT_TRUE(ran);
    EXPECT_EQ(profile.DiffiecultyLevel(), 4);
    // The speed level is not touched by the callback, so the expected 2 comes from the shipped
    // profile.
    EXPECT_EQ(profile.GameSpeedLevel(), 2);
    EXPECT_EQ(profile.GameTiming(), 15);
}

TEST_F(OptionsTest, ConnectionPageFromTheLogin)
{
    // The connection file is placed in the test's tree, so the page writes nowhere else.
    host->connectIni = tree.Folder() + u"Connect.ini";
    CDlgLogin login(*host, false);
    // Turning off the wizard offer keeps the login from opening a second modal dialog, which the
    // watcher could catch instead.
    login.SetOfferWizardWhenEmpty(false);
    bool ran = false;
    WhenModalOpens<CTavroPropertySheet>(
        [this](CTavroPropertySheet* sheet) {
            auto* page = qobject_cast<CDlgOptions_NetworkPara*>(sheet->Page(0));
            EXPECT_FALSE(page->ProxyFieldsShown());
            auto* type = qobject_cast<QComboBox*>(page->Control("type"));
            // Proxy type 3 shows the proxy fields and fills in the default port 5000.
            type->setCurrentIndex(3);
            emit type->activated(3);
            EXPECT_TRUE(page->ProxyFieldsShown());
            EXPECT_EQ(page->State().proxyPort, u"5000");
            // With the address still empty, OK is refused: one message is recorded and the focus
            // moves to the address edit.
            sheet->accept(); // no proxy address yet
            EXPECT_EQ(host->MessageKeys(), std::vector<std::u16string>{u"IDS_ERR_NETPARA_ADDR"});
            EXPECT_EQ(sheet->focusWidget(), page->Control("proxyaddress"));
            qobject_cast<QLineEdit*>(page->Control("proxyaddress"))
                ->setText(QStringLiteral("gate"));
            auto* password = qobject_cast<QLineEdit*>(page->Control("proxypassword"));
            password->setText(QStringLiteral("s3cret"));
            EXPECT_EQ(password->echoMode(), QLineEdit::Password);
            sheet->accept();
        },
        &ran);
    EXPECT_TRUE(login.EditConnection());
    EXPECT_TRUE(ran);
    EXPECT_EQ(host->connection.type, 3);
    EXPECT_EQ(host->connection.proxyAddress, u"gate");
    // The password and port are checked in the file itself; 130 is the read buffer size passed to
    // GetPrivateProfileString.
    EXPECT_EQ(GetPrivateProfileString(u"Connection", u"Proxy_Pass", u"", 130, host->connectIni),
              u"s3cret");
    EXPECT_EQ(GetPrivateProfileString(u"Connection", u"Proxy_Port", u"", 130, host->connectIni),
              u"5000");
}

} // namespace
} // namespace kf
