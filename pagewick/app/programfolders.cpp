/*
 * Chooses the program's folders from the executable's directory. A writable directory that holds
 * "skin" is portable: it gets only resources, and settings and output stay empty. Otherwise
 * resources come from that directory or from ../share/pagewick, and the program counts as
 * installed with per-user folders.
 */
#include "app/programfolders.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace pw {

ProgramFolders FindProgramFolders(const QString& programDir)
{
    ProgramFolders folders;
    const QDir program(programDir);
    const bool ownFiles = QFileInfo(program.filePath(QStringLiteral("skin"))).isDir();
    if (ownFiles && QFileInfo(programDir).isWritable()) {
        folders.resources = programDir;
        return folders;
    }
    // Own files in a read-only directory still count as installed, so settings move to the user's
    // config folder.
    const QString shared = program.filePath(QStringLiteral("../share/pagewick"));
    if (ownFiles)
        folders.resources = programDir;
    else if (QFileInfo(shared).isDir())
        folders.resources = QFileInfo(shared).canonicalFilePath();
    else {
        folders.resources = programDir;
        return folders;
    }
    folders.installed = true;
    folders.settings = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                       QStringLiteral("/pagewick");
    QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (documents.isEmpty())
        documents = QDir::homePath();
    folders.defaultOutput = documents + QStringLiteral("/pagewick");
    QDir().mkpath(folders.settings);
    return folders;
}

} // namespace pw
