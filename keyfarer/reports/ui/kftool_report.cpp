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
// A result that earns no certificate (diplomaoffer.h: a stopped test, one below the pass
// mark) is nothing to report: its reason key and text go to stderr.
// Exit codes: 0 written, 1 nothing to report, 2 a bad template or file (the message names
// the interface text key, "IDS_ERR_LOADREPORTTEMPL" ...), 64 usage. Needs no display: Qt runs
// on its offscreen platform.
#include "kftool/toolcommand.h"

#include "content/resstring.h"
#include "platform/lasterror.h"
#include "platform/path.h"
#include "platform/textfile.h"
#include "platform/utf.h"
#include "reports/diplomaoffer.h"
#include "reports/classsummary.h"
#include "reports/printpreview_class.h"
#include "reports/printpreview_diploma.h"
#include "reports/printpreview_history.h"
#include "reports/printpreview_rank.h"
#include "reports/printpreview_trendline.h"
#include "reports/stathistorylist.h"
#include "reports/statprogressdata.h"
#include "reports/statranklist.h"
#include "reports/ui/progresschartpainter.h"
#include "reports/ui/reportdates.h"
#include "reports/ui/reportpdf.h"
#include "reports/tooldatafolder.h"
#include "reports/ui/statisticsreports.h"
#include "users/userdata.h"

#include "platform/qt/qtext.h"
#include "platform/textformat.h"

#include <QGuiApplication>
#include <QPainter>

#include <cstdio>
#include <memory>
#include <optional>
#include <string>

namespace kf {
namespace {

using tool::Fail;
using tool::kBadFile;
using tool::kNothing;
using tool::LastErrorReason;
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

struct ReportJob
{
    std::string kind;
    std::string dataFolder;
    std::string user;
    int type = 30;
    int record = -1;
    std::optional<std::string> templateFile;
    std::string pdf;

