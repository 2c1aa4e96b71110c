/*
 * Builds and runs the skinned main window over a ConversionQueue: every control sits at a fixed
 * pixel spot on the background picture, and the list view shows the queue through a QueueModel.
 * Files enter the queue from the add buttons, the folder search, drops and QueuePaths, and the
 * drop hint shows while the queue is empty. Menu items reach the window through the hidden
 * txtAction field, whose text ActionChanged turns into a command. A run belongs to the Converter,
 * which was given this window as its ConverterHost: it reads the output folder and options from
 * here, and RunStarting, FileStarting and RunFinished disable the commands, sweep the progress bar
 * on a 100 ms timer and then restore everything. The output folder and the reminder choice are
 * read from the settings folder at construction, and the folder is written back by ExitProgram.
 */
#include "ui/frmmain.h"
#include "core/uitext.h"

#include "core/commandlinebuilder.h"
#include "core/filesearch.h"
#include "core/settingsfiles.h"
#include "platform/filesystem.h"
#include "platform/qt/desktop.h"
#include "platform/qt/filedialogs.h"
#include "ui/filelistview.h"
#include "ui/frmmenu.h"
#include "ui/frmoptions.h"
#include "ui/frmsuggest.h"
#include "ui/imagebutton.h"
#include "ui/optiongridview.h"
#include "ui/queuemodel.h"
#include "ui/skin.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QCursor>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace pw {

namespace {

// Where the controls sit on the main window's picture (main_bg.svg), in pixels.
constexpr QRect kFileList(17, 133, 438, 260);
constexpr QRect kOptionGrid(477, 133, 226, 120);
constexpr QRect kOutputFolder(16, 418, 572, 32);
constexpr QPoint kBrowse(600, 417);
constexpr QPoint kConvert(490, 314);
constexpr QPoint kStart(16, 456);
constexpr QRect kProgressTrack(54, 464, 361, 14);
constexpr QRect kProgressCaption(424, 460, 180, 22);
constexpr QPoint kAdd(398, 104);
constexpr QPoint kRemove(428, 104);
constexpr QPoint kFeedback(18, 496);
// The y positions of the toolbar buttons and the menu titles; their x positions come from kToolbar
// and kMenuTitles.
constexpr int kToolbarTop = 58;
constexpr int kMenuTop = 13;

// The full width of the progress sweep, and how much it grows every 100 ms.
constexpr int kProgressWidth = 361;
// kProgressStep is in percent, not pixels. The sweep fills in 20 ticks, 2 seconds: tick 1 gives
// 361*5/100 = 18 px and tick 19 gives 361*95/100 = 342 px.
constexpr int kProgressStep = 5;

// A caption as it shows: a doubled ampersand stands for one.
QString Shown(const QString& caption)
{
    // For example, kDropCaption "Drag && Drop Files Here" shows as "Drag & Drop Files Here".
    return QString(caption).replace(QStringLiteral("&&"), QStringLiteral("&"));
}

// index is both the slot in m_imgToolbar and the suffix of the object name "imgToolbarN"; picture
// is the skin picture name; left is the x on the toolbar row.
struct ToolbarEntry
{
    int index;
    const char* picture;
    const char* tooltip;
    int left;
};

// Index order is the command order; the toolbar shows them grouped by what they do.
constexpr ToolbarEntry kToolbar[] = {
    {0, "tb_addfile", "Add a PDF File", 16},
    {6, "tb_addfolder", "Add PDF Files from a Folder", 60},
    {1, "tb_remove", "Remove File(s) from List", 104},
    {2, "tb_start", "Start Converting", 164},
    {3, "tb_settings", "Settings", 224},
    {4, "tb_help", "Help", 268},
    {5, "tb_exit", "Exit", 328},
};

struct MenuTitle
{
    const char* picture;
    const char* name;
    int left;
};

// The position in this array is the index that OpenMenuTitle casts to frmMenu::Popup, so the order
// must stay File, Options, About, Tools.
constexpr MenuTitle kMenuTitles[] = {
    {"menu_file", "File", 372},
    {"menu_options", "Options", 438},
    {"menu_about", "About", 504},
    {"menu_tools", "Tools", 570},
};

} // namespace

