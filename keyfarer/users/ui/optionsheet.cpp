/*
 * Builds and runs the option sheets. RunOptionSheet first fetches the keyboard layout list when
 * the sheet is of the Options kind. COptionSheet then creates the pages OptionSheetPages lists for
 * the kind and opens on the page last accepted for that kind. The remembered page lives in a
 * file-level array for the program's run and is updated only by an accepted OK.
 */
#include "users/ui/optionsheet.h"

#include "skin/ui/skinpixmaps.h"
#include "users/pump_typingdata.h"
#include "users/ui/dlgoptions_game.h"
#include "users/ui/dlgoptions_general.h"
#include "users/ui/dlgoptions_skin.h"
#include "users/ui/dlgoptions_standview.h"
#include "users/ui/dlgoptions_typing.h"
#include "users/ui/loginhost.h"

#include <array>

namespace kf {

namespace {

// The page each kind of sheet was left on at its last OK, for the run of the program.
std::array<int, kOptionSheetKinds> g_rememberedPage{};

} // namespace

COptionSheet::COptionSheet(LoginHost& host, CUserProfile& profile, const OptionSheetSetup& setup,
                           std::vector<LayoutListItem> layouts, QWidget* parent)
    : CTavroPropertySheet(&host.Look(), host.Texts(),
                          ToQString(host.Text(OptionSheetTitleKey(setup.kind))), parent),
      m_kind(setup.kind)
{
    for (OptionPageKind page : OptionSheetPages(setup.kind, setup.gameViewActive)) {
        switch (page) {
        case OptionPageKind::Skin:
            AddPage(new CDlgOptions_Skin(host, profile));
            break;
        case OptionPageKind::General:
            AddPage(new CDlgOptions_General(host, profile, layouts));
            break;
        case OptionPageKind::Typing:
            AddPage(new CDlgOptions_Typing(host, profile, setup.typing));
            break;
        case OptionPageKind::View:
            AddPage(new CDlgOptions_StandView(host, profile, setup.view));
            break;
        case OptionPageKind::Game:
            AddPage(new CDlgOptions_Game(host, profile));
            break;
        }
    }
    // The remembered index, 0 before any OK, is capped at the last page because the page list also
    // depends on gameViewActive.
    SetActivePage(std::min(RememberedPage(m_kind), PageCount() - 1));
}

int COptionSheet::RememberedPage(OptionSheetKind kind)
{
    return g_rememberedPage[size_t(kind)];
}

void COptionSheet::accept()
{
    // The index is taken before the base accept runs and is stored only if the sheet ended
    // Accepted, so a refused OK leaves the remembered page as it was.
    const int page = ActiveIndex();
    CTavroPropertySheet::accept();
    if (result() == QDialog::Accepted)
        g_rememberedPage[size_t(m_kind)] = page;
}

bool RunOptionSheet(LoginHost& host, CUserProfile& profile, const OptionSheetSetup& setup,
                    QWidget* parent)
{
    std::vector<LayoutListItem> layouts;
    if (setup.kind == OptionSheetKind::Options) {
        CPump_TypingData& supplier = host.Supplier();
        supplier.SetErrorKey(u"IDS_ERR_LISTKBLAYOUT");
        // A failed request returns false without opening the sheet.
        if (!supplier.ListKeyboardLayouts())
            return false;
        const ByteSpan answer = supplier.Result();
        // The answer is read as back-to-back records of kSize bytes. Trailing bytes short of a
        // whole record are ignored, and at most kMaxLayoutEntries records are kept.
        for (size_t at = 0;
             at + LayoutListItem::kSize <= answer.size() && layouts.size() < kMaxLayoutEntries;
             at += LayoutListItem::kSize) {
            layouts.emplace_back();
            layouts.back().Assign(answer.subspan(at, LayoutListItem::kSize));
        }
    }
    COptionSheet sheet(host, profile, setup, std::move(layouts), parent);
    return sheet.exec() == QDialog::Accepted;
}

bool RunGameOptions(LoginHost& host, CUserProfile& profile, QWidget* parent)
{
    // Every setup field except the kind keeps its default.
    OptionSheetSetup setup;
    setup.kind = OptionSheetKind::Game;
    return RunOptionSheet(host, profile, setup, parent);
}

} // namespace kf
