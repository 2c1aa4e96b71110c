// The main window offscreen, driven like a user would: clicks, keys, drops, menus, and a real
// conversion run with pdftotext.
#include "core/settingsfiles.h"
#include "core/uitext.h"
#include "helpers/qtsupport.h"
#include "helpers/testpdf.h"
#include "ui/frmmain.h"
#include "ui/frmoptions.h"
#include "ui/imagebutton.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <QToolTip>
#include <QTreeView>
#include <QTreeWidget>
#include <QUrl>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace pw {
namespace {

using test::ReadFile;

// Creates the window lazily, on the first call to Window(), so a test can write settings files or
// adjust world.context before the window reads them.
class FrmMainTest : public ::testing::Test
{
protected:
    frmMain& Window()
    {
        if (!m_window) {
            m_window = std::make_unique<frmMain>(world.context);
            m_window->show();
            QTest::qWait(80); // shaped and centred
        }
        return *m_window;
    }

    template <typename T>
    T* Find(const char* name)
    {
        T* found = Window().findChild<T*>(QString::fromLatin1(name));
        EXPECT_TRUE(found) << name;
        return found;
    }

    void Click(const char* name) { QTest::mouseClick(Find<QWidget>(name), Qt::LeftButton); }

    void ClickGridRow(int row)
    {
        auto* grid = Find<QTreeWidget>("LV2");
        // visualItemRect is in viewport coordinates, so the click goes to the viewport at the
        // centre of the row.
        const QRect cell = grid->visualItemRect(grid->topLevelItem(row));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    }

    // Sends a drag-enter and then a drop straight to the list's viewport. The enter must be
    // accepted with a copy action, or the drop would not count.
    void Drop(const QStringList& paths)
    {
        auto* list = Find<QTreeView>("LV");
        QMimeData data;
        QList<QUrl> urls;
        for (const QString& p : paths)
            urls << QUrl::fromLocalFile(p);
        data.setUrls(urls);
        const QPoint at = list->viewport()->rect().center();
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, {});
        QCoreApplication::sendEvent(list->viewport(), &enter);
        ASSERT_TRUE(enter.isAccepted());
        EXPECT_EQ(enter.dropAction(), Qt::CopyAction);
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, {});
        QCoreApplication::sendEvent(list->viewport(), &drop);
    }

    // Reads the queue's paths in queue order, which is the order the list shows.
    std::vector<std::string> Queued()
    {
        std::vector<std::string> paths;
        for (int i = 0; i < Window().Queue().Count(); ++i)
            paths.push_back(Window().Queue().At(i).path);
        return paths;
    }

    std::string Pdf(const std::string& name, const std::vector<std::string>& pages)
    {
        const std::string path = world.work / name;
        // Parent folders are created first, so names such as tree/sub/c.PDF work.
        test::MakeFolders(std::filesystem::path(path).parent_path());
        EXPECT_TRUE(test::WritePdf(path, pages));
        return path;
    }

    QString HintText() { return Find<QLabel>("lblText")->text(); }
    bool HintShown() { return !Find<QWidget>("picText")->isHidden(); }

    // World pieces used below: dialogs answers file and folder dialogs from queued lists and
    // records their prompts, messages records message boxes, desktop records opened folders and
    // beeps, and program and work are folders.
    test::WindowWorld world;
    // Resetting this pointer makes the next Window() build a fresh window that reads the settings
    // again.
    std::unique_ptr<frmMain> m_window;
};