// The initialisers rely on the header's member order m_queue, m_pump, m_objDOS, m_converter:
// m_objDOS receives m_pump, and m_converter receives m_queue and m_objDOS. Reordering those
// declarations would hand over references to members not yet constructed.
frmMain::frmMain(const AppContext& context, QWidget* parent)
    : SkinnedWindow(*context.skin, QStringLiteral("main_bg"), parent), m_context(context),
      m_objDOS(*context.messages, m_pump),
      m_converter(ToNative(context.programFolder), m_queue, m_objDOS, *context.messages, *this)
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("pagewick"));
    setStyleSheet(Skin::StyleSheet());
    // The model must exist before BuildControls, which gives it to the list view.
    m_model = new QueueModel(m_queue, this);
    BuildControls();
    // The menu needs m_txtAction, which BuildControls creates. Remove All bypasses the text
    // channel and calls RemoveAll directly.
    m_frmMenu = new frmMenu(m_txtAction, [this] { RemoveAll(); }, this);

    SetProgressWidth(0);
    // The default goes in first; RestoreSettings replaces it only with a usable saved folder.
    m_txtPath->setText(DefaultOutputFolder());
    RestoreSettings();
    SetHint(QString::fromUtf8(Tr(kDropCaption)), true);
}

frmMain::~frmMain()
{
    // The list reads the queue while it is torn down: it must go before the queue does.
    delete m_LV;
    delete m_model;
}

