// Every window of the login, the new-user wizard, the password change and the options, in
// German and in French: no text is cut by its control or runs past its edge. Each page is
// also drawn into textfit/<language>_<window>.png in the test's working folder, to look at
// when a text is reported.
#include "content/locallayouts.h"
#include "kf_testpaths.h"
#include "testsupport/ui/textfit.h"
#include "users/ui/dlg_wizard.h"
#include "users/ui/dlgchangepasswd.h"
#include "users/ui/dlglogin.h"
#include "users/ui/optionsheet.h"
#include "users/ui/optionspage.h"
#include "users/ui/tests/logintestkit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>

namespace kf {
namespace {

using test::TempDir;
using test::TextFit;
using test::TestLoginHost;

std::vector<LayoutListItem> Layouts(CPump_TypingData& supplier)
{
    std::vector<LayoutListItem> items;
    if (!supplier.ListKeyboardLayouts())
        return items;
    const ByteSpan answer = supplier.Result();
    for (size_t at = 0; at + LayoutListItem::kSize <= answer.size(); at += LayoutListItem::kSize) {
        items.emplace_back();
        items.back().Assign(answer.subspan(at, LayoutListItem::kSize));
    }
    return items;
}

class TextFitTest : public ::testing::TestWithParam<const char16_t*>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(test::CopyTreeWithoutPrograms(KF_STAGE_DIR, dir.path()));
        host = std::make_unique<TestLoginHost>(dir.Folder());
        // An account, so the login window does not open the wizard by itself.
        CUserProfile p;
        ASSERT_TRUE(host->Supplier().LoadDefaultProfile(p));
        p.SetAccountName(u"anna");
        p.SetFullName(u"Anna Berg");
        ASSERT_TRUE(host->Supplier().CreateUserFile(u"anna", p));
        ASSERT_TRUE(host->UseLanguage(GetParam()));
        language = QString::fromStdU16String(GetParam());
    }

    TempDir dir;
    std::unique_ptr<TestLoginHost> host;
    QString language;
};

TEST_P(TextFitTest, EveryTextFitsItsControl)
{
    TextFit fit;
    CUserProfile profile;
    ASSERT_TRUE(host->Supplier().LoadDefaultProfile(profile));
    profile.SetAccountName(u"anna");
    profile.SetFullName(u"Anna Berg");
    profile.SetKeyboardLayoutFile(u"US");
    const std::vector<LayoutListItem> layouts = Layouts(host->Supplier());

    {
        CDlgLogin login(*host, false);
        fit.Check(&login, language + QStringLiteral("_login"));
        login.reject();
    }
    {
        CDlgChangePasswd password(*host, true);
        fit.Check(&password, language + QStringLiteral("_password"));
    }
    {
        COptionSheet sheet(*host, profile, {}, layouts);
        QComboBox* themes = nullptr;
        for (int i = 0; i < sheet.PageCount(); ++i) {
            ASSERT_TRUE(sheet.SetActivePage(i));
            fit.Check(&sheet, language + QStringLiteral("_options_%1").arg(i));
            if (auto* page = qobject_cast<COptionsPage*>(sheet.Page(i)); page && !themes)
                themes = qobject_cast<QComboBox*>(page->Control("theme"));
        }
        // The colour themes read in the language too.
        ASSERT_NE(themes, nullptr);
        EXPECT_EQ(themes->itemText(0), language == QStringLiteral("de") ? QStringLiteral("Hafenblau")
                                                                        : QStringLiteral("Bleu du port"));
    }
    {
        CDlg_Wizard wizard(*host, profile, layouts);
        for (int i = 0; i < wizard.PageCount(); ++i) {
            ASSERT_EQ(wizard.ActiveIndex(), i);
            fit.Check(&wizard, language + QStringLiteral("_wizard_%1").arg(i));
            if (i == 0)
                static_cast<CDlg_NewUserWizard_1*>(wizard.Page(0))->AccountEdit()->setText(QStringLiteral("bert"));
            if (i + 1 < wizard.PageCount())
                wizard.WizardNext();
        }
    }
    for (const std::string& misfit : fit.Misfits())
        ADD_FAILURE() << misfit;
}

// The check itself: a label, a box, a drop-down list and a list narrower than their texts are
// reported, a label that wraps its text into enough height is not.
TEST(TextFitCheck, FindsCutTexts)
{
    QWidget window;
    window.resize(400, 300);
    auto* cut = new QLabel(QStringLiteral("Zeichen für Tabulatoren und Leerzeichen:"), &window);
    cut->setGeometry(10, 10, 60, 20);
    auto* wrapped = new QLabel(QStringLiteral("Ein langer Satz, der in mehreren Zeilen steht."), &window);
    wrapped->setWordWrap(true);
    wrapped->setGeometry(10, 40, 120, 120);
    auto* box = new QCheckBox(QStringLiteral("Korrigieren mit der Rücktaste erlauben"), &window);
    box->setGeometry(10, 170, 50, 20);
    auto* list = new QComboBox(&window);
    list->addItems({QStringLiteral("kurz"), QStringLiteral("Schritt für Schritt, mit allen Tastenübungen")});
    list->setGeometry(10, 200, 60, 24);
    list->setFixedWidth(60); // as a fixed layout would hold it
    // A list's entries count whether or not they are scrolled into view.
    auto* entries = new QListWidget(&window);
    entries->setGeometry(200, 10, 120, 40);
    entries->addItems({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"),
                       QStringLiteral("Zahlen und Satzzeichen im Alltag")});
    TextFit fit;
    fit.Check(&window, QStringLiteral("check"));
    ASSERT_EQ(fit.Misfits().size(), 4u);
    EXPECT_NE(fit.Misfits()[0].find("QLabel"), std::string::npos);
    EXPECT_NE(fit.Misfits()[1].find("QCheckBox"), std::string::npos);
    EXPECT_NE(fit.Misfits()[2].find("QComboBox"), std::string::npos);
    EXPECT_NE(fit.Misfits()[3].find("Zahlen und Satzzeichen"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Languages, TextFitTest, ::testing::Values(u"de", u"fr"),
                         [](const auto& info) { return info.param == std::u16string_view(u"de") ? "German" : "French"; });

} // namespace
} // namespace kf
