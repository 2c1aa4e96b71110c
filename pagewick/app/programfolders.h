#pragma once

#include <QString>

namespace pw {

/// Where the program's files are. A portable folder (the program beside its "data" and
/// "skin", writable) keeps everything there. An installed program (PREFIX/bin/pagewick with
/// its files in PREFIX/share/pagewick) reads those files from there and keeps the user's
/// settings in $XDG_CONFIG_HOME/pagewick and his texts in his documents folder.
struct ProgramFolders
{
    bool installed = false;
    QString resources;     ///< skin, data/pdftotext, the icon, feedback.ini
    QString settings;      ///< setup.ini and options.ini; empty: the resources folder
    QString defaultOutput; ///< the first output folder offered; empty: resources/output
};

/// The folders for a program in `programDir`.
ProgramFolders FindProgramFolders(const QString& programDir);

} // namespace pw