void frmMain::BuildControls()
{
    const Skin& skin = WindowSkin();

    m_LV = new FileListView(this);
    m_LV->setObjectName(QStringLiteral("LV"));
    m_LV->setModel(m_model);
    m_LV->setGeometry(kFileList);
    m_LV->setRootIsDecorated(false);
    m_LV->setUniformRowHeights(true);
    m_LV->setSelectionMode(QAbstractItemView::SingleSelection);
    m_LV->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_LV->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_LV->setFrameShape(QFrame::NoFrame);
    // With the last-section stretch turned off, column 0 takes all the spare width and column 1
    // keeps 64 px.
    m_LV->header()->setStretchLastSection(false);
    m_LV->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_LV->header()->resizeSection(1, 64);
    connect(m_LV, &FileListView::PathsDropped, this, &frmMain::QueuePaths);

    // The drop hint lies over the list but lets every click and drop through to it.
    m_picText = new QWidget(this);
    m_picText->setObjectName(QStringLiteral("picText"));
    m_picText->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The hint covers the list minus 40 px at the top and 20 px at the bottom: x 17, y 173, 438 by
    // 200 px.
    m_picText->setGeometry(kFileList.adjusted(0, 40, 0, -20));
    auto* hintLayout = new QVBoxLayout(m_picText);
    hintLayout->setAlignment(Qt::AlignCenter);
    auto* hintPicture = new QLabel(m_picText);
    hintPicture->setPixmap(skin.Picture(QStringLiteral("drop_hint")));
    hintPicture->setAlignment(Qt::AlignCenter);
    m_lblText = new QLabel(m_picText);
    m_lblText->setObjectName(QStringLiteral("lblText"));
    m_lblText->setAlignment(Qt::AlignCenter);
    hintLayout->addWidget(hintPicture);
    hintLayout->addWidget(m_lblText);

    m_imgAdd = new ImageButton(skin, QStringLiteral("btn_add"), QString::fromUtf8(Tr("Add")), this);
    m_imgAdd->setObjectName(QStringLiteral("imgAdd"));
    m_imgAdd->setToolTip(QString::fromUtf8(Tr("Add a new file to file list")));
    m_imgAdd->move(kAdd);
    connect(m_imgAdd, &QAbstractButton::clicked, this, &frmMain::AddFile);
    m_imgRemove = new ImageButton(skin, QStringLiteral("btn_remove"), QString::fromUtf8(Tr("Remove")), this);
    m_imgRemove->setObjectName(QStringLiteral("imgRemove"));
    m_imgRemove->setToolTip(QString::fromUtf8(Tr("Remove a file from file list")));
    m_imgRemove->move(kRemove);
    connect(m_imgRemove, &QAbstractButton::clicked, this, &frmMain::RemoveSelected);

    // The grid's values are read back through Grid() and Options() when the converter asks for
    // them.
    m_gridView = new OptionGridView(this, kOptionGrid);

    m_txtPath = new QLineEdit(this);
    m_txtPath->setObjectName(QStringLiteral("txtPath"));
    m_txtPath->setGeometry(kOutputFolder);
    m_imgBrowse = new ImageButton(skin, QStringLiteral("btn_browse"), QString::fromUtf8(Tr("Browse")), this);
    m_imgBrowse->setObjectName(QStringLiteral("imgBrowse"));
    m_imgBrowse->setToolTip(QString::fromUtf8(Tr("Choose the output folder")));
    m_imgBrowse->move(kBrowse);
    connect(m_imgBrowse, &QAbstractButton::clicked, this, &frmMain::ChooseOutputFolder);

    m_imgConvert = new ImageButton(skin, QStringLiteral("btn_convert"), QString::fromUtf8(Tr("Convert")), this);
    m_imgConvert->setObjectName(QStringLiteral("imgConvert"));
    m_imgConvert->setToolTip(QString::fromUtf8(Tr("Start Converting")));
    m_imgConvert->move(kConvert);
    connect(m_imgConvert, &QAbstractButton::clicked, this, &frmMain::Start);
    m_imgStart = new ImageButton(skin, QStringLiteral("btn_start"), QString::fromUtf8(Tr("Start")), this);
    m_imgStart->setObjectName(QStringLiteral("imgStart"));
    m_imgStart->setToolTip(QString::fromUtf8(Tr("Start Converting")));
    m_imgStart->move(kStart);
    connect(m_imgStart, &QAbstractButton::clicked, this, &frmMain::Start);

    m_imgPB = new QLabel(this);
    m_imgPB->setObjectName(QStringLiteral("imgPB"));
    m_imgPB->setPixmap(skin.Picture(QStringLiteral("progress_bar")));
    m_imgPB->setScaledContents(true);
    m_lblPB = new QLabel(QStringLiteral("0%"), this);
    m_lblPB->setObjectName(QStringLiteral("lblPB"));
    m_lblPB->setGeometry(kProgressCaption);
    // This timer only drives the progress sweep: FileStarting starts it and RunFinished stops it.
    m_Timer2 = new QTimer(this);
    m_Timer2->setInterval(100);
    connect(m_Timer2, &QTimer::timeout, this, &frmMain::ProgressTick);

    m_imgMin = new ImageButton(skin, QStringLiteral("btn_min"), QString::fromUtf8(Tr("Minimise")), this);
    m_imgMin->setObjectName(QStringLiteral("imgMin"));
    m_imgMin->setToolTip(QString::fromUtf8(Tr("Minimise")));
    m_imgMin->move(648, 12);
    connect(m_imgMin, &QAbstractButton::clicked, this, &QWidget::showMinimized);
    m_imgExit = new ImageButton(skin, QStringLiteral("btn_close"), QString::fromUtf8(Tr("Exit")), this);
    m_imgExit->setObjectName(QStringLiteral("imgExit"));
    m_imgExit->setToolTip(QString::fromUtf8(Tr("Exit")));
    m_imgExit->move(680, 12);
    connect(m_imgExit, &QAbstractButton::clicked, this, &frmMain::ExitProgram);

    BuildToolbar();

    // When there is no endpoint, m_lblFeed stays null, and SetCommandsEnabled and eventFilter
    // allow for that.
    if (!m_context.feedbackEndpoint.isEmpty()) {
        // A plain label that acts as a link, so that it can be greyed out during a run.
        m_lblFeed = new QLabel(QStringLiteral("<u>%1</u>").arg(QString::fromUtf8(Tr("Feedback"))), this);
        m_lblFeed->setObjectName(QStringLiteral("lblFeed"));
        m_lblFeed->setToolTip(QString::fromUtf8(Tr("Send us your suggestion or question")));
        m_lblFeed->setCursor(Qt::PointingHandCursor);
        m_lblFeed->move(kFeedback);
        m_lblFeed->adjustSize();
        // A QLabel has no click signal, so eventFilter turns a left-button release on it into
        // ShowFeedback.
        m_lblFeed->installEventFilter(this);
    }

    // Never shown. frmMenu writes a command word into it, and ActionChanged reacts to the
    // textChanged signal.
    m_txtAction = new QLineEdit(this);
    m_txtAction->setObjectName(QStringLiteral("txtAction"));
    m_txtAction->hide();
    connect(m_txtAction, &QLineEdit::textChanged, this, &frmMain::ActionChanged);
}

