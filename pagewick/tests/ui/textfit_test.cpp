// pagewick's windows in German and French, with a queue and the option grid filled: no text is
// cut by its control, no column title or cell by its column, no menu entry by its menu. Each
// window is drawn into textfit/<language>_<window>.png to look at when one is reported.
#include "core/uitext.h"
#include "helpers/qtsupport.h"
#include "helpers/testpdf.h"
#include "ui/frmmain.h"
#include "ui/frmmenu.h"
#include "ui/frmoptions.h"
#include "ui/frmsuggest.h"
#include "ui/imagebutton.h"

#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace pw {
namespace {

// TextFit gathers misfits across several windows, so one test run lists every cut text rather than
// stopping at the first.
class TextFit
{
public:
    void Check(QWidget* window, const QString& name)
    {
        // The window is shown and given time to lay out and paint, because the widget sizes
        // compared below are only final after that.
        window->show();
        QTest::qWait(60);
        // This creates the picture folder relative to the working directory; it does nothing if
        // the folder already exists.
        QDir().mkpath(QStringLiteral("textfit"));
        window->grab().save(QStringLiteral("textfit/%1.png").arg(name));
        // isVisibleTo(window) skips children hidden inside the window, and the width check skips
        // collapsed ones.
        for (QWidget* w : window->findChildren<QWidget*>())
            if (w->isVisibleTo(window) && w->width() > 0)
                CheckControl(w, name);
    }
    const std::vector<std::string>& Misfits() const { return m_misfits; }

private:
    void Report(const QString& window, QWidget* w, const QString& text, int need, int room)
    {
        // The text is cut to 60 characters so a long wrapped label keeps the message to one line.
        m_misfits.push_back(QStringLiteral("%1: %2 \"%3\" needs %4 px, has %5")
                                .arg(window, QString::fromLatin1(w->metaObject()->className()), text.left(60))
                                .arg(need)
                                .arg(room)
                                .toStdString());
    }

    void CheckControl(QWidget* w, const QString& window)
    {
        // These metrics are used only for the combo box items below.
        const QFontMetrics fm(w->font());
        if (auto* label = qobject_cast<QLabel*>(w)) {
            // Empty labels and labels that show a picture have no text to measure.
            if (label->text().isEmpty() || !label->pixmap().isNull())
                return;
            // A wrapping label is measured by height at its current width, with 1 px of slack. For
            // example, heightForWidth 34 against a height of 32 is reported, because 34 > 33.
            if (label->wordWrap()) {
                if (label->heightForWidth(label->width()) > label->height() + 1)
                    Report(window, w, label->text(), label->heightForWidth(label->width()), label->height());
            } else if (label->sizeHint().width() > label->width() + 1) {
                Report(window, w, label->text(), label->sizeHint().width(), label->width());
            }
        } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
            // A skin button is its picture, which carries its words in the language.
            if (!qobject_cast<ImageButton*>(w) && !button->text().isEmpty() &&
                button->sizeHint().width() > button->width() + 1)
                Report(window, w, button->text(), button->sizeHint().width(), button->width());
        } else if (auto* list = qobject_cast<QComboBox*>(w)) {
            // Each item, not only the current one, must fit, plus 24 px for the frame and arrow.
            // For example, a 180 px item in a 200 px combo needs 204 px and is reported.
            for (int i = 0; i < list->count(); ++i)
                if (fm.horizontalAdvance(list->itemText(i)) + 24 > list->width())
                    Report(window, w, list->itemText(i), fm.horizontalAdvance(list->itemText(i)) + 24,
                           list->width());
        } else if (auto* tree = qobject_cast<QTreeWidget*>(w)) {
            CheckTree(tree, window);
        }
    }