TEST_F(FrmMainTest, StartsWithDefaults)
{
    frmMain& w = Window();
    EXPECT_EQ(w.OutputFolderText(), QString::fromStdString(world.program / "output"));
    EXPECT_EQ(Find<QLabel>("lblPB")->text(), "0%");
    EXPECT_TRUE(Find<QWidget>("imgPB")->isHidden());
    EXPECT_TRUE(HintShown());
    EXPECT_EQ(HintText(), "Drag & Drop Files Here");
    // The caption doubles the ampersand, which Qt shows as one literal ampersand rather than a
    // shortcut mark.
    EXPECT_EQ(w.DropHintCaption(), "Drag && Drop Files Here");
    EXPECT_EQ(w.ReminderIndex(), 0);
    // The feedback label exists only when a feedback endpoint is set, as the next test shows.
    EXPECT_EQ(w.findChild<QLabel*>("lblFeed"), nullptr); // no feedback service configured
    auto* grid = Find<QTreeWidget>("LV2");
    ASSERT_EQ(grid->topLevelItemCount(), 4);
    EXPECT_EQ(grid->topLevelItem(1)->text(0), "Last Page to Convert");
    EXPECT_EQ(grid->topLevelItem(1)->text(1), "ALL PAGES");
    EXPECT_EQ(grid->headerItem()->text(1), "Value");
    EXPECT_TRUE(w.Placed());
    // The mask leaves the top-left corner out and keeps a point well inside the window.
    EXPECT_FALSE(w.mask().isEmpty()); // the corners are cut out of the window
    EXPECT_FALSE(w.mask().contains(QPoint(0, 0)));
    EXPECT_TRUE(w.mask().contains(QPoint(360, 260)));
}

TEST_F(FrmMainTest, RestoresSavedSettings)
{
    test::WriteFile(world.program / kSetupFileName, SetupFileContents("/srv/texts"));
    test::WriteFile(world.program / kOptionsFileName, "1\r\n");
    // The endpoint has to be set before Window() builds the window for the feedback label to
    // exist.
    world.context.feedbackEndpoint = "http://127.0.0.1:9";
    EXPECT_EQ(Window().OutputFolderText(), "/srv/texts");
    EXPECT_EQ(Window().ReminderIndex(), 1);
    auto* feed = Find<QLabel>("lblFeed");
    EXPECT_EQ(feed->toolTip(), "Send us your suggestion or question");
    bool opened = false;
    // The click on the label blocks while the dialog runs, so the check and the close are
    // scheduled in advance.
    test::Later(&Window(), 100, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        opened = modal && modal->objectName() == "frmSuggest";
        if (modal)
            modal->close();
    });
    QTest::mouseClick(feed, Qt::LeftButton);
    EXPECT_TRUE(opened);
}

TEST_F(FrmMainTest, SavedFolderBytesRoundTripOrAnUnusableOneIsReplaced)
{
    // A Latin-1 folder name is no UTF-8: the field cannot show it exactly, yet the run writes
    // into that very folder and saving writes the same bytes back.
    const std::string latin = world.work / "\xe9t\xe9";
    test::MakeFolders(latin);
    // SetupFileContents builds the exact bytes a saved setup file holds for that folder.
    const std::string saved = SetupFileContents(latin);
    test::WriteFile(world.program / kSetupFileName, saved);
    Drop({QString::fromStdString(Pdf("a.pdf", {"A"}))});
    Click("imgConvert");
    // The text ends with a form feed because page breaks default to YES; compare the NO run
    // further down.
    EXPECT_EQ(ReadFile(latin + "/a.txt"), "A\n\n\f");
    EXPECT_TRUE(world.messages.messages.empty());
    Click("imgExit");
    // Exit writes back byte for byte what was read, even though the field could not show the
    // Latin-1 name.
    EXPECT_EQ(ReadFile(world.program / kSetupFileName), saved);

    m_window.reset();
    test::WriteFile(world.program / kSetupFileName,
                    std::string("\"\"\r\n\"\"\r\n\"\"\r\n\"\x01\xff\0\x02/x\"\r\n\"2\"\r\n", 27));
    EXPECT_EQ(Window().OutputFolderText(), QString::fromStdString(world.program / "output"));
    // The wait lets events run so that the message about the unusable folder is delivered.
    QTest::qWait(20);
    ASSERT_EQ(world.messages.messages.size(), 1u);
    EXPECT_EQ(world.messages.messages[0].text, frmMain::kUnusableFolderText);
}

