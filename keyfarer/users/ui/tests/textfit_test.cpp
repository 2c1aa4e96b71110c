// Every window of the login, the new-user wizard, the password change and the options, in
// German and in French: no text is cut by its control or runs past its edge. Each page is
// also drawn into textfit/<language>_<window>.png in the test's working folder, to look at
// when a text is reported.
#include "content/locallayouts.h"
#include "kf_testpaths.h"
#include "skin/ui/skingroupbox.h"
#include "users/ui/dlg_wizard.h"
#include "users/ui/dlgchangepasswd.h"
#include "users/ui/dlglogin.h"
#include "users/ui/optionsheet.h"
#include "users/ui/tests/logintestkit.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QStyle>
#include <QStyleOptionComboBox>

namespace kf {
namespace {

using test::TempDir;
using test::TestLoginHost;

// One line per text that does not fit: the window, the control, the text and the room.
class TextFit
{
public:
    void Check(QWidget* window, const QString& name)
    {
        window->show();
        for (int i = 0; i < 3; ++i) {
            QApplication::processEvents();
            QTest::qWait(10);
        }
        QDir().mkpath(QStringLiteral("textfit"));
        window->grab().save(QStringLiteral("textfit/%1.png").arg(name));
        for (QWidget* w : window->findChildren<QWidget*>()) {
            if (w->isVisibleTo(window) && w->width() > 0)
                CheckControl(w, name);
        }
    }
    const std::vector<std::string>& Misfits() const { return m_misfits; }

private:
    void Report(const QString& window, QWidget* w, const QString& text, int need, int room)
    {
        m_misfits.push_back(QStringLiteral("%1: %2 \"%3\" needs %4 px, has %5")
                                .arg(window, QString::fromLatin1(w->metaObject()->className()),
                                     text.left(60))
                                .arg(need)
                                .arg(room)
                                .toStdString());
    }

    void CheckControl(QWidget* w, const QString& window)
    {
        const QFontMetrics fm(w->font());
        if (auto* label = qobject_cast<QLabel*>(w)) {
            const QString text = label->text();
            if (text.isEmpty() || Qt::mightBeRichText(text))
                return;
            const QRect room = label->contentsRect();
            if (label->wordWrap()) {
                const int need = label->heightForWidth(label->width());
                if (need > label->height() + 1)
                    Report(window, w, text, need, label->height());
            } else {
                int widest = 0;
                for (const QString& line : text.split(QLatin1Char('\n')))
                    widest = std::max(widest, fm.horizontalAdvance(line));
                if (widest > room.width() + 1)
                    Report(window, w, text, widest, room.width());
            }
        } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
            if (!button->text().isEmpty() && button->sizeHint().width() > button->width() + 1)
                Report(window, w, button->text(), button->sizeHint().width(), button->width());
        } else if (auto* list = qobject_cast<QComboBox*>(w)) {
            // The closed list shows the chosen entry; any entry may be the chosen one.
            int widest = 0;
            QString longest;
            for (int i = 0; i < list->count(); ++i)
                if (fm.horizontalAdvance(list->itemText(i)) > widest) {
                    widest = fm.horizontalAdvance(list->itemText(i));
                    longest = list->itemText(i);
                }
            QStyleOptionComboBox option;
            option.initFrom(list);
            const int need = list->style()
                                 ->sizeFromContents(QStyle::CT_ComboBox, &option,
                                                    QSize(widest, fm.height()), list)
                                 .width();
            if (widest > 0 && need > list->width() + 1)
                Report(window, w, longest, need, list->width());
        } else if (auto* group = qobject_cast<CSkinGroupBox*>(w)) {
            const int need = fm.horizontalAdvance(group->Title()) + 16;
            if (!group->Title().isEmpty() && need > group->width())
                Report(window, w, group->Title(), need, group->width());
        }
    }

    std::vector<std::string> m_misfits;
};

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
        for (int i = 0; i < sheet.PageCount(); ++i) {
            ASSERT_TRUE(sheet.SetActivePage(i));
            fit.Check(&sheet, language + QStringLiteral("_options_%1").arg(i));
        }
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

// The check itself: a label, a box and a list narrower than their texts are reported, a
// label that wraps its text into enough height is not.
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
    TextFit fit;
    fit.Check(&window, QStringLiteral("check"));
    ASSERT_EQ(fit.Misfits().size(), 3u);
    EXPECT_NE(fit.Misfits()[0].find("QLabel"), std::string::npos);
    EXPECT_NE(fit.Misfits()[1].find("QCheckBox"), std::string::npos);
    EXPECT_NE(fit.Misfits()[2].find("QComboBox"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Languages, TextFitTest, ::testing::Values(u"de", u"fr"),
                         [](const auto& info) { return info.param == std::u16string_view(u"de") ? "German" : "French"; });

} // namespace
} // namespace kf
