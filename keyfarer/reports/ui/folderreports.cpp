/*
 * Builds report PDFs from an account folder for a FolderReportJob, outside the dialogs. Each
 * …FromFolder function loads its data through the job's reader and supplier, and returns an exit
 * code when there is nothing to print. Otherwise it builds a print report on a context from
 * MakeContext and passes it to WritePdf, which loads the template, lays the report out on the
 * default page and writes job.pdf. The result is 0 or an exit code: kBadFile for input that cannot
 * be read or output that cannot be written, kNothing when there is nothing to report, and kUsage
 * for a bad chart type.
 */
#include "reports/ui/folderreports.h"

#include "content/interfacelanguage.h"
#include "content/resstring.h"
#include "platform/lasterror.h"
#include "platform/path.h"
#include "platform/qt/languagelocale.h"
#include "platform/qt/qtext.h"
#include "platform/textfile.h"
#include "platform/textformat.h"
#include "platform/utf.h"
#include "reports/classsummary.h"
#include "reports/diplomaoffer.h"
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
#include "reports/ui/statisticsreports.h"
#include "users/userdata.h"

#include <QLocale>
#include <QPainter>

namespace kf {

namespace {

using tool::Fail;
using tool::kBadFile;
using tool::kNothing;
using tool::LastErrorReason;

// The exit code TrendLineFromFolder returns when --type is not a chart type.
constexpr int kUsage = 64;

// The template's text: FILE, or the shipped one through the supplier. Returns 0 or the exit
// code.
int LoadTemplateText(FolderReportJob& job, std::u16string_view shipped, std::u16string& text)
{
    // A template file given on the job is read as it is, with no language lookup.
    if (job.templateFile) {
        if (!ReadContentText(FromUtf8(*job.templateFile), text))
            return Fail(kBadFile, "IDS_ERR_LOADREPORTTEMPL: " + *job.templateFile +
                                      " cannot be read: " + LastErrorReason());
        return 0;
    }
    // The template of the report's language where one is shipped.
    const std::u16string localised = LocalisedFileName(shipped, job.language);
    // The localised name is used only if that file exists in the data folder's Template folder;
    // otherwise the shipped name stays.
    if (localised != shipped &&
        FileExists(job.reader.Pump().DataFolder() + u"Template\\" + localised))
        shipped = localised;
    // The error key is set first so that the supplier reports a failed load under it; that is why
    // the kBadFile below is returned without Fail.
    job.reader.Pump().SetErrorKey(u"IDS_ERR_LOADREPORTTEMPL");
    if (!job.reader.Pump().LoadTemplateFile(u"Template\\", shipped, true))
        return kBadFile; // the supplier printed the key and the reason
    size_t length = 0;
    const uint8_t* bytes = job.reader.Pump().GetResult(&length);
    // The supplier's result bytes are converted to UTF-16 into text.
    text = BytesToUtf16(ByteSpan(bytes, length));
    return 0;
}

ReportContext MakeContext(FolderReportJob& job)
{
    ReportContext context;
    // The context points at the job's strings, takes the job's profile and the layout found from
    // it and the data folder, and writes dates in local time.
    context.strings = &job.reader.Strings();
    context.TakeProfile(job.profile);
    context.UseLayoutOf(job.profile, job.reader.Pump().DataFolder());
    UseLocalDates(context);
    return context;
}

// Lays the report out on A4 and writes the PDF. Returns the exit code.
int WritePdf(FolderReportJob& job, CPrintReport& report, std::u16string_view shipped,
             const TrendChartPainter& charts = {})
{
    std::u16string text;
    if (const int code = LoadTemplateText(job, shipped, text))
        return code;
    QtReportFontMetrics metrics;
    // The order is font metrics, then the page, then the template, so the template is laid out on
    // the page that is already set.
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
    // The paper check comes after writing, so the PDF exists without records, and the exit code
    // still reports the failure.
    if (report.PaperTooSmall())
        return Fail(kBadFile, "IDS_ERR_PAPERSIZE: the template's title, one record and its foot "
                              "do not fit on the paper; " +
                                  job.pdf + " holds no records");
    return 0;
}

// The name of a data type as the history page's list shows it.
std::u16string DataTypeName(const FolderReportJob& job, int type)
{
    // Type 10 maps to the tutorial name, 36 and 99 to theirs, and every other value to the test
    // name.
    switch (type) {
    case 10:
        return job.reader.Strings().Get(u"IDS_USEDATATYPE_TUTORIAL");
    case 36:
        return job.reader.Strings().Get(u"IDS_USEDATATYPE_OTEST");
    case 99:
        return job.reader.Strings().Get(u"IDS_USEDATATYPE_FREETYPE");
    default:
        return job.reader.Strings().Get(u"IDS_USEDATATYPE_TEST");
    }
}

} // namespace

void UseReportLanguage(FolderReportJob& job)
{
    // The language comes from the profile's interface language and the environment's locale
    // variables. The reader's strings and Qt's default locale both follow it, so texts, dates and
    // numbers agree.
    job.language = EffectiveLanguage(job.profile.InterfaceLanguage(),
                                     LocaleVariables::FromEnvironment());
    job.reader.UseLanguage(job.language);
    QLocale::setDefault(LocaleOfLanguage(job.language));
}

int DiplomaFromFolder(FolderReportJob& job)
{
    job.reader.Pump().SetErrorKey(u"IDS_ERR_HISTORYITEM");
    if (!job.reader.Pump().LoadResultRecord(job.record, true)) {
        // The failure counts as nothing to print when there are no more items or a particular
        // record number was asked for. Any other failure with a negative number is kBadFile, which
        // the supplier has already reported.
        if (GetLastError() == err::NoMoreItems || job.record >= 0)
            return Fail(kNothing,
                        job.user + " has no result" +
                            (job.record >= 0 ? " number " + std::to_string(job.record) : ""));
        return kBadFile;
    }
    job.reader.Pump().SetErrorKey(u"IDS_ERR_HISTORYITEM");
    // The size check comes before Assign, which reads exactly kSize bytes from the result.
    if (!job.reader.Pump().CheckResultSize(CResultRecord::kSize, false))
        return kBadFile;
    CResultRecord record;
    size_t length = 0;
    record.Assign(ByteSpan(job.reader.Pump().GetResult(&length), CResultRecord::kSize));
    // OfferDiploma decides from the record and the profile; a refusal exits with kNothing, the
    // reason key and that key's text.
    const DiplomaOffer offer = OfferDiploma(record, job.profile);
    if (!offer.offered)
        return Fail(kNothing, ToUtf8(offer.reasonKey) + ": " +
                                  ToUtf8(job.reader.Strings().Get(offer.reasonKey)));
    CPrintPreview_Diploma diploma(MakeContext(job), record);
    // The template name depends on the record.
    return WritePdf(job, diploma, CPrintPreview_Diploma::TemplateFile(record));
}

int HistoryFromFolder(FolderReportJob& job)
{
    CStatHistoryList list;
    if (!list.Load(job.reader.Pump(), uint8_t(job.type), job.profile.ErrorFactor(),
                   job.profile.SpeedUnitWpm() != 0))
        return kBadFile;
    // A successful load with no items is kNothing, not an error.
    if (list.Count() == 0)
        return Fail(kNothing, job.user + " has no result of type " + std::to_string(job.type));
    CPrintPreview_History history(MakeContext(job), list.Items(), DataTypeName(job, job.type));
    return WritePdf(job, history, CPrintPreview_History::kTemplateFile);
}

int RankFromFolder(FolderReportJob& job)
{
    CStatRankList rank;
    rank.Sort(rank.Method());
    if (!rank.Load(job.reader.Pump(), uint8_t(job.type), job.profile.ErrorFactor(),
                   job.profile.SpeedUnitWpm() != 0))
        return kBadFile;
    bool any = false;
    // Accounts without results stay in the list; the report is refused only when every entry has
    // zero gross strokes and zero duration.
    for (const CRankEntry& e : rank.Entries())
        any = any || e.GrossStrokes() != 0 || e.Duration() != 0;
    if (!any)
        return Fail(kNothing, "no account has a result of type " + std::to_string(job.type));
    CPrintPreview_Rank report(MakeContext(job), rank.Entries());
    return WritePdf(job, report, CPrintPreview_Rank::kTemplateFile);
}

int TrendLineFromFolder(FolderReportJob& job)
{
    // Only the chart types of CStatProgressData are accepted.
    if (!CStatProgressData::IsChartType(uint8_t(job.type)))
        return Fail(kUsage, "kftool report trendline: --type is 30, 36 or 99");
    CStatProgressData data;
    data.SetOptions(job.profile.ErrorFactor(), job.profile.SpeedUnitWpm() != 0);
    bool any = false;
    // All the chart types are loaded, whatever --type is. The report is refused only when every
    // series is empty, and a single failed load stops it with kBadFile.
    for (uint8_t type : CStatProgressData::kChartTypes) {
        if (!data.Load(job.reader.Pump(), type))
            return kBadFile;
        any = any || !data.Series(type).points.empty();
    }
    if (!any)
        return Fail(kNothing, job.user + " has no result of types 30, 36 or 99 to chart");
    const bool wpm = job.profile.SpeedUnitWpm() != 0;
    ProgressChartTitles titles;
    titles.speed = ToQString(
        FormatText(job.reader.Strings().Get(u"IDS_S_STAT_SPEED"),
                   {job.reader.Strings().Get(wpm ? u"IDS_UNITABBR_WPM" : u"IDS_UNITABBR_CPM")}));
    titles.accuracy = ToQString(job.reader.Strings().Get(u"IDS_S_STAT_ACCURACY"));
    // The painter captures data, job, titles and wpm by reference, so it must not be used after
    // this function returns.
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

int ClassFromFolder(FolderReportJob& job)
{
    job.reader.Pump().SetErrorKey(u"IDS_ERR_LOADDEFAULTPROP");
    // The default profile replaces job.profile, and the language is chosen again from it, so the
    // class report uses the default options rather than one user's.
    if (!job.reader.Pump().LoadDefaultProfile(job.profile))
        return kBadFile;
    UseReportLanguage(job);
    ClassFilter filter;
    // Without --type, the filter keeps its default type.
    if (job.typeGiven)
        filter.type = uint8_t(job.type);
    std::vector<PupilSummary> pupils;
    if (!SummarizeClass(job.reader.Pump().Store().AccountFolder(), filter,
                        job.profile.ErrorFactor(), pupils))
        return Fail(kBadFile, "cannot list " +
                                  ToUtf8(DisplayPath(job.reader.Pump().Store().AccountFolder())) +
                                  ": " + LastErrorReason());
    if (pupils.empty())
        return Fail(kNothing, "no accounts in " +
                                  ToUtf8(DisplayPath(job.reader.Pump().Store().AccountFolder())));
    ReportContext context = MakeContext(job);
    context.userName.clear(); // printed for the class, not for one user
    CPrintPreview_Class report(std::move(context), pupils);
    return WritePdf(job, report, CPrintPreview_Class::kTemplateFile);
}

} // namespace kf