TEST_F(FrmMainTest, EmptySavedFolderFallsBackToTheDefault)
{
    test::WriteFile(world.program / kSetupFileName, SetupFileContents(""));
    EXPECT_EQ(Window().OutputFolderText(), QString::fromStdString(world.program / "output"));
}

TEST_F(FrmMainTest, OptionGridEditors)
{
    frmMain& w = Window();
    auto* text = Find<QLineEdit>("txtValue");
    auto* choice = Find<QComboBox>("cmbYesNo");
    auto* grid = Find<QTreeWidget>("LV2");

    // Row 2 is page breaks, the only row edited with the yes/no box.
    ClickGridRow(2);
    EXPECT_FALSE(choice->isHidden());
    EXPECT_TRUE(text->isHidden());
    EXPECT_EQ(choice->currentText(), "YES");
    // Emitting activated directly stands in for a user's pick, without opening the popup.
    choice->activated(1); // the user picks "NO"
    EXPECT_EQ(grid->topLevelItem(2)->text(1), "NO");

    ClickGridRow(0);
    EXPECT_TRUE(choice->isHidden());
    EXPECT_FALSE(text->isHidden());
    // The editor covers the value cell and ends where the grid ends.
    EXPECT_EQ(text->geometry().right(), grid->geometry().right());
    EXPECT_EQ(text->width(), grid->header()->sectionSize(1));
    EXPECT_EQ(text->text(), "1");
    QTest::keyClicks(text, "12"); // replaces the selected "1"
    EXPECT_EQ(grid->topLevelItem(0)->text(1), "12");
    // Backspace leaves "1"; the x then makes "1x", which the box shows while the cell falls back
    // to the last acceptable value.
    QTest::keyClick(text, Qt::Key_Backspace);
    QTest::keyClicks(text, "x");
    EXPECT_EQ(text->text(), "1x");                   // the box keeps what was typed
    EXPECT_EQ(grid->topLevelItem(0)->text(1), "1"); // the cell is set back

    // A page number past the converter's integers is not taken, and the box says why.
    text->selectAll();
    // Typed one key at a time, the final 8 would make 4294967298, which is above 2147483647, so
    // that key is refused and both the box and the cell stop at 429496729.
    QTest::keyClicks(text, "4294967298");
    EXPECT_EQ(text->text(), "429496729");
    EXPECT_EQ(grid->topLevelItem(0)->text(1), "429496729");
    EXPECT_EQ(QToolTip::text(), "The page 4294967298 is past the highest page number, 2147483647.");
    text->selectAll();
    // A paste that is too large is refused whole, so the cell keeps its previous value.
    text->insert("99999999999999999999"); // a paste
    EXPECT_EQ(grid->topLevelItem(0)->text(1), "429496729");

    ClickGridRow(1);
    QTest::keyClicks(text, "abc");
    EXPECT_EQ(grid->topLevelItem(1)->text(1), "ALL PAGES");
    // An empty box is an acceptable value, so the cell becomes empty rather than going back to ALL
    // PAGES.
    text->clear();
    EXPECT_EQ(grid->topLevelItem(1)->text(1), "");

    ClickGridRow(3);
    EXPECT_EQ(text->text(), ""); // the one-space default shows as empty
    QTest::keyClicks(text, "own er");
    // The space inside the password is kept as typed.
    EXPECT_EQ(w.Grid().Options().password, "own er");

    // A press on the background hides the editors; the values stay.
    QTest::mousePress(&w, Qt::LeftButton, {}, QPoint(300, 505));
    EXPECT_TRUE(text->isHidden());
    EXPECT_TRUE(choice->isHidden());
    EXPECT_EQ(w.Grid().Options().pageBreaks, "NO");
}