void frmMain::BuildToolbar()
{
    const Skin& skin = WindowSkin();
    for (const ToolbarEntry& entry : kToolbar) {
        auto* button = new ImageButton(skin, QString::fromLatin1(entry.picture),
                                       QString::fromUtf8(Tr(entry.tooltip)), this);
        button->setObjectName(QStringLiteral("imgToolbar%1").arg(entry.index));
        button->setToolTip(QString::fromUtf8(Tr(entry.tooltip)));
        button->move(entry.left, kToolbarTop);
        // Buttons are stored by entry.index, not by array order. "tb_addfolder" sits second from
        // the left at x 60 but lands in slot 6, which is connected to AddFolderFiles below.
        m_imgToolbar[std::size_t(entry.index)] = button;
    }
    connect(m_imgToolbar[0], &QAbstractButton::clicked, this, &frmMain::AddFile);
    connect(m_imgToolbar[1], &QAbstractButton::clicked, this, &frmMain::OpenRemoveMenu);
    connect(m_imgToolbar[2], &QAbstractButton::clicked, this, &frmMain::Start);
    connect(m_imgToolbar[3], &QAbstractButton::clicked, this, &frmMain::ShowSettings);
    connect(m_imgToolbar[4], &QAbstractButton::clicked, this, &frmMain::Help);
    connect(m_imgToolbar[5], &QAbstractButton::clicked, this, &frmMain::ExitProgram);
    connect(m_imgToolbar[6], &QAbstractButton::clicked, this, &frmMain::AddFolderFiles);

    // 4 is the size of both kMenuTitles and m_imgMenu.
    for (int i = 0; i < 4; ++i) {
        const MenuTitle& title = kMenuTitles[i];
        auto* button = new ImageButton(skin, QString::fromLatin1(title.picture),
                                       QString::fromUtf8(Tr(title.name)), this);
        button->setObjectName(QStringLiteral("imgMenu%1").arg(i));
        button->move(title.left, kMenuTop);
        // i is captured by value, so each title opens its own menu.
        connect(button, &QAbstractButton::clicked, this, [this, i] { OpenMenuTitle(i); });
        m_imgMenu[std::size_t(i)] = button;
    }
}

void frmMain::RestoreSettings()
{
    const std::string folder = ToNative(SettingsFolder(m_context));
    // A missing file, an unreadable file or an empty stored folder leaves the field at the
    // default.
    if (const auto saved = ReadSetupFile(JoinPath(folder, kSetupFileName)); saved && !saved->empty()) {
        // The stored bytes are kept apart from their decoded display form so that OutputFolder can
        // hand them back unchanged.
        if (UsableFolderName(*saved)) {
            // The field shows what it can; the folder itself keeps its bytes, whatever their
            // character set, so that converting into it and saving it lose nothing.
            m_savedFolderBytes = *saved;
            m_savedFolderShown = FromNative(*saved);
            m_txtPath->setText(m_savedFolderShown);
        } else {
            // A zero-delay single shot shows the warning once the event loop runs, after the
            // window has been constructed, instead of during construction.
            QTimer::singleShot(0, this, [this] {
                m_context.messages->Show(MessageIcon::Warning, kProgramTitle, kUnusableFolderText);
            });
        }
    }
    if (m_txtPath->text().isEmpty())
        m_txtPath->setText(DefaultOutputFolder());
    // A missing or unreadable options file gives index 0, which makes RunFinished beep.
    m_reminderIndex = ReadOptionsFile(JoinPath(folder, kOptionsFileName)).value_or(0);
}

const OptionGrid& frmMain::Grid() const
{
    return m_gridView->Grid();
}

ConversionOptions frmMain::Options()
{
    return m_gridView->Grid().Options();
}

QString frmMain::OutputFolderText() const
{
    return m_txtPath->text();
}

