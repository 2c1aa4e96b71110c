// kf_statistics_shots: pictures of the statistics sheet as a user sees it — the progress page
// with each chart type, the history page and the rank page — drawn on the real look and
// string table of an installation tree, for a user of a data folder.
//
//   kf_statistics_shots INSTALL_DIR DATA_DIR USER OUT_DIR [--wpm]
//
// make_demo_users.sh fills a data folder with users made through kftool. Run it under a
// display (xvfb-run) or offscreen; every picture is a PNG in OUT_DIR.

#include "content/privileges.h"
#include "content/resstring.h"
#include "platform/utf.h"
#include "reports/statdatatypes.h"
#include "reports/ui/dlgstat_history.h"
#include "reports/ui/dlgstat_progress.h"
#include "reports/ui/dlgstat_rank.h"
#include "reports/ui/statisticssheet.h"
#include "reports/statranklist.h"
#include "skin/typingaspect.h"
#include "users/pump_typingdata.h"

#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QTest>

#include <cstdio>
#include <cstring>

using namespace kf;

namespace {

void Settle()
{
    for (int i = 0; i < 5; ++i) {
        QApplication::processEvents();
        QTest::qWait(20);
    }
}

bool Save(QWidget& w, const QString& folder, const char* name)
{
    Settle();
    const QString path = folder + QLatin1Char('/') + QLatin1String(name) + QStringLiteral(".png");
    const bool ok = w.grab().save(path);
    std::printf("%s %s\n", ok ? "wrote" : "FAILED", path.toUtf8().constData());
    return ok;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 5) {
        std::fprintf(stderr, "usage: kf_statistics_shots INSTALL_DIR DATA_DIR USER OUT_DIR [--wpm]\n");
        return 64;
    }
    QApplication app(argc, argv);
    const std::u16string install = FromUtf8(std::string(argv[1]) + "/");
    CTypingAspect look;
    CResString strings;
    if (!look.Init(install) || !strings.LoadStringFile(install + u"SysDat/StringRes.txt")) {
        std::fprintf(stderr, "cannot load the look or the strings of %s\n", argv[1]);
        return 2;
    }
    CPump_TypingData pump;
    pump.SetDataFolder(FromUtf8(argv[2]));
    pump.SetTexts(SupplierTexts{u"", u"", strings.Get(u"IDS_USEDATATYPE_FREETYPE")});
    if (!pump.Store().AttachUserFile(pump.Store().UserFilePath(FromUtf8(argv[3])))) {
        std::fprintf(stderr, "cannot open the user %s\n", argv[3]);
        return 2;
    }
    CUserProfile options = pump.Store().UserFile().Profile();
    if (argc > 5 && std::strcmp(argv[5], "--wpm") == 0)
        options.SetSpeedUnitWpm(1);
    CPrivileges privileges = CPrivileges::GrantAll();

    StatisticsEnvironment env;
    env.look = &look;
    env.texts = [&strings](std::u16string_view key) { return strings.Get(key); };
    env.supplier = &pump;
    env.options = &options;
    env.privileges = &privileges;
    // A desk that takes both requests, so the sheet shows its print buttons.
    env.printReport = [](const StatisticsPrintRequest&) {};
    env.printDiploma = [](const CResultRecord&) {};

    const QString out = QString::fromLocal8Bit(argv[4]);
    QDir().mkpath(out);
    StatisticsSheet::SetLastActivePage(0);
    StatisticsSheet sheet(env);
    sheet.show();
    Settle();
    bool ok = Save(sheet, out, "stat_progress_tests");
    sheet.ProgressPage()->SelectChartType(stat::kTypeOriginalCopyTest);
    ok = Save(sheet, out, "stat_progress_copytests") && ok;
    sheet.ProgressPage()->SelectChartType(stat::kTypeFreeTyping);
    ok = Save(sheet, out, "stat_progress_freetyping") && ok;
    if (sheet.HistoryPage()) {
        sheet.SetActivePage(1);
        sheet.HistoryPage()->SelectDataType(stat::kTypeTest);
        ok = Save(sheet, out, "stat_history_tests") && ok;
        sheet.HistoryPage()->SelectDataType(stat::kTypeLesson);
        ok = Save(sheet, out, "stat_history_lessons") && ok;
    }
    if (sheet.RankPage()) {
        sheet.SetActivePage(sheet.PageCount() - 1);
        ok = Save(sheet, out, "stat_rank_netspeed") && ok;
        sheet.RankPage()->SelectMethod(rank_method::kDuration);
        ok = Save(sheet, out, "stat_rank_duration") && ok;
    }
    return ok ? 0 : 1;
}
