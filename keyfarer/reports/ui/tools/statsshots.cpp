// kf_statistics_shots: pictures of the statistics sheet as a user sees it — the progress page
// with each chart type, the history page and the rank page — drawn on the real look and
// string table of an installation tree, for a user of a data folder.
//
//   kf_statistics_shots INSTALL_DIR DATA_DIR USER OUT_DIR [--wpm] [--sample-delays]
//
// make_demo_users.sh fills a data folder with users made through kftool. The keys page shows
// the key delays of the user's last saved exercise; users made by kftool have none, and
// --sample-delays gives the picture a typical list (in memory only, nothing is written). Run it under a
// display (xvfb-run) or offscreen; every picture is a PNG in OUT_DIR.

#include "content/privileges.h"
#include "content/resstring.h"
#include "platform/utf.h"
#include "reports/statdatatypes.h"
#include "content/keyboardlayout.h"
#include "reports/ui/dlgstat_history.h"
#include "reports/ui/dlgstat_keys.h"
#include "reports/ui/dlgstat_progress.h"
#include "reports/ui/dlgstat_rank.h"
#include "reports/ui/statisticssheet.h"
#include "reports/statranklist.h"
#include "skin/typingaspect.h"
#include "session/keydelayblock.h"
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
    bool sampleDelays = false;
    for (int i = 5; i < argc; ++i) {
        if (std::strcmp(argv[i], "--wpm") == 0)
            options.SetSpeedUnitWpm(1);
        if (std::strcmp(argv[i], "--sample-delays") == 0)
            sampleDelays = true;
    }
    if (sampleDelays) {
        // A learner at about 200 characters a minute who still hunts for digits, q, z, x and
        // the shifted punctuation.
        const KeyDelayBlock block = KeyDelayBlock::FromItems(
            {{u'7', 1450}, {u'Q', 1220}, {u'z', 980}, {u'?', 940}, {u'x', 760}, {u'q', 690},
             {u'b', 610}, {u'v', 540}, {u'p', 505}, {u'y', 480}, {u',', 455}, {u'w', 430},
             {u'm', 400}, {u'c', 380}, {u'g', 350}, {u'u', 330}, {u'T', 320}, {u'.', 310},
             {u'h', 300}, {u'r', 280}, {u'i', 260}, {u'o', 245}, {u'l', 240}, {u'n', 230},
             {u'd', 215}, {u't', 205}, {u'e', 190}, {u's', 185}, {u'a', 180}, {u' ', 160},
             {u'f', 150}, {u'j', 145}, {u'k', 170}});
        std::copy(block.data(), block.data() + block.size(), options.KeyDelayTable().begin());
    }
    // The user's keyboard, "US" when the profile names none.
    CKeyboardLayout layout;
    std::u16string layoutName = options.KeyboardLayoutFile();
    if (layoutName.empty())
        layoutName = u"US";
    pump.SetErrorKey(u"IDS_ERR_LOADKBLAYOUT");
    if (pump.LoadKeyboardLayout(layoutName, options.WhichHand()))
        layout.LoadLayoutImage(pump.Result(), true);
    CPrivileges privileges = CPrivileges::GrantAll();

    StatisticsEnvironment env;
    env.look = &look;
    env.texts = [&strings](std::u16string_view key) { return strings.Get(key); };
    env.supplier = &pump;
    env.options = &options;
    env.privileges = &privileges;
    env.keyboardLayout = &layout;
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
        sheet.SetActivePage(sheet.PageCount() - (sheet.KeysPage() ? 2 : 1));
        ok = Save(sheet, out, "stat_rank_netspeed") && ok;
        sheet.RankPage()->SelectMethod(rank_method::kDuration);
        ok = Save(sheet, out, "stat_rank_duration") && ok;
    }
    if (sheet.KeysPage()) {
        sheet.SetActivePage(sheet.PageCount() - 1);
        ok = Save(sheet, out, "stat_keys") && ok;
    }
    return ok ? 0 : 1;
}
