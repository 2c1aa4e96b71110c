#pragma once

#include <QString>

#include <string>

namespace pw {

class Desktop;
class FileDialogs;
class MessageSink;
class Skin;

/// What the windows share for the whole run: where the program lives and the services they
/// reach the desktop through. The program's main fills it with the real services; tests fill it
/// with recorders. Nothing in it is owned.
struct AppContext
{
    /// The folder holding the program's files: "data/pdftotext", the skin, "feedback.ini". In a
    /// portable folder also "setup.ini", "options.ini" and the default output folder "output".
    QString programFolder;
    /// Where "setup.ini" and "options.ini" live when not in the program folder (an installed
    /// program: the user's configuration folder); empty means the program folder.
    QString settingsFolder;
    /// The output folder offered before the user chose one; empty means programFolder/output.
    QString defaultOutputFolder;
    const Skin* skin = nullptr;
    MessageSink* messages = nullptr;
    Desktop* desktop = nullptr;
    FileDialogs* dialogs = nullptr;
    /// The feedback web service ("http://host:port"); empty when the installation names none,
    /// and the Feedback link is then left out.
    QString feedbackEndpoint;
};

/// The folder of the settings files for `context`.
QString SettingsFolder(const AppContext& context);

/// A path as the core keeps it (the system's bytes) and back.
std::string ToNative(const QString& path);
QString FromNative(const std::string& path);

} // namespace pw