    tool::DataFolderReader reader;
    CPump_TypingData& pump = reader.Pump();
    const CResString& strings = reader.Strings();
    CUserProfile profile;
};

void PrepareSupplier(ReportJob& job)
{
    job.reader.Open(job.dataFolder);
    if (job.reader.StringsLoaded())
        SetStringTable(&job.strings);
}

// The template's text: FILE, or the shipped one through the supplier. Returns 0 or the exit
// code.
int LoadTemplateText(ReportJob& job, std::u16string_view shipped, std::u16string& text)
{
    if (job.templateFile) {
        if (!ReadContentText(FromUtf8(*job.templateFile), text))
            return Fail(kBadFile, "IDS_ERR_LOADREPORTTEMPL: " + *job.templateFile +
                                      " cannot be read: " + LastErrorReason());
        return 0;
    }
    job.pump.SetErrorKey(u"IDS_ERR_LOADREPORTTEMPL");
    if (!job.pump.LoadTemplateFile(u"Template\\", shipped, true))
        return kBadFile; // the supplier printed the key and the reason
    size_t length = 0;
    const uint8_t* bytes = job.pump.GetResult(&length);
    text = BytesToUtf16(ByteSpan(bytes, length));
    return 0;
}

ReportContext MakeContext(const ReportJob& job)
{
    ReportContext context;
    context.strings = &job.strings;
    context.TakeProfile(job.profile);
    context.UseLayoutOf(job.profile, job.pump.DataFolder());
    UseLocalDates(context);
    return context;
}

// Lays the report out on A4 and writes the PDF. Returns the exit code.
int WritePdf(ReportJob& job, CPrintReport& report, std::u16string_view shipped,
             const TrendChartPainter& charts = {})
{
    std::u16string text;
    if (const int code = LoadTemplateText(job, shipped, text))
        return code;
    QtReportFontMetrics metrics;
    report.SetFontMetrics(&metrics);
    report.UsePrinterPage(DefaultPageGeometry());
    if (!report.LoadTemplate(text)) {
        const std::string name = job.templateFile ? *job.templateFile : ToUtf8(shipped);
        return Fail(kBadFile, "IDS_ERR_LOADREPORTTEMPL: " + name +
                                  " is not a print template (its [General] Tag is not " +
                                  ToUtf8(CPrintTemplate::kTag) + ")");
    }
    QString error;
    if (!WriteReportPdf(report, QString::fromStdString(job.pdf), charts, &error))
        return Fail(kBadFile, job.pdf + " cannot be written: " + error.toStdString());
    if (report.PaperTooSmall())
        return Fail(kBadFile, "IDS_ERR_PAPERSIZE: the template's title, one record and its foot "
                              "do not fit on the paper; " + job.pdf + " holds no records");
    return 0;
}

int RunDiploma(ReportJob& job)
{
    job.pump.SetErrorKey(u"IDS_ERR_HISTORYITEM");
    if (!job.pump.LoadResultRecord(job.record, true)) {
        if (GetLastError() == err::NoMoreItems || job.record >= 0)
            return Fail(kNothing, job.user + " has no result" +
                                      (job.record >= 0 ? " number " + std::to_string(job.record) : ""));
        return kBadFile;
    }
    job.pump.SetErrorKey(u"IDS_ERR_HISTORYITEM");
    if (!job.pump.CheckResultSize(CResultRecord::kSize, false))
        return kBadFile;
    CResultRecord record;
    size_t length = 0;
    record.Assign(ByteSpan(job.pump.GetResult(&length), CResultRecord::kSize));
    const DiplomaOffer offer = OfferDiploma(record, job.profile);
    if (!offer.offered)
        return Fail(kNothing, ToUtf8(offer.reasonKey) + ": " +
                                  ToUtf8(job.strings.Get(offer.reasonKey)));
    CPrintPreview_Diploma diploma(MakeContext(job), record);
    return WritePdf(job, diploma, CPrintPreview_Diploma::TemplateFile(record));
}

// The name of a data type as the history page's list shows it.
std::u16string DataTypeName(const ReportJob& job, int type)
{
    switch (type) {
    case 10:
        return job.strings.Get(u"IDS_USEDATATYPE_TUTORIAL");
    case 36:
        return job.strings.Get(u"IDS_USEDATATYPE_OTEST");
    case 99:
        return job.strings.Get(u"IDS_USEDATATYPE_FREETYPE");
    default:
        return job.strings.Get(u"IDS_USEDATATYPE_TEST");
    }
}

int RunHistory(ReportJob& job)
{
    CStatHistoryList list;
    if (!list.Load(job.pump, uint8_t(job.type), job.profile.ErrorFactor(), job.profile.SpeedUnitWpm() != 0))
        return kBadFile;
    if (list.Count() == 0)
        return Fail(kNothing, job.user + " has no result of type " + std::to_string(job.type));
    CPrintPreview_History history(MakeContext(job), list.Items(), DataTypeName(job, job.type));
    return WritePdf(job, history, CPrintPreview_History::kTemplateFile);
}

int RunRank(ReportJob& job)
{
    CStatRankList rank;
    rank.Sort(rank.Method());
    if (!rank.Load(job.pump, uint8_t(job.type), job.profile.ErrorFactor(), job.profile.SpeedUnitWpm() != 0))
        return kBadFile;
    bool any = false;
    for (const CRankEntry& e : rank.Entries())
        any = any || e.GrossStrokes() != 0 || e.Duration() != 0;
    if (!any)
        return Fail(kNothing, "no account has a result of type " + std::to_string(job.type));
    CPrintPreview_Rank report(MakeContext(job), rank.Entries());
    return WritePdf(job, report, CPrintPreview_Rank::kTemplateFile);
}

int RunTrendLine(ReportJob& job)
{
    if (!CStatProgressData::IsChartType(uint8_t(job.type)))
        return tool::UsageError("kftool report trendline: --type is 30, 36 or 99");
    CStatProgressData data;
    data.SetOptions(job.profile.ErrorFactor(), job.profile.SpeedUnitWpm() != 0);
    bool any = false;
    for (uint8_t type : CStatProgressData::kChartTypes) {
        if (!data.Load(job.pump, type))
            return kBadFile;
        any = any || !data.Series(type).points.empty();
    }
    if (!any)
        return Fail(kNothing, job.user + " has no result of types 30, 36 or 99 to chart");
    const bool wpm = job.profile.SpeedUnitWpm() != 0;
    ProgressChartTitles titles;
    titles.speed = ToQString(FormatText(job.strings.Get(u"IDS_S_STAT_SPEED"),
                                        {job.strings.Get(wpm ? u"IDS_UNITABBR_WPM" : u"IDS_UNITABBR_CPM")}));
    titles.accuracy = ToQString(job.strings.Get(u"IDS_S_STAT_ACCURACY"));
    const TrendChartPainter charts = [&](QPainter& painter, int dataType, const QRect& rect) {
        const auto type = static_cast<uint8_t>(dataType);
        const ProgressSeries& series = data.Series(type);
        ProgressChartInput input;
        input.points = &series.points;
        input.largestSpeed = series.largestSpeed;
        input.fullmark = job.profile.SingleFullmark();
        input.wordsPerMinute = wpm;
        input.passAccuracy = job.profile.PassAccuracy();
        input.accuracyChart = CStatProgressData::HasAccuracyChart(type);
        DrawTrendChart(painter, input, titles, rect);
    };
    CPrintPreview_TrendLine report(MakeContext(job), job.type);
    return WritePdf(job, report, CPrintPreview_TrendLine::kTemplateFile, charts);
}

// The class results of the data folder (every pupil, figures of --type when given), with the
// unit and error factor of the default settings.
int RunClass(ReportJob& job, bool allTypes)
{
    job.pump.SetErrorKey(u"IDS_ERR_LOADDEFAULTPROP");
    if (!job.pump.LoadDefaultProfile(job.profile))
        return kBadFile;
    ClassFilter filter;
    if (!allTypes)
        filter.type = uint8_t(job.type);
    std::vector<PupilSummary> pupils;
    if (!SummarizeClass(job.pump.Store().AccountFolder(), filter, job.profile.ErrorFactor(), pupils))
        return Fail(kBadFile, "cannot list " + ToUtf8(DisplayPath(job.pump.Store().AccountFolder())) +
                                  ": " + LastErrorReason());
    if (pupils.empty())
        return Fail(kNothing, "no accounts in " + ToUtf8(DisplayPath(job.pump.Store().AccountFolder())));
    ReportContext context = MakeContext(job);
    context.userName.clear(); // printed for the class, not for one user
    CPrintPreview_Class report(std::move(context), pupils);
    return WritePdf(job, report, CPrintPreview_Class::kTemplateFile);
}

// The reports kftool writes, one line each: the name on the command line and its run.
struct ToolReport
{
    std::string_view name;
    int (*run)(ReportJob& job);
};
constexpr ToolReport kToolReports[] = {
    {"diploma", RunDiploma},
    {"history", RunHistory},
    {"rank", RunRank},
    {"trendline", RunTrendLine},
};

// The arguments after "kftool report", the report names taken from the list.
const char* ReportSynopsis()
{
    static const std::string synopsis = [] {
        std::string names;
        for (const ToolReport& report : kToolReports)
            names += (names.empty() ? "" : "|") + std::string(report.name);
        return names + " --data DIR --user NAME [--type CODE] [--record N] [--template FILE] "
                       "--pdf OUT.pdf | class --data DIR [--type CODE] [--template FILE] --pdf OUT.pdf";
    }();
    return synopsis.c_str();
}

int RunReport(tool::Args& args)
{
    const std::string usage = std::string("usage: kftool report ") + ReportSynopsis();
    ReportJob job;
    const auto data = args.TakeOption("data");
    const auto user = args.TakeOption("user");
    const auto type = args.TakeOption("type");
    const auto record = args.TakeOption("record");
    job.templateFile = args.TakeOption("template");
    const auto pdf = args.TakeOption("pdf");
    // The class report is the one without a user.
    const bool forClass = args.Count() == 1 && args[0] == "class";
    if (!args.Error().empty() || !args.CheckNoUnknownOptions() || args.Count() != 1 || !data ||
        !user != forClass || !pdf || (type && !ParseIntOption(type, job.type, 0, 255)) ||
        (record && !ParseIntOption(record, job.record, 0, INT32_MAX)))
        return tool::UsageError(usage);
    job.kind = args[0];
    const ToolReport* report = nullptr;
    for (const ToolReport& r : kToolReports)
        if (r.name == job.kind)
            report = &r;
    if (!report && !forClass)
        return tool::UsageError(usage);
    job.dataFolder = *data;
    job.user = user ? *user : std::string();
    job.pdf = *pdf;

    OffscreenGui gui;
    PrepareSupplier(job);
    if (forClass)
        return RunClass(job, !type);
    if (const int code = job.reader.OpenUser(job.user, job.profile, "IDS_ERR_FILEFORMAT"))
        return code;
    return report->run(job);
}

KF_TOOL_COMMAND("report", ReportSynopsis(), RunReport);

} // namespace
} // namespace kf