QString frmMain::DefaultOutputFolder() const
{
    if (!m_context.defaultOutputFolder.isEmpty())
        return m_context.defaultOutputFolder;
    // The program folder is joined with "output" in native form and decoded back for display.
    return FromNative(JoinPath(ToNative(m_context.programFolder), "output"));
}

std::string frmMain::OutputFolder()
{
    // While the field still shows exactly the decoded saved name, the stored bytes are returned as
    // they are, so a name that would not survive a decode and re-encode still reaches the
    // converter. Any edit switches to encoding the typed text.
    if (!m_savedFolderBytes.empty() && m_txtPath->text() == m_savedFolderShown)
        return m_savedFolderBytes;
    return ToNative(m_txtPath->text());
}

void frmMain::BackgroundPressed()
{
    m_gridView->HideEditors();
}

// ---- the drop hint and the queue ------------------------------------------------------------

void frmMain::SetHint(const QString& caption, bool visible)
{
    // The raw caption, with "&&", is kept for DropHintCaption; only the label shows the Shown
    // form.
    m_hintCaption = caption;
    m_lblText->setText(Shown(caption));
    m_picText->setVisible(visible);
}

void frmMain::UpdateHint()
{
    m_picText->setVisible(m_queue.Empty());
}

void frmMain::AddSearchResults(const QString& folder)
{
    // The lambda is called back during the search; it lets m_pump dispatch what is pending while
    // the search runs.
    SearchFiles(ToNative(folder), m_lstAddFolder, [this] { m_pump.DispatchPending(); });
    // Only paths whose FormatOf is "PDF" are queued. Other files the search returned are dropped.
    for (const std::string& path : m_lstAddFolder)
        if (FormatOf(path) == "PDF")
            m_queue.Append(path);
    // Emptied so that the next search starts from an empty list.
    m_lstAddFolder.clear();
}

void frmMain::QueuePaths(const QStringList& paths)
{
    for (const QString& path : paths) {
        // A folder is searched with the "Searching Files..." hint visible; afterwards the drop
        // caption returns, visible only if the search queued nothing.
        if (QFileInfo(path).isDir()) {
            // A dropped folder means its PDF files, searched like "Add a Folder".
            SetHint(QString::fromUtf8(Tr(kSearchCaption)), true);
            AddSearchResults(path);
            SetHint(QString::fromUtf8(Tr(kDropCaption)), m_queue.Empty());
        } else {
            // A dropped file is queued as it is, with no format check, unlike the files found in a
            // folder.
            m_queue.Append(ToNative(path));
        }
    }
    // Runs only when something is queued; with an empty queue the hint keeps whatever state the
    // folder branch left it in.
    if (!m_queue.Empty()) {
        m_pump.DispatchPending();
        m_picText->hide();
    }
}

void frmMain::AddFile()
{
    // One file per dialog, starting in the folder of the last file chosen; an empty result means
    // the dialog was cancelled.
    const QString file = m_context.dialogs->OpenFile(this, QString::fromUtf8(Tr("Open Files")),
                                                     QString::fromUtf8(Tr("PDF Files")) + QStringLiteral("(*.pdf *.PDF)"),
                                                     m_lastFileFolder);
    if (!file.isEmpty()) {
        m_queue.Append(ToNative(file));
        // Remembered for the next file dialog and used as the starting folder of AddFolderFiles.
        m_lastFileFolder = QFileInfo(file).absolutePath();
    }
    UpdateHint();
}

void frmMain::AddFolderFiles()
{
    // A second call made while a search is still in progress returns at once instead of starting
    // another.
    if (m_searching)
        return;
    const QString folder = m_context.dialogs->ChooseFolder(
        this, QString::fromUtf8(Tr("Please select a folder:")), m_lastFileFolder);
    m_searching = true;
    SetHint(QString::fromUtf8(Tr(kSearchCaption)), true);
    if (!folder.isEmpty())
        AddSearchResults(folder);
    SetHint(QString::fromUtf8(Tr(kDropCaption)), m_queue.Empty());
    m_searching = false;
}

