#include "desktop.h"

#include "platform/path.h"
#include "platform/qt/qtext.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QTimer>
#include <QUrl>

namespace kf {

namespace {

OpenFailureHandler& FailureHandler()
{
    static OpenFailureHandler handler;
    return handler;
}

// How long the opener's exit status is waited for: a browser it starts in the foreground
// keeps it running, and a page that is showing is no failure.
constexpr int kStatusPollMs = 200;
constexpr int kStatusPolls = 50;

// Hands the page to "xdg-open", detached so that closing this program never closes the
// browser, and watches its exit status through a small file: "xdg-open" that finds no
// browser ends with a status other than 0 after it has started fine.
bool OpenWithXdg(const QUrl& url, const QString& shown)
{
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (opener.isEmpty() || !QCoreApplication::instance())
        return QDesktopServices::openUrl(url);
    auto* watch = new QTimer(QCoreApplication::instance());
    auto* status = new QTemporaryFile(QDir::tempPath() + QStringLiteral("/kf-open-XXXXXX"), watch);
    if (!status->open()) {
        delete watch;
        return QDesktopServices::openUrl(url);
    }
    status->close();
    const QString script = QStringLiteral("\"$0\" \"$1\" >/dev/null 2>&1; echo $? > \"$2\"");
    if (!QProcess::startDetached(QStringLiteral("/bin/sh"),
                                 {QStringLiteral("-c"), script, opener,
                                  url.toString(QUrl::FullyEncoded), status->fileName()})) {
        delete watch;
        return false;
    }
    auto polls = std::make_shared<int>(0);
    QObject::connect(watch, &QTimer::timeout, watch, [watch, status, polls, shown] {
        QFile f(status->fileName());
        QByteArray text;
        if (f.open(QIODevice::ReadOnly))
            text = f.readAll().trimmed();
        if (text.isEmpty() && ++*polls < kStatusPolls)
            return;
        watch->stop();
        watch->deleteLater();
        if (!text.isEmpty() && text != "0" && FailureHandler())
            FailureHandler()(FromQString(shown));
    });
    watch->start(kStatusPollMs);
    return true;
}

class QtDesktopOpener : public DesktopOpener
{
public:
    bool OpenPath(std::u16string_view path) override
    {
        const QString native = QString::fromStdString(NativePath(path));
        return OpenWithXdg(QUrl::fromLocalFile(native), QDir::toNativeSeparators(native));
    }
    bool OpenUrl(std::u16string_view url) override
    {
        return OpenWithXdg(QUrl(ToQString(url)), ToQString(url));
    }
    bool StartProgram(std::u16string_view program, const QStringList& arguments) override
    {
        return QProcess::startDetached(QString::fromStdString(NativePath(program)), arguments);
    }
};

std::unique_ptr<DesktopOpener>& Current()
{
    static std::unique_ptr<DesktopOpener> opener = std::make_unique<QtDesktopOpener>();
    return opener;
}

} // namespace

DesktopOpener& Desktop()
{
    return *Current();
}

void SetDesktopOpener(std::unique_ptr<DesktopOpener> opener)
{
    Current() = opener ? std::move(opener) : std::make_unique<QtDesktopOpener>();
}

void SetOpenFailureHandler(OpenFailureHandler handler)
{
    FailureHandler() = std::move(handler);
}

} // namespace kf