// In German the grid's words read in German while the options keep the words the settings and
// the converter know; a password that reads "NO" stays as typed.
TEST_F(FrmMainTest, OptionGridSpeaksTheLanguageAndKeepsItsWords)
{
    // The language is set before Window() builds the window, so the grid is filled in German.
    SetUiLanguage("de");
    frmMain& w = Window();
    auto* text = Find<QLineEdit>("txtValue");
    auto* choice = Find<QComboBox>("cmbYesNo");
    auto* grid = Find<QTreeWidget>("LV2");
    EXPECT_EQ(grid->topLevelItem(1)->text(1), "ALLE");
    EXPECT_EQ(grid->topLevelItem(2)->text(1), "JA");

    ClickGridRow(2);
    EXPECT_EQ(choice->currentText(), "JA");
    choice->activated(1);
    EXPECT_EQ(grid->topLevelItem(2)->text(1), "NEIN");
    // The choice shows NEIN, but the options carry NO, the word the converter side expects.
    EXPECT_EQ(w.Grid().Options().pageBreaks, "NO");

    ClickGridRow(1);
    EXPECT_EQ(text->text(), "ALLE");
    QTest::keyClicks(text, "5");
    EXPECT_EQ(w.Grid().Options().lastPage, "5");
    // Typing the German word for all pages maps back to kAllPages in the options.
    text->setText(QStringLiteral("ALLE"));
    EXPECT_EQ(w.Grid().Options().lastPage, kAllPages);

    ClickGridRow(3);
    QTest::keyClicks(text, "NO");
    EXPECT_EQ(grid->topLevelItem(3)->text(1), "NO");
    EXPECT_EQ(w.Grid().Options().password, "NO");
    // English is set back so later tests see English captions.
    SetUiLanguage("en");
}

TEST_F(FrmMainTest, FilesArriveThreeWaysAndLeave)
{
    const std::string single = Pdf("one.pdf", {"One"});
    const std::string tree = world.work / "tree";
    Pdf("tree/a.pdf", {"A"});
    test::WriteFile(tree + "/b.txt", "text");
    Pdf("tree/sub/c.PDF", {"C"});
    test::WriteFile(world.work / "notes.txt", "text");
    Pdf("dropped/d.pdf", {"D"});

    // Each dialog answer is taken from the front of its list; an empty list acts as a cancelled
    // dialog.
    world.dialogs.files << QString::fromStdString(single);
    world.dialogs.folders << QString::fromStdString(tree);
    Click("imgToolbar0"); // "Add a PDF File"
    EXPECT_FALSE(HintShown());
    Click("imgToolbar6"); // "Add PDF Files from a Folder"
    Drop({QString::fromStdString(world.work / "notes.txt"), QString::fromStdString(world.work / "dropped")});

    // The prompts asked are the file dialog's title and filter followed by the folder dialog's
    // prompt.
    EXPECT_EQ(world.dialogs.asked, (QStringList{"Open Files | PDF Files(*.pdf *.PDF)", "Please select a folder:"}));
    EXPECT_EQ(Queued(), (std::vector<std::string>{single, tree + "/a.pdf", tree + "/sub/c.PDF",
                                                  world.work / "notes.txt", world.work / "dropped/d.pdf"}));
    // The hint keeps its text while hidden, ready for when the queue empties.
    EXPECT_EQ(HintText(), "Drag & Drop Files Here");
    EXPECT_FALSE(HintShown());

    // The visible list shows the same entries at the same places.
    auto* list = Find<QTreeView>("LV");
    QAbstractItemModel* model = list->model();
    ASSERT_EQ(model->rowCount(), 5);
    // Column 0 holds the full path, and column 1 holds the upper-cased extension.
    EXPECT_EQ(model->headerData(0, Qt::Horizontal).toString(), "FileName");
    EXPECT_EQ(model->data(model->index(3, 0)).toString(), QString::fromStdString(world.work / "notes.txt"));
    EXPECT_EQ(model->data(model->index(3, 1)).toString(), "TXT");
    EXPECT_EQ(model->data(model->index(2, 1)).toString(), "PDF");

    // Remove takes the selected entry from both.
    list->setCurrentIndex(model->index(1, 0));
    Click("imgRemove");
    EXPECT_EQ(Queued().size(), 4u);
    EXPECT_EQ(model->rowCount(), 4);
    EXPECT_EQ(model->data(model->index(1, 0)).toString(), QString::fromStdString(tree + "/sub/c.PDF"));

    // Adding the same file again queues it twice; a cancelled dialog adds nothing.
    world.dialogs.files << QString::fromStdString(single);
    Click("imgAdd");
    // The second click finds no answer left, so it acts as a cancelled dialog and adds nothing.
    Click("imgAdd");
    EXPECT_EQ(Queued().size(), 5u);
    EXPECT_EQ(Queued().front(), Queued().back());

    // Remove All, from the Remove popup, empties everything and brings the hint back.
    QMenu* removeMenu = Window().findChild<QMenu*>("menuRemove");
    ASSERT_TRUE(removeMenu);
    removeMenu->findChild<QAction*>("menuRemoveAll")->trigger();
    EXPECT_TRUE(Queued().empty());
    EXPECT_EQ(model->rowCount(), 0);
    EXPECT_TRUE(HintShown());
    EXPECT_EQ(HintText(), "Drag & Drop Files Here");

    // Converting an empty queue only shows the "Please add a file" message, and no output folder
    // is opened.
    Click("imgConvert");
    ASSERT_EQ(world.messages.messages.size(), 1u);
    EXPECT_EQ(world.messages.messages[0].text, "Please add a file");
    EXPECT_EQ(world.messages.messages[0].title, "Add");
    EXPECT_TRUE(world.desktop.opened.isEmpty());
}