void frmMain::RemoveSelected()
{
    if (!m_queue.Empty()) {
        const QModelIndex current = m_LV->currentIndex();
        // A row is removed only if it is both current and selected; with the selection cleared,
        // nothing is removed.
        if (current.isValid() && m_LV->selectionModel()->isSelected(current))
            m_queue.RemoveAt(current.row());
        if (m_queue.Empty())
            SetHint(QString::fromUtf8(Tr(kDropCaption)), true);
    }
    m_lstAddFolder.clear();
}

void frmMain::RemoveAll()
{
    m_queue.Clear();
    SetHint(QString::fromUtf8(Tr(kDropCaption)), true);
    m_lstAddFolder.clear();
}

// ---- commands ---------------------------------------------------------------------------------

void frmMain::ActionChanged(const QString& text)
{
    // Each word matches the word frmMenu writes for one menu item, for example "A" from About(&A)
    // and "AddaFile" from Add a File(&A).
    if (text == QLatin1String("RemoveSelected"))
        RemoveSelected();
    if (text == QLatin1String("A"))
        ShowAbout();
    if (text == QLatin1String("AddaFile"))
        AddFile();
    if (text == QLatin1String("menuAddaFolder"))
        AddFolderFiles();
    if (text == QLatin1String("menuExit"))
        ExitProgram();
    if (text == QLatin1String("menuHelp"))
        Help();
    if (text == QLatin1String("menuOption"))
        ShowSettings();
    if (text == QLatin1String("menuConvert"))
        Start();
    // Clearing makes choosing the same item twice emit textChanged again, since setting an
    // unchanged text does not. The cleared text re-enters this slot, matches nothing and stops
    // here.
    if (!text.isEmpty())
        m_txtAction->setText(QString());
}

void frmMain::OpenMenuTitle(int index)
{
    const ImageButton* title = m_imgMenu[std::size_t(index)];
    // The menu opens 1 px below the bottom-left corner of its title, mapped to screen coordinates.
    m_frmMenu->PopupMenu(frmMenu::Popup(index), mapToGlobal(title->geometry().bottomLeft() + QPoint(0, 1)));
}

void frmMain::OpenRemoveMenu()
{
    m_frmMenu->PopupMenu(frmMenu::Remove, QCursor::pos());
}

void frmMain::ChooseOutputFolder()
{
    const QString folder = m_context.dialogs->ChooseFolder(
        this, QString::fromUtf8(Tr("Please select a folder:")), m_txtPath->text());
    // A cancelled dialog resets the field to the default folder instead of keeping the previous
    // text.
    m_txtPath->setText(folder.isEmpty() ? DefaultOutputFolder() : folder);
}

void frmMain::ShowSettings()
{
    frmOptions options(m_context, m_reminderIndex, this);
    // Only an accepted dialog changes the reminder choice; cancelling keeps the old one.
    if (options.exec() == QDialog::Accepted)
        m_reminderIndex = options.ReminderIndex();
}

void frmMain::ShowAbout()
{
    m_context.messages->Show(MessageIcon::None, kProgramTitle,
                             Tr("pagewick 1.0, made by the pagewick team\n"
                                "Copyright (C) 2025 the pagewick team. Free to use and share.\n"
                                "Text by pdftotext: https://poppler.freedesktop.org"));
}

void frmMain::Help()
{
    m_context.messages->Show(
        MessageIcon::Information, kProgramTitle,
        Tr("1. Queue PDF files: Add a PDF File, Add PDF Files from a Folder, or drop them on the list.\n"
        "2. Pick the output folder and the options (pages, page breaks, password).\n"
        "3. Press Convert. Each file becomes a .txt file named after it; the folder opens at the end.\n\n"
        "Without a window: pagewick --batch --output DIR [--first N] [--last N|ALL]\n"
        "[--no-page-breaks] [--password PW] [--jobs N] PATH..."));
}

void frmMain::ShowFeedback()
{
    if (m_context.feedbackEndpoint.isEmpty())
        return;
    frmSuggest feedback(m_context, this);
    feedback.exec();
}

void frmMain::ExitProgram()
{
    // OutputFolder writes the saved bytes back unchanged while the field is untouched. close()
    // then goes through closeEvent.
    WriteSetupFile(JoinPath(ToNative(SettingsFolder(m_context)), kSetupFileName), OutputFolder());
    close();
}