    // Column titles and the cells of every row within their columns (a margin of 6 on either side).
    void CheckTree(QTreeWidget* tree, const QString& window)
    {
        const QFontMetrics cells(tree->font());
        const QFontMetrics titles(tree->header()->font());
        for (int col = 0; col < tree->columnCount(); ++col) {
            if (tree->isColumnHidden(col))
                continue;
            // A 6 px margin on each side: a 100 px column leaves 88 px of room.
            const int room = tree->columnWidth(col) - 12;
            const QString title = tree->headerItem()->text(col);
            // Titles count only while the header is shown.
            if (!tree->isHeaderHidden() && titles.horizontalAdvance(title) > room)
                Report(window, tree, title, titles.horizontalAdvance(title), room);
            // Only top-level rows are measured; child items are not visited.
            for (int row = 0; row < tree->topLevelItemCount(); ++row) {
                const QString text = tree->topLevelItem(row)->text(col);
                // Only column 0 pays one indentation step, and only when the root is decorated.
                const int indent = col == 0 ? tree->indentation() * (tree->rootIsDecorated() ? 1 : 0) : 0;
                if (cells.horizontalAdvance(text) + indent > room)
                    Report(window, tree, text, cells.horizontalAdvance(text) + indent, room);
            }
        }
    }

    std::vector<std::string> m_misfits;
};

// A popup menu's entries within the menu as it opens.
void CheckMenu(QMenu* menu, const QString& window, std::vector<std::string>& misfits)
{
    // The menu is opened at a fixed point and given time to lay out, so actionGeometry gives real
    // sizes.
    menu->popup(QPoint(100, 100));
    QTest::qWait(30);
    menu->grab().save(QStringLiteral("textfit/%1.png").arg(window));
    for (QAction* action : menu->actions()) {
        const QRect where = menu->actionGeometry(action);
        // text() returns a copy, so removing the mnemonic '&' does not change the action; the '&'
        // is taken out because it is not drawn.
        const int need = menu->fontMetrics().horizontalAdvance(action->text().remove(QLatin1Char('&')));
        if (!action->isSeparator() && need > where.width())
            misfits.push_back(QStringLiteral("%1: \"%2\" needs %3 px, has %4")
                                  .arg(window, action->text())
                                  .arg(need)
                                  .arg(where.width())
                                  .toStdString());
    }
    // Hiding the menu lets the next popup open on its own.
    menu->hide();
}

class PagewickTextFitTest : public ::testing::TestWithParam<const char*>
{
protected:
    // The language is switched before each parameter's checks, and TearDown restores English so
    // later tests see the default wording.
    void SetUp() override { SetUiLanguage(GetParam()); }
    void TearDown() override { SetUiLanguage("en"); }
    test::WindowWorld world;
};

TEST_P(PagewickTextFitTest, EveryTextFitsItsControl)
{
    const QString language = QString::fromLatin1(GetParam());
    TextFit fit;
    std::vector<std::string> menus;
    {
        frmMain window(world.context);
        fit.Check(&window, language + QStringLiteral("_main_empty"));
        QStringList files;
        // A long file name with an umlaut stresses the queue's file name column.
        for (const char* name : {"Jahresbericht 2024 der Geschäftsführung.pdf", "Protokoll.pdf"}) {
            const std::string path = world.work / name;
            // If the PDF cannot be written, the test stops here.
            ASSERT_TRUE(test::WritePdf(path, {"Seite eins", "Seite zwei"}));
            files << FromNative(path);
        }
        window.QueuePaths(files);
        // This waits for the queued files to show up as rows before the second check.
        QTest::qWait(100);
        fit.Check(&window, language + QStringLiteral("_main_queue"));
        auto* menu = window.findChild<frmMenu*>();
        ASSERT_NE(menu, nullptr);
        // Popups 0 to 3 are checked; their misfits go into a separate list from the windows'.
        for (int i = 0; i < 4; ++i)
            CheckMenu(menu->Menu(frmMenu::Popup(i)), language + QStringLiteral("_menu_%1").arg(i), menus);
    }
    {
        // Each dialog is built only after the main window is gone.
        frmOptions options(world.context, 0, nullptr);
        fit.Check(&options, language + QStringLiteral("_options"));
    }
    {
        frmSuggest suggest(world.context, nullptr);
        fit.Check(&suggest, language + QStringLiteral("_feedback"));
    }
    // Failures are added only after every window and menu has been drawn, so every picture exists
    // when a misfit is reported.
    for (const std::string& misfit : fit.Misfits())
        ADD_FAILURE() << misfit;
    for (const std::string& misfit : menus)
        ADD_FAILURE() << misfit;
}

// The name generator maps "de" to German and every other parameter to French.
INSTANTIATE_TEST_SUITE_P(Languages, PagewickTextFitTest, ::testing::Values("de", "fr"),
                         [](const auto& info) { return std::string(info.param) == "de" ? "German" : "French"; });

} // namespace
} // namespace pw