TEST_F(FrmMainTest, DropOfAFileManagersUriList)
{
    // What a file manager puts on a drop: text/uri-list, percent-encoded, lines ended by CR LF.
    const std::string spaced = Pdf("with space é.pdf", {"S"});
    auto* list = Find<QTreeView>("LV");
    QMimeData data;
    // The list starts with a comment line and also holds a remote URL; only the percent-encoded
    // local file is to be queued.
    data.setData("text/uri-list",
                 "# dragged from the file manager\r\n" +
                     QUrl::fromLocalFile(QString::fromStdString(spaced)).toEncoded() +
                     "\r\nhttps://example.org/remote.pdf\r\n");
    const QPoint at = list->viewport()->rect().center();
    // Both copy and move are offered, and the window must answer with copy.
    QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, {});
    QCoreApplication::sendEvent(list->viewport(), &enter);
    ASSERT_TRUE(enter.isAccepted());
    EXPECT_EQ(enter.dropAction(), Qt::CopyAction);
    QDropEvent drop(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, {});
    QCoreApplication::sendEvent(list->viewport(), &drop);
    EXPECT_EQ(drop.dropAction(), Qt::CopyAction); // the file manager keeps its file
    EXPECT_EQ(Queued(), std::vector<std::string>{spaced});

    // A drag that carries no local file is refused.
    QMimeData remote;
    remote.setData("text/uri-list", "https://example.org/remote.pdf\r\n");
    // A list holding only a remote URL is refused at drag-enter.
    QDragEnterEvent refused(at, Qt::CopyAction, &remote, Qt::LeftButton, {});
    QCoreApplication::sendEvent(list->viewport(), &refused);
    EXPECT_FALSE(refused.isAccepted());
}

