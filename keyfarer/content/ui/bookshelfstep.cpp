/*
 * Runs the book step of the test chooser: PickTextFile asks for a file, and CBookShelfStep ties a
 * BookShelf, a BookMarks store of saved positions and m_books, the status list that CheckBooks
 * fills. Fill, BookOf, Remove and ConfirmChoice work on m_books as Load last left it. Payloads in
 * the list are kFirstBook plus an index into m_books, so the list is filled again after any change
 * to that vector. Each change to the positions is written back through SaveMarks, which shows its
 * own message on failure.
 */
#include "content/ui/bookshelfstep.h"

#include "content/ui/chooserlist.h"
#include "platform/clock.h"
#include "platform/codes.h"
#include "platform/lasterror.h"
#include "platform/path.h"
#include "skin/ui/skinpixmaps.h"
#include "skin/ui/tavrobasedialog.h"

#include <QFileDialog>

namespace kf {

std::u16string PickTextFile(const ChooserContext& ctx, std::u16string_view filterKey, QWidget* owner)
{
    // "Text files (*.txt)\0*.txt": the display part and the pattern part.
    const std::u16string filter = LookupText(ctx.texts, filterKey);
    // The separator is a literal backslash followed by 0, so the pattern starts two characters
    // past it; for example "Text files (*.txt)\0*.txt" gives the display "Text files (*.txt)" and
    // the pattern "*.txt". Without a separator the whole text is shown and *.txt is used.
    const size_t cut = filter.find(u"\\0");
    const std::u16string display = cut == std::u16string::npos ? filter : filter.substr(0, cut);
    const std::u16string pattern = cut == std::u16string::npos ? u"*.txt" : filter.substr(cut + 2);
    // A context with its own picker gets the two parts separately, and the platform dialog is not
    // opened.
    if (ctx.pickFile)
        return ctx.pickFile(display, pattern, owner);
    CTavroBaseDialog::ModalScope scope;
    QString qtFilter = ToQString(display);
    // Qt reads the patterns from inside the parentheses, so a display text without them gets the
    // pattern appended: "Text files" becomes "Text files (*.txt)".
    if (!qtFilter.contains(QLatin1Char('(')))
        qtFilter += QStringLiteral(" (") + ToQString(pattern) + QLatin1Char(')');
    return FromQString(QFileDialog::getOpenFileName(owner, QString(), QString(), qtFilter));
}

CBookShelfStep::CBookShelfStep(const ChooserContext& ctx, std::u16string_view dataFolder,
                               std::u16string_view account)
    : m_ctx(ctx), m_shelf(dataFolder, account)
{
}

bool CBookShelfStep::SaveMarks(QWidget* owner)
{
    // The folder is created before the file is saved into it, and the save runs only if that
    // succeeds. The message reads the last error right after whichever step failed.
    if (!CreateFolders(FolderPart(m_shelf.MarksPath())) || !m_marks.Save(m_shelf.MarksPath())) {
        m_ctx.Message(u"IDS_ERR_SAVEBOOKMARKS",
                      {FormatArg(DisplayPath(m_shelf.MarksPath())),
                       FormatArg(ErrorMessageText(GetLastError()))},
                      kMbError, owner);
        return false;
    }
    return true;
}

bool CBookShelfStep::Load(QWidget* owner)
{
    // Only Failed stops here. SetAside goes on after naming the set-aside file, which is the marks
    // path with ".damaged" appended.
    switch (m_marks.Load(m_shelf.MarksPath())) {
    case BookMarks::LoadResult::Loaded:
    case BookMarks::LoadResult::Missing:
        break;
    case BookMarks::LoadResult::SetAside:
        m_ctx.Message(u"IDS_ERR_BOOKMARKSDAMAGED",
                      {FormatArg(DisplayPath(m_shelf.MarksPath() + u".damaged"))}, kMbError, owner);
        break;
    case BookMarks::LoadResult::Failed:
        // Unreadable, not damaged: left alone, and not overwritten by what this step keeps.
        m_ctx.Message(u"IDS_ERR_LISTBOOKS", {FormatArg(ErrorMessageText(GetLastError()))},
                      kMbError, owner);
        return false;
    }
    BookChanges changes;
    // CheckBooks fills m_books and reports in changes which books changed or went, and whether the
    // positions were updated.
    if (!CheckBooks(m_shelf, m_marks, m_books, changes)) {
        m_ctx.Message(u"IDS_ERR_LISTBOOKS", {FormatArg(ErrorMessageText(GetLastError()))},
                      kMbError, owner);
        return false;
    }
    for (const std::u16string& name : changes.changed)
        m_ctx.Message(u"IDS_MES_BOOKCHANGED", {FormatArg(name)}, kMbInformation, owner);
    for (const std::u16string& name : changes.removed)
        m_ctx.Message(u"IDS_MES_BOOKGONE", {FormatArg(name)}, kMbInformation, owner);
    // A failed save shows its own message and does not make Load fail.
    if (changes.updated)
        SaveMarks(owner);
    return true;
}

void CBookShelfStep::Fill(CChooserList* list) const
{
    // The book with the largest lastPractised is preselected. Because the search starts from 0
    // with a strict comparison, a book never practised is not chosen, and among equal times the
    // first wins: the times 0, 50, 50 select the second book.
    int latest = -1;
    int64_t latestTime = 0;
    for (size_t i = 0; i < m_books.size(); ++i) {
        const BookStatus& b = m_books[i];
        std::u16string info;
        if (b.length == 0)
            info = LookupText(m_ctx.texts, u"IDS_FORMAT_BOOKNEW");
        else if (b.Percent() == 100)
            info = LookupText(m_ctx.texts, u"IDS_FORMAT_BOOKDONE");
        else
            info = FormatText(LookupText(m_ctx.texts, u"IDS_FORMAT_BOOKINFO"),
                              {FormatArg(b.Percent()), FormatArg(b.pagesTyped)});
        // The third book (index 2) gets the payload 1002.
        const int payload = kFirstBook + static_cast<int>(i);
        list->AddEntry(ToQString(b.name), ToQString(info), CChooserList::Text, payload);
        if (b.lastPractised > latestTime) {
            latestTime = b.lastPractised;
            latest = payload;
        }
    }
    if (latest >= 0)
        list->SelectPayload(latest);
}

const BookStatus* CBookShelfStep::BookOf(int payload) const
{
    // The first test keeps a low payload, such as the -1 of no selection, from wrapping to a huge
    // size_t. With three books, 1000 to 1002 map to indexes 0 to 2, and 1003 gives nullptr.
    if (payload < kFirstBook || size_t(payload - kFirstBook) >= m_books.size())
        return nullptr;
    return &m_books[size_t(payload - kFirstBook)];
}

bool CBookShelfStep::Add(CChooserList* list, QWidget* owner)
{
    const std::u16string source = PickTextFile(m_ctx, u"IDS_FILTER_FORBOOK", owner);
    if (source.empty())
        return false;
    std::u16string added;
    // The first try never replaces. Only Exists leads to the question and to a second try with
    // replacing allowed.
    AddBookResult result = m_shelf.Add(source, {}, false, &added);
    if (result == AddBookResult::Exists) {
        if (m_ctx.Message(u"IDS_Q_REPLACEBOOK", {FormatArg(BookNameForFile(source))},
                          kMbQuestionYesNo, owner) != kIdYes)
            return false;
        result = m_shelf.Add(source, {}, true, &added);
        // Replaced on purpose: the new text starts at its beginning without a word about it.
        if (result == AddBookResult::Added && m_marks.Drop(added))
            SaveMarks(owner);
    }
    const std::u16string file(FileNamePart(source));
    switch (result) {
    case AddBookResult::Added:
        break;
    case AddBookResult::NoText:
        m_ctx.Message(u"IDS_ERR_BOOKNOTEXT", {FormatArg(file)}, kMbError, owner);
        return false;
    case AddBookResult::TooLarge:
        // The shift shows the limit in units of 2^20 bytes: a limit of 8388608 bytes shows as 8.
        m_ctx.Message(u"IDS_ERR_BOOKTOOLARGE", {FormatArg(file), FormatArg(int(kMaxBookFile >> 20))},
                      kMbError, owner);
        return false;
    case AddBookResult::ShelfFull:
        m_ctx.Message(u"IDS_ERR_BOOKSHELFFULL", {FormatArg(int(kMaxBooks))}, kMbError, owner);
        return false;
    case AddBookResult::BadName:
    case AddBookResult::SourceMissing:
    // Exists reaches this case only when the second, replacing try still reports it.
    case AddBookResult::Exists:
    case AddBookResult::WriteFailed:
        m_ctx.Message(u"IDS_ERR_FAILEDADDBOOK",
                      {FormatArg(file), FormatArg(ErrorMessageText(GetLastError()))}, kMbError,
                      owner);
        return false;
    }
    // A replaced book starts afresh; listing again notices it by its fingerprint.
    Load(owner);
    // Fill selects the book practised last; the loop below then moves the selection to the book
    // just added, found by the name the shelf returned.
    list->ClearEntries();
    Fill(list);
    for (size_t i = 0; i < m_books.size(); ++i)
        if (m_books[i].name == added)
            list->SelectPayload(kFirstBook + int(i));
    return true;
}

bool CBookShelfStep::Remove(CChooserList* list, int payload, QWidget* owner)
{
    const BookStatus* book = BookOf(payload);
    if (!book)
        return false;
    const std::u16string name = book->name;
    if (m_ctx.Message(u"IDS_Q_REMOVEBOOK", {FormatArg(name)}, kMbQuestionYesNo, owner) != kIdYes)
        return false;
    if (!m_shelf.Remove(name)) {
        m_ctx.Message(u"IDS_ERR_FAILEDREMOVEBOOK",
                      {FormatArg(name), FormatArg(ErrorMessageText(GetLastError()))}, kMbError,
                      owner);
        return false;
    }
    // Positions are dropped only after the shelf removal has succeeded, so a failed removal keeps
    // the book's place.
    if (m_marks.Drop(name))
        SaveMarks(owner);
    // Erasing shifts the later books down one index and changes their payloads, so the whole list
    // is filled again.
    m_books.erase(m_books.begin() + (payload - kFirstBook));
    list->ClearEntries();
    Fill(list);
    return true;
}

bool CBookShelfStep::ConfirmChoice(int payload, QWidget* owner)
{
    const BookStatus* book = BookOf(payload);
    if (!book)
        return false;
    // A book not yet typed to the end goes ahead without a question.
    if (book->Percent() < 100)
        return true;
    if (m_ctx.Message(u"IDS_Q_BOOKAGAIN", {FormatArg(book->name)}, kMbQuestionYesNo, owner) != kIdYes)
        return false;
    BookMark& mark = m_marks.Get(book->name);
    mark.position = 0;
    mark.pagesTyped = 0;
    // Both the stored mark and the listed status are reset, so the list and the file agree.
    m_books[size_t(payload - kFirstBook)].position = 0;
    // If the save fails, the choice is refused, so typing does not start from a reset that was
    // never stored.
    return SaveMarks(owner);
}

} // namespace kf
