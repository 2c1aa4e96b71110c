/*
 * Holds the popup menus of the main window in a hidden top-level widget, filed in m_menus by Popup
 * value. Each ordinary item writes its command word into the main window's hidden txtAction field,
 * where the main window acts on it. Remove All is the exception and calls the callback given to
 * the constructor. PopupMenu shows one menu at a screen point.
 */
#include "ui/frmmenu.h"
#include "core/uitext.h"

#include "ui/skin.h"

#include <QLineEdit>
#include <QMenu>

namespace pw {

// The widget never shows itself. The menus are created with it as their parent, so they go away
// with it, and it goes away with its owner.
frmMenu::frmMenu(QLineEdit* txtAction, std::function<void()> removeAll, QWidget* owner)
    : QWidget(owner, Qt::Window), m_txtAction(txtAction)
{
    setObjectName(QStringLiteral("frmMenu"));
    setStyleSheet(Skin::StyleSheet());
    hide();

    QMenu* file = AddMenu(QStringLiteral("menuFile"), QString::fromUtf8(Tr("File")));
    // The object name and the word can differ, as in "menuAddaFile" sending "AddaFile" and "menuA"
    // sending "A". The words must match the strings frmMain::ActionChanged compares against.
    AddItem(file, QStringLiteral("menuAddaFile"), QString::fromUtf8(Tr("Add a File(&A)")),
            QStringLiteral("AddaFile"));
    AddItem(file, QStringLiteral("menuAddaFolder"), QString::fromUtf8(Tr("Add a Folder(&F)")),
            QStringLiteral("menuAddaFolder"));
    file->addSeparator()->setObjectName(QStringLiteral("menuS"));
    AddItem(file, QStringLiteral("menuExit"), QString::fromUtf8(Tr("Exit(&E)")), QStringLiteral("menuExit"));
    m_menus[File] = file;

    QMenu* options = AddMenu(QStringLiteral("menuOptions"), QString::fromUtf8(Tr("Options")));
    AddItem(options, QStringLiteral("menuOption"), QString::fromUtf8(Tr("Settings(&O)")),
            QStringLiteral("menuOption"));
    m_menus[Options] = options;

    QMenu* about = AddMenu(QStringLiteral("menuAbout"), QString::fromUtf8(Tr("About")));
    AddItem(about, QStringLiteral("menuHelp"), QString::fromUtf8(Tr("Help(&H)")), QStringLiteral("menuHelp"));
    AddItem(about, QStringLiteral("menuA"), QString::fromUtf8(Tr("About(&A)")), QStringLiteral("A"));
    m_menus[About] = about;

    QMenu* tools = AddMenu(QStringLiteral("menuTools"), QString::fromUtf8(Tr("Tools(&T)")));
    AddItem(tools, QStringLiteral("menuConvert"), QString::fromUtf8(Tr("Convert(&C)")),
            QStringLiteral("menuConvert"));
    m_menus[Tools] = tools;

    QMenu* remove = AddMenu(QStringLiteral("menuRemove"), QString::fromUtf8(Tr("Remove")));
    AddItem(remove, QStringLiteral("menuRemoveSelected"), QString::fromUtf8(Tr("Remove Selected")),
            QStringLiteral("RemoveSelected"));
    QAction* all = remove->addAction(QString::fromUtf8(Tr("Remove All")));
    all->setObjectName(QStringLiteral("menuRemoveAll"));
    // An empty std::function is skipped instead of called.
    connect(all, &QAction::triggered, this, [removeAll] {
        if (removeAll)
            removeAll();
    });
    m_menus[Remove] = remove;
}

QMenu* frmMenu::AddMenu(const QString& objectName, const QString& title)
{
    auto* menu = new QMenu(title, this);
    menu->setObjectName(objectName);
    return menu;
}

void frmMenu::AddItem(QMenu* menu, const QString& objectName, const QString& caption,
                      const QString& word)
{
    QAction* action = menu->addAction(caption);
    action->setObjectName(objectName);
    // word is captured by value, so each action keeps its own word after AddItem returns.
    connect(action, &QAction::triggered, this, [this, word] { m_txtAction->setText(word); });
}

void frmMenu::PopupMenu(Popup which, const QPoint& where)
{
    if (QMenu* menu = Menu(which))
        menu->popup(where);
}

QMenu* frmMenu::Menu(Popup which) const
{
    // A value outside File to Remove gives null, and PopupMenu then shows nothing.
    return which >= File && which <= Remove ? m_menus[which] : nullptr;
}

} // namespace pw