TEST_F(FrmMainTest, MenusPassTheirWordsThroughTheMailbox)
{
    frmMain& w = Window();
    // Menu commands are passed as words through this hidden line edit, which the window clears
    // after acting on each one.
    auto* mailbox = Find<QLineEdit>("txtAction");
    const auto trigger = [&](const char* menu, const char* item) {
        QMenu* m = w.findChild<QMenu*>(menu);
        ASSERT_TRUE(m) << menu;
        QAction* a = m->findChild<QAction*>(item);
        ASSERT_TRUE(a) << item;
        a->trigger();
        EXPECT_EQ(mailbox->text(), "") << item; // emptied after every command
    };
    trigger("menuAbout", "menuA");
    trigger("menuAbout", "menuHelp");
    ASSERT_EQ(world.messages.messages.size(), 2u);
    EXPECT_EQ(world.messages.messages[0].title, "pagewick");
    EXPECT_EQ(world.messages.messages[0].icon, MessageIcon::None);
    // Two line breaks mean the About text has three lines.
    EXPECT_EQ(std::count(world.messages.messages[0].text.begin(), world.messages.messages[0].text.end(), '\n'), 2);

    Pdf("m/x.pdf", {"X"});
    world.dialogs.files << QString::fromStdString(world.work / "m/x.pdf");
    world.dialogs.folders << QString::fromStdString(world.work / "m");
    trigger("menuFile", "menuAddaFile");
    trigger("menuFile", "menuAddaFolder"); // the same as toolbar entry 6
    EXPECT_EQ(Queued(), (std::vector<std::string>{world.work / "m/x.pdf", world.work / "m/x.pdf"}));

    // The first queued entry is selected, so Remove Selected leaves one of the two.
    w.findChild<QTreeView*>("LV")->setCurrentIndex(w.findChild<QTreeView*>("LV")->model()->index(0, 0));
    trigger("menuRemove", "menuRemoveSelected");
    EXPECT_EQ(Queued().size(), 1u);

    // A word the window does not know is cleared without any effect on the queue.
    mailbox->setText("no such word");
    EXPECT_EQ(mailbox->text(), "");
    EXPECT_EQ(Queued().size(), 1u);

    // The captions carry their shortcut letters in parentheses, and the separator has empty text.
    const QStringList captions = {"Add a File(&A)", "Add a Folder(&F)", "", "Exit(&E)"};
    QStringList shown;
    for (QAction* a : w.findChild<QMenu*>("menuFile")->actions())
        shown << a->text();
    EXPECT_EQ(shown, captions);
}

TEST_F(FrmMainTest, ConvertsTheQueueWithTheRealConverter)
{
    const std::string plain = Pdf("pages.pdf", {"Page one", "Page two", "Page three"});
    const std::string second = Pdf("two.d.pdf", {"Second"});
    Pdf("enc-source.pdf", {"Secret"});
    const std::string locked = world.work / "locked.pdf";
    // qpdf makes an AES-256 copy with user password 'us er' and owner password 'own er'; the
    // grid's password below is the owner one.
    ASSERT_EQ(std::system(("qpdf --encrypt 'us er' 'own er' 256 -- '" + world.work / "enc-source.pdf" +
                           "' '" + locked + "'").c_str()),
              0);
    Drop({QString::fromStdString(plain), QString::fromStdString(second), QString::fromStdString(locked)});

    frmMain& w = Window();
    // Last page 2 cuts the three-page file to two pages, and page breaks NO on row 2 drops the
    // form feeds.
    ClickGridRow(1);
    QTest::keyClicks(Find<QLineEdit>("txtValue"), "2");
    ClickGridRow(3);
    QTest::keyClicks(Find<QLineEdit>("txtValue"), "own er");
    ClickGridRow(2);
    Find<QComboBox>("cmbYesNo")->activated(1);

    // What the user sees while the run goes on.
    bool disabled = false;
    QString caption;
    int widest = 0;
    // The checks are sampled at 30, 130 and 230 ms while the Click on imgConvert blocks for the
    // whole run.
    const auto watch = [&] {
        disabled = !Find<QWidget>("imgStart")->isEnabled() && !Find<QWidget>("imgToolbar3")->isEnabled() &&
                   !Find<QWidget>("imgMenu0")->isEnabled() && !Find<QWidget>("imgBrowse")->isEnabled() &&
                   !Find<QWidget>("txtPath")->isEnabled(); // the output folder is read for every file
        caption = Find<QLabel>("lblPB")->text();
        widest = std::max(widest, Find<QWidget>("imgPB")->width());
    };
    for (int ms : {30, 130, 230})
        test::Later(&w, ms, watch);
    Click("imgConvert");

    EXPECT_TRUE(disabled);
    EXPECT_EQ(caption, "Please wait for few minutes...");
    EXPECT_GT(widest, 0);
    EXPECT_EQ(ReadFile(world.program / "output/pages.txt"), "Page one\n\nPage two\n\n");
    // Output names end at the first dot of the input name, so two.d.pdf becomes two.txt.
    EXPECT_EQ(ReadFile(world.program / "output/two.txt"), "Second\n\n");
    EXPECT_EQ(ReadFile(world.program / "output/locked.txt"), "Secret\n\n");
    EXPECT_TRUE(Queued().empty());
    // At the end the output folder is opened once and one beep sounds.
    EXPECT_EQ(world.desktop.opened, QStringList{w.OutputFolderText()});
    EXPECT_EQ(world.desktop.beeps, 1);
    EXPECT_EQ(Find<QLabel>("lblPB")->text(), "Done.");
    EXPECT_TRUE(Find<QWidget>("imgPB")->isHidden());
    EXPECT_TRUE(Find<QWidget>("imgStart")->isEnabled());
    EXPECT_TRUE(HintShown());
    EXPECT_TRUE(world.messages.messages.empty());
}