void frmMain::closeEvent(QCloseEvent* event)
{
    // A run in progress is left: the window goes, the converter already started is allowed
    // to finish its file, and no further file is started.
    if (m_converter.Running())
        m_pump.Abandon();
    m_gridView->HideEditors();
    SkinnedWindow::closeEvent(event);
}

bool frmMain::eventFilter(QObject* watched, QEvent* event)
{
    // Only a left-button release on an enabled feedback label opens the dialog. Returning true
    // consumes the event, so a greyed-out label does nothing.
    if (watched == m_lblFeed && event->type() == QEvent::MouseButtonRelease &&
        m_lblFeed->isEnabled() && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        ShowFeedback();
        return true;
    }
    return SkinnedWindow::eventFilter(watched, event);
}

void frmMain::keyPressEvent(QKeyEvent* event)
{
    // Escape closes dialogs, not the program.
    if (event->key() == Qt::Key_Escape) {
        m_gridView->HideEditors();
        event->accept();
        return;
    }
    SkinnedWindow::keyPressEvent(event);
}

// ---- the run ----------------------------------------------------------------------------------

void frmMain::Start()
{
    // An emptied output folder would put the text files into the root folder: the default
    // takes its place, as it does for an empty saved folder.
    if (!m_converter.Running() && m_txtPath->text().trimmed().isEmpty())
        m_txtPath->setText(DefaultOutputFolder());
    // The converter was given this window as its host in the constructor; the ConverterHost
    // overrides below are this window's side of that link.
    m_converter.Start();
}

void frmMain::SetCommandsEnabled(bool enabled)
{
    // m_imgMin and m_imgExit are not in this list, so the window can still be minimised or closed
    // during a run.
    for (QWidget* w : {static_cast<QWidget*>(m_imgAdd), static_cast<QWidget*>(m_imgRemove),
                       static_cast<QWidget*>(m_imgStart), static_cast<QWidget*>(m_imgBrowse),
                       static_cast<QWidget*>(m_imgConvert), static_cast<QWidget*>(m_txtPath)})
        w->setEnabled(enabled); // the output folder too: it is read again for every file
    for (ImageButton* button : m_imgToolbar)
        button->setEnabled(enabled);
    for (ImageButton* button : m_imgMenu)
        button->setEnabled(enabled);
    // Null when no feedback endpoint was configured.
    if (m_lblFeed)
        m_lblFeed->setEnabled(enabled);
}

void frmMain::RunStarting()
{
    m_gridView->HideEditors();
    // The grid's editors are hidden before the commands are turned off.
    SetCommandsEnabled(false);
}

void frmMain::FileStarting(const std::string&)
{
    m_lblPB->setText(QString::fromUtf8(Tr("Please wait for few minutes...")));
    // Calling start() on an active timer would restart it, so a new file in the same run keeps the
    // sweep running as it was.
    if (!m_Timer2->isActive())
        m_Timer2->start();
}

void frmMain::RunFinished()
{
    // The folder opened is the field's text as shown.
    m_context.desktop->OpenFolder(m_txtPath->text());
    // Reminder index 0, also the value when the options file is missing, is the only choice that
    // beeps.
    if (m_reminderIndex == 0)
        m_context.desktop->Beep();
    m_progress = 0;
    m_Timer2->stop();
    SetProgressWidth(0);
    m_lblPB->setText(QString::fromUtf8(Tr("Done.")));
    SetCommandsEnabled(true);
    UpdateHint();
}

void frmMain::SetProgressWidth(int pixels)
{
    m_imgPB->setGeometry(kProgressTrack.x(), kProgressTrack.y(), pixels, kProgressTrack.height());
    // At width 0 the bar is hidden as well as shrunk.
    m_imgPB->setVisible(pixels > 0);
}

void frmMain::ProgressTick()
{
    m_progress += kProgressStep;
    // The sweep wraps: at 100 it is drawn full width once and then restarts from 0, so the next
    // tick draws 18 px.
    if (m_progress < 100) {
        SetProgressWidth(kProgressWidth * m_progress / 100);
    } else {
        SetProgressWidth(kProgressWidth);
        m_progress = 0;
    }
}

} // namespace pw
