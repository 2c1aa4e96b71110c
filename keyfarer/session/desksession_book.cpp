// The desk session's books: a page of the user's own long text, typed as an untimed test; a
// page typed to its end moves the book's position past it (bookpractice.h).
#include "session/desksession.h"

#include "platform/clock.h"
#include "platform/lasterror.h"
#include "platform/path.h"
#include "session/paradigmpump.h"
#include "users/pump_typingdata.h"
#include "users/userprofile.h"

namespace kf {

bool DeskSession::LoadBookText(const std::u16string& source, std::u16string_view text)
{
    m_pump.SetAllowBackspace(m_options.AllowBackspace() != 0);
    m_pump.SetAllowErrorKey(m_options.AllowErrorKey() != 0);
    std::u16string title; // the engine's title of a test; the desk's caption names the page
    return m_pump.SetTestDocument(source, text) &&
           m_pump.LoadTestText(static_cast<uint32_t>(text.size()), 0, title);
}

bool DeskSession::StartBook(const std::u16string& name)
{
    if (!m_supplier.Store().HasOpenUserFile())
        return false;
    auto book = std::make_unique<BookPractice>(
        BookShelf::OfUserFile(m_supplier.Store().UserFile().Path()));
    if (!book->Open(name)) {
        m_dialogs.Message(u"IDS_ERR_LOADBOOK", kMbError,
                          {FormatArg(name), FormatArg(ErrorMessageText(GetLastError()))});
        return false;
    }
    const BookPractice::Notice notice = book->TellUser();
    if (!notice.key.empty())
        m_dialogs.Message(notice.key,
                          notice.key == u"IDS_MES_BOOKCHANGED" ? kMbInformation : kMbError,
                          {FormatArg(notice.argument)});
    if (book->Finished()) {
        m_dialogs.Message(u"IDS_MES_BOOKFINISHED", kMbInformation, {FormatArg(name)});
        return false;
    }
    const std::u16string source = m_dialogs.Text(u"IDS_LIST_MYTEXTS") + u"\\" + name;
    const std::u16string caption = FormatText(m_dialogs.Text(u"IDS_FORMAT_BOOKPAGE"),
                                              {FormatArg(name), FormatArg(book->PagesTyped() + 1)});
    if (!LoadBookText(source, book->Rest()))
        return false;
    m_book = std::move(book);
    m_testSource.clear();
    m_caption = caption;
    m_lessonIndex = -1;
    m_phase = -1;
    PrepareExerciseRecord(desk_mode::kTest, source, caption);
    m_displaySize = 255;
    m_fontPercent = 100;
    EnterMode(desk_mode::kTest);
    // The page is the first page the view shows of the rest, in the test's view options, which
    // the view has taken now: the text is cut to it.
    const uint32_t restLength = static_cast<uint32_t>(m_book->Rest().size());
    const std::u16string page = m_book->TakePage(m_view.FirstPageLength(m_book->Rest()));
    if (page.size() < restLength) {
        if (!LoadBookText(source, page)) {
            ReturnToIdleDesk();
            return false;
        }
        PrepareExerciseRecord(desk_mode::kTest, source, caption);
    }
    LoadPage(0, m_pump.Length());
    return true;
}

void DeskSession::BookPageEnded(int abortType)
{
    if (!m_book || m_mode != desk_mode::kTest || abortType != abort_type::kFinished)
        return;
    if (!m_book->PageTyped(SecondsSince1970()))
        m_dialogs.Message(u"IDS_ERR_SAVEBOOKMARKS", kMbError,
                          {FormatArg(DisplayPath(m_book->MarksPath())),
                           FormatArg(ErrorMessageText(GetLastError()))});
    else if (m_book->Finished())
        m_dialogs.Message(u"IDS_MES_BOOKFINISHED", kMbInformation, {FormatArg(m_book->Name())});
}

} // namespace kf