TEST_F(FrmMainTest, WrongPasswordReportsCannotCreateAndSilentReminderDoesNotBeep)
{
    // Options value 1 sets the reminder choice that, going by the test name, turns the beep off.
    test::WriteFile(world.program / kOptionsFileName, "1\r\n");
    Pdf("enc-source.pdf", {"Secret"});
    const std::string locked = world.work / "report.final.pdf";
    ASSERT_EQ(std::system(("qpdf --encrypt 'u' 'right' 256 -- '" + world.work / "enc-source.pdf" + "' '" +
                           locked + "'").c_str()),
              0);
    Drop({QString::fromStdString(locked)});
    Click("imgToolbar2"); // "Start Converting"
    ASSERT_EQ(world.messages.messages.size(), 1u);
    EXPECT_EQ(world.messages.messages[0].title, "Cannot Create");
    // The message names the file as its output would be named, cut at the first dot, which gives
    // report.pdf.
    EXPECT_EQ(world.messages.messages[0].text,
              "Cannot Read From File:\nreport.pdf\nPlease check the PDF Password.");
    EXPECT_EQ(world.desktop.beeps, 0);
    // A failed file still leads to the finish step, so the output folder is opened.
    EXPECT_EQ(world.desktop.opened.size(), 1);
}

TEST_F(FrmMainTest, EmptiedOutputFolderConvertsIntoTheDefault)
{
    Drop({QString::fromStdString(Pdf("e.pdf", {"E"}))});
    // A field holding only blanks is replaced by the default folder before converting.
    Find<QLineEdit>("txtPath")->setText("  ");
    Click("imgConvert");
    EXPECT_EQ(Window().OutputFolderText(), QString::fromStdString(world.program / "output"));
    EXPECT_EQ(ReadFile(world.program / "output/e.txt"), "E\n\n\f");
    EXPECT_TRUE(world.messages.messages.empty());
}

TEST_F(FrmMainTest, OutputFolderChooser)
{
    world.dialogs.folders << "/srv/chosen";
    Click("imgBrowse");
    EXPECT_EQ(Window().OutputFolderText(), "/srv/chosen");
    // The list now has no answer, so the dialog counts as cancelled and the field goes back to the
    // default rather than the earlier choice.
    Click("imgBrowse"); // cancelled: back to the default
    EXPECT_EQ(Window().OutputFolderText(), QString::fromStdString(world.program / "output"));
}

TEST_F(FrmMainTest, OnlyTheExitCommandSavesTheOutputFolder)
{
    frmMain& w = Window();
    Find<QLineEdit>("txtPath")->setText("/srv/typed");
    // A close from the window manager saves nothing; only the Exit button writes the setup file.
    w.close(); // the window manager's close
    EXPECT_FALSE(std::filesystem::exists(world.program / kSetupFileName));
    w.show();
    Click("imgExit");
    // Exit saves the typed folder and hides the window.
    EXPECT_EQ(ReadFile(world.program / kSetupFileName), "\"\"\r\n\"\"\r\n\"\"\r\n\"/srv/typed\"\r\n\"2\"\r\n");
    EXPECT_FALSE(w.isVisible());
}

