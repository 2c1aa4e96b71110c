/*
 * Works out the folder that holds the settings files and converts paths between Qt strings and the
 * system's byte form.
 */
#include "ui/appcontext.h"

#include <QFile>

namespace pw {

QString SettingsFolder(const AppContext& context)
{
    return context.settingsFolder.isEmpty() ? context.programFolder : context.settingsFolder;
}

std::string ToNative(const QString& path)
{
    return QFile::encodeName(path).toStdString();
}

QString FromNative(const std::string& path)
{
    return QFile::decodeName(QByteArray::fromStdString(path));
}

} // namespace pw
