/*
 * Builds the result sheet and saves typed text. The constructor adds the result page, adds the
 * key-delay page when there are correct characters outside free typing, then sets up the buttons
 * and the first page shown. Button clicks route to SaveTypedText or the diploma callback.
 * SaveTypedText asks for a path, writes through the pump and reports failures. TextFileFilter
 * turns the string-file filter into a file-dialog filter.
 */
#include "session/ui/resultsheet.h"

#include "platform/codes.h"
#include "platform/lasterror.h"
#include "session/paradigmpump.h"
#include "session/ui/deskenvironment.h"
#include "skin/typingaspect.h"
#include "skin/ui/anibutton.h"
#include "skin/ui/skinpixmaps.h"
#include "session/ui/dlgkeydelay.h"
#include "users/userprofile.h"
#include "users/viewmarks.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

namespace kf {

namespace {


} // namespace

// For example, "Text files\0*.txt" becomes "Text files (*.txt)". A string with no separator keeps
// its whole text as the display part and takes the *.txt pattern.
QString TextFileFilter(std::u16string_view filter)
{
    // The parts are separated by the two characters "\0" as the string file writes them, or
    // by a NUL where a loader has turned them into one.
    size_t cut = filter.find(u"\\0");
    size_t skip = 2;
    if (cut == std::u16string_view::npos) {
        cut = filter.find(u'\0');
        skip = 1;
    }
    const std::u16string_view display =
        cut == std::u16string_view::npos ? filter : filter.substr(0, cut);
    const std::u16string_view pattern = cut == std::u16string_view::npos
                                            ? std::u16string_view(u"*.txt")
                                            : filter.substr(cut + skip);
    QString out = ToQString(display);
    // The pattern is appended only when the display part has no parenthesis of its own.
    if (!out.contains(QLatin1Char('(')))
        out += QStringLiteral(" (") + ToQString(pattern) + QLatin1Char(')');
    return out;
}

CResultSheet::CResultSheet(DeskEnvironment& env, const ResultSheetInput& input, QWidget* parent)
    : CTavroPropertySheet(&env.Look(), env.Texts(), ToQString(env.Text(u"IDS_WT_RESULT")), parent),
      m_env(env)
{
    m_result = new CDlgResult(&env.Look(), env.Texts(), input.page);
    m_result->SetSoundPlayer([this](int index) { m_env.PlayUiSound(index); });
    AddPage(m_result);

    const CResultRecord& record = input.page.result;
    // The key-delay page is added only outside free typing and when at least one character was
    // correct.
    if (!input.freeTyping && record.CharsCorrect() > 0) {
        const CUserProfile& options = env.UserOptions();
        KeyDelayPageInput delays;
        delays.keyDelays = input.keyDelays;
        delays.result = record;
        delays.singlePass = options.SinglePass();
        delays.singleFullmark = options.SingleFullmark();
        delays.tabString = ShownTabMark(options.TabString(), env.Texts());
        delays.spaceString = ShownSpaceMark(options.SpaceString(), env.Texts());
        // Not review mode: the page shows the chart alone.
        delays.reviewMode = false;
        m_keyDelay = new CDlgKeyDelay(&env.Look(), env.Texts(), std::move(delays));
        m_keyDelay->SetSoundPlayer([this](int index) { m_env.PlayUiSound(index); });
        AddPage(m_keyDelay);
    }

    ClearButtons();
    // Save appears only for free typing in which something was typed.
    if (input.freeTyping && record.CharsTyped() > 0)
        AddButton(u"IDS_CT_RESULT_SAVETEXT", kIdSaveText);
    if (input.printDiploma)
        AddButton(u"IDS_CT_PRINTDIPLOMA", kIdPrintDiploma);
    // The same act has the same word on every sheet, a review's result included.
    CAniButton* close = AddButton(u"IDS_CT_CLOSE", kIdClose);
    close->SetDefault(true);
    // Enter closes the sheet: the focus starts on the button, not on the first choice.
    close->setFocus();
    // Giving focus to the sheet sends it on to the close button.
    setFocusProxy(close);
    connect(this, &CTavroPropertySheet::buttonClicked, this,
            [this, printDiploma = input.printDiploma](int id) {
                if (id == kIdSaveText)
                    SaveTypedText();
                else if (id == kIdPrintDiploma && printDiploma)
                    printDiploma();
            });

    // An index outside the pages falls back to the first page. For example, page 1 falls back when
    // there is no key-delay page.
    if (input.activePage > 0 && input.activePage < PageCount())
        SetActivePage(input.activePage);
    else
        SetActivePage(0);
}

bool CResultSheet::SaveTypedText()
{
    const QString filter = TextFileFilter(m_env.Text(u"IDS_FILTER_FORTXT"));
    QString path;
    // An installed asker replaces the file dialog entirely.
    if (m_ask) {
        path = m_ask(this, filter);
    } else {
        CTavroBaseDialog::ModalScope scope;
        path = QFileDialog::getSaveFileName(this, ToQString(m_env.Text(u"IDS_CT_RESULT_SAVETEXT")),
                                            QDir::homePath(), filter);
    }
    if (path.isEmpty())
        return false;
    // A name without a suffix gets .txt: "notes" becomes "notes.txt", while "notes.md" is kept.
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".txt");
    if (m_env.Pump().SaveTypedText(FromQString(path)))
        return true;
    // The last error is read immediately after the failed save, before other calls can change it.
    const std::u16string reason = ErrorMessageText(GetLastError());
    // The message names the path in native separators and the system's reason.
    m_env.ShowMessage(u"IDS_ERR_SAVETYPEDTEXT", this, kMbError,
                      {FormatArg(FromQString(QDir::toNativeSeparators(path))), FormatArg(reason)});
    return false;
}

} // namespace kf