TEST_F(FrmMainTest, ExitDuringARunLeavesAtOnce)
{
    QStringList files;
    // Six files keep the run going long enough for the Exit at 30 ms to land in the middle of it.
    for (int i = 0; i < 6; ++i)
        files << QString::fromStdString(Pdf("run" + std::to_string(i) + ".pdf", {"Page"}));
    Drop(files);
    frmMain& w = Window();
    bool exitEnabled = false;
    test::Later(&w, 30, [&] {
        exitEnabled = Find<QWidget>("imgExit")->isEnabled();
        Click("imgExit");
    });
    Click("imgConvert");
    EXPECT_TRUE(exitEnabled); // the window's own Exit stays usable during a run
    EXPECT_FALSE(w.isVisible());
    EXPECT_FALSE(w.Running());
    EXPECT_GT(w.Queue().Count(), 0);       // the rest of the queue is not converted
    EXPECT_TRUE(world.desktop.opened.isEmpty()); // and there is no finish step
    EXPECT_EQ(world.desktop.beeps, 0);
    // Exit during a run still saves the output folder.
    EXPECT_EQ(ReadFile(world.program / kSetupFileName),
              SetupFileContents(w.OutputFolderText().toStdString()));
}

TEST_F(FrmMainTest, ExitDuringARunLetsTheRunningConversionFinish)
{
    // A converter that takes its time: closing the window used to leave its text at 0 bytes.
    std::filesystem::remove(world.program / "data/pdftotext");
    // Copied under the name pdftotext, the pwchild program acts as a fake converter, and
    // PW_FAKE=slow makes it sleep 400 ms before writing "finished".
    std::filesystem::copy_file(PW_CHILD, world.program / "data/pdftotext");
    ::setenv("PW_FAKE", "slow", 1);
    Drop({QString::fromStdString(Pdf("slow1.pdf", {"1"})), QString::fromStdString(Pdf("slow2.pdf", {"2"}))});
    frmMain& w = Window();
    // Exit comes at 100 ms, while the first conversion is still sleeping; that one finishes with
    // its full text, and the second is never started.
    test::Later(&w, 100, [&] { Click("imgExit"); });
    Click("imgConvert");
    ::unsetenv("PW_FAKE");
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(ReadFile(world.program / "output/slow1.txt"), "finished\n");
    EXPECT_FALSE(std::filesystem::exists(world.program / "output/slow2.txt"));
    EXPECT_FALSE(w.Running());
    EXPECT_TRUE(world.messages.messages.empty());
}

TEST_F(FrmMainTest, SettingsWindowFromTheToolbar)
{
    frmMain& w = Window();
    bool seen = false;
    test::Later(&w, 100, [&] {
        auto* options = qobject_cast<frmOptions*>(QApplication::activeModalWidget());
        ASSERT_TRUE(options);
        seen = true;
        // The reminder box starts at ON; index 1 is the value saved as 1 in the options file.
        auto* choice = options->findChild<QComboBox*>("cmbSR");
        EXPECT_EQ(choice->currentText(), "ON");
        choice->setCurrentIndex(1);
        QTest::mouseClick(options->findChild<QWidget*>("imgOK"), Qt::LeftButton);
    });
    // Toolbar entry 3 opens the settings window, and OK applies the choice and saves it.
    Click("imgToolbar3");
    EXPECT_TRUE(seen);
    EXPECT_EQ(w.ReminderIndex(), 1);
    EXPECT_EQ(ReadFile(world.program / kOptionsFileName), "1\r\n");
}

TEST_F(FrmMainTest, ImageButtonsHighlightUnderTheMouse)
{
    auto* button = Find<ImageButton>("imgConvert");
    EXPECT_FALSE(button->Highlighted());
    QTest::mouseMove(button, button->rect().center());
    EXPECT_TRUE(button->Highlighted());
    // Moving the mouse to a bare spot of the window takes the highlight away again.
    QTest::mouseMove(&Window(), QPoint(300, 505));
    EXPECT_FALSE(button->Highlighted());
}

} // namespace
} // namespace pw
