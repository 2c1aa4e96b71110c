/*
 * Keeps a user's place in a book between sittings. Open loads the stored marks and the book,
 * reconciles the mark with the file's size and time, and restores the position and page count. A
 * page is taken by Rest followed by TakePage, by Page, or by PageOfLength; each fills m_page and
 * m_pageLength. PageTyped then advances the position through that chunk's offset table and writes
 * the marks. It fails unless a page was taken since its last call.
 */
#include "bookpractice.h"

#include "platform/lasterror.h"
#include "platform/path.h"

#include <algorithm>

namespace kf {

namespace {

// Enough text for any page a view shows: a page is a few dozen lines of at most 512
// characters.
constexpr size_t kChunkUnits = 16384;

} // namespace

BookPractice::BookPractice(std::u16string_view dataFolder, std::u16string_view account)
    : m_shelf(dataFolder, account)
{
}

BookPractice::BookPractice(const BookShelf& shelf) : m_shelf(shelf) {}

bool BookPractice::Open(std::u16string_view name)
{
    m_open = false;
    m_notice = {};
    m_name = name;
    switch (m_marks.Load(m_shelf.MarksPath())) {
    case BookMarks::LoadResult::Loaded:
    case BookMarks::LoadResult::Missing:
        break;
    case BookMarks::LoadResult::SetAside:
        m_notice = {u"IDS_ERR_BOOKMARKSDAMAGED", DisplayPath(m_shelf.MarksPath() + u".damaged")};
        break;
    case BookMarks::LoadResult::Failed:
        // Failing here returns before the book is read, leaving m_open false.
        return false;
    }
    if (!m_shelf.Read(name, m_text)) {
        // The reason is kept because Drop and Save may change the last-error value.
        const uint32_t reason = GetLastError();
        // A book that is gone loses its position; the others keep theirs.
        if (m_marks.Drop(name))
            Save();
        SetLastError(reason);
        return false;
    }
    const std::u16string path = m_shelf.BookPath(name);
    const int64_t size = FileSize(path);
    BookMark& mark = m_marks.Get(name);
    // A mark whose fingerprint and length are both zero was never stored.
    const bool known = mark.fingerprint != 0 || mark.length != 0;
    if (SyncBookMark(mark, m_text, size < 0 ? 0 : uint64_t(size), FileModified(path)))
        m_notice = {u"IDS_MES_BOOKCHANGED", std::u16string(name)};
    m_position = mark.position;
    m_pagesTyped = mark.pagesTyped;
    // The marks are written for a new mark or when any notice was set, including a set-aside marks
    // file.
    if (!known || !m_notice.key.empty())
        Save();
    m_open = true;
    SetLastError(err::Success);
    return true;
}

const std::u16string& BookPractice::Rest()
{
    m_page = BookChunkAt(m_text.text, m_position, kChunkUnits);
    // No page is taken yet, so PageTyped refuses until TakePage sets a length.
    m_pageLength = 0;
    return m_page.text;
}

std::u16string BookPractice::TakePage(uint32_t length)
{
    if (length == 0)
        return PageOfLength(kPageWithoutView);
    // The length is clamped to the chunk, so a page longer than kChunkUnits is cut.
    m_pageLength = std::min<size_t>(length, m_page.text.size());
    return m_page.text.substr(0, m_pageLength);
}

std::u16string BookPractice::Page(const CStandViewLayout& viewLayout)
{
    return TakePage(FirstPageLength(viewLayout, Rest()));
}

std::u16string BookPractice::PageOfLength(size_t maxUnits)
{
    // One extra unit shows whether the text goes on past maxUnits.
    m_page = BookChunkAt(m_text.text, m_position, maxUnits + 1);
    m_pageLength = m_page.text.size();
    if (m_pageLength > maxUnits) {
        // Cut after the last blank or paragraph end that fits, unless the page is one word.
        size_t cut = maxUnits;
        // With maxUnits 10 and "hello world again", cut falls from 10 to 6, just after the blank,
        // giving "hello ".
        while (cut > 0 && m_page.text[cut - 1] != u' ' && m_page.text[cut - 1] != u'\r')
            --cut;
        // A single word longer than maxUnits is cut at maxUnits.
        m_pageLength = cut > 0 ? cut : maxUnits;
    }
    return m_page.text.substr(0, m_pageLength);
}

bool BookPractice::PageTyped(int64_t now)
{
    if (!m_open || m_pageLength == 0) {
        SetLastError(err::InvalidFunction);
        return false;
    }
    m_position = m_page.PositionAfter(m_pageLength);
    // Clearing the length stops the same page from being counted twice.
    m_pageLength = 0;
    BookMark& mark = m_marks.Get(m_name);
    mark.position = m_position;
    m_pagesTyped = ++mark.pagesTyped;
    mark.lastPractised = now;
    return Save();
}

bool BookPractice::Save()
{
    // The marks folder is created before writing.
    return CreateFolders(FolderPart(m_shelf.MarksPath())) && m_marks.Save(m_shelf.MarksPath());
}

} // namespace kf
