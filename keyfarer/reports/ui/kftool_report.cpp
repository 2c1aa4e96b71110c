// kftool report: renders a printed report with the shipped template (or a given one) exactly
// as the print path does, and writes it as a PDF, one page per report page.
//
//   kftool report KIND --data DIR --user NAME [--type CODE] [--record N] [--template FILE]
//                      --pdf OUT.pdf
//
// KIND: diploma (the user's record N counted from 0, the oldest; default the newest),
// history (data type CODE, default 30), rank (CODE, default 30), trendline, or class (every
// pupil of the folder, no --user; results of CODE when given, else all). DIR is the data
// folder (the one holding "Account" and "Template"); the files are only read. The paper is A4
// with the default margins (the rank list turns it to landscape), as without a printer.
// The report speaks the user's interface language (for the class, that of the defaults), or
// for "system default" the locale's: its texts, template, numbers and dates.
// A result that earns no certificate (diplomaoffer.h: a stopped test, one below the pass
// mark) is nothing to report: its reason key and text go to stderr.
// Exit codes: 0 written, 1 nothing to report, 2 a bad template or file (the message names
// the interface text key, "IDS_ERR_LOADREPORTTEMPL" ...), 64 usage. Needs no display: Qt runs
// on its offscreen platform.
#include "kftool/toolcommand.h"

#include "content/resstring.h"
#include "reports/tooldatafolder.h"
#include "reports/ui/reportkinds.h"

#include <QGuiApplication>

#include <memory>
#include <string>

namespace kf {
namespace {

using tool::ParseIntOption;

// Qt's GUI module for fonts and the PDF writer, on the offscreen platform.
class OffscreenGui
{
public:
    OffscreenGui()
    {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        m_app = std::make_unique<QGuiApplication>(m_argc, m_argv);
    }

private:
    int m_argc = 1;
    char m_name[7] = "kftool";
    char* m_argv[2] = {m_name, nullptr};
    std::unique_ptr<QGuiApplication> m_app;
};

void PrepareSupplier(FolderReportJob& job)
{
    job.reader.Open(job.dataFolder);
    if (job.reader.StringsLoaded())
        SetStringTable(&job.reader.Strings());
}

// The arguments after "kftool report", the report names taken from the list.
const char* ReportSynopsis()
{
    static const std::string synopsis = [] {
        std::string names, others;
        for (const ReportKind& kind : ReportKinds()) {
            if (kind.perUser)
                names += (names.empty() ? "" : "|") + std::string(kind.name);
            else
                others += " | " + std::string(kind.name) +
                          " --data DIR [--type CODE] [--template FILE] --pdf OUT.pdf";
        }
        return names + " --data DIR --user NAME [--type CODE] [--record N] [--template FILE] "
                       "--pdf OUT.pdf" + others;
    }();
    return synopsis.c_str();
}

int RunReport(tool::Args& args)
{
    const std::string usage = std::string("usage: kftool report ") + ReportSynopsis();
    FolderReportJob job;
    const auto data = args.TakeOption("data");
    const auto user = args.TakeOption("user");
    const auto type = args.TakeOption("type");
    const auto record = args.TakeOption("record");
    job.templateFile = args.TakeOption("template");
    const auto pdf = args.TakeOption("pdf");
    const ReportKind* kind = args.Count() == 1 ? FindReportKind(args[0]) : nullptr;
    // The class report is the one without a user.
    const bool forClass = kind && !kind->perUser;
    if (!args.Error().empty() || !args.CheckNoUnknownOptions() || args.Count() != 1 || !data ||
        !user != forClass || !pdf || (type && !ParseIntOption(type, job.type, 0, 255)) ||
        (record && !ParseIntOption(record, job.record, 0, INT32_MAX)))
        return tool::UsageError(usage);
    if (!kind)
        return tool::UsageError(usage);
    job.typeGiven = type.has_value();
    job.dataFolder = *data;
    job.user = user ? *user : std::string();
    job.pdf = *pdf;

    OffscreenGui gui;
    PrepareSupplier(job);
    if (kind->perUser) {
        if (const int code = job.reader.OpenUser(job.user, job.profile, "IDS_ERR_FILEFORMAT"))
            return code;
        UseReportLanguage(job);
    }
    return kind->fromFolder(job);
}

KF_TOOL_COMMAND("report", ReportSynopsis(), RunReport);

} // namespace
} // namespace kf
