#pragma once

// BookPractice: one sitting at a book. The desk opens the book the user chose, asks for the
// page to type (bookpage.h: the first page its view lays out from the position on), and when
// that page was typed to its end, the position moves past it and is kept, so that the next
// sitting (the same evening or after a restart) resumes on the following page. A page left
// before its end keeps the position where it was: the page comes again.
//
// The positions are written by the program holding the user's account lock (the desk of the
// logged-in user). Failures return false with the reason in the last-error value; what the
// user is to be told is left in Notice().

#include "session/bookpage.h"
#include "users/bookmarks.h"
#include "users/bookshelf.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace kf {

class BookPractice
{
public:
    // What the user is to be told after Open (the key of its text, the book's name or the
    // file set aside as its argument); empty key: nothing.
    struct Notice
    {
        std::u16string key;
        std::u16string argument;
    };

    // dataFolder: the folder holding "Account"; account: the logged-in user.
    BookPractice(std::u16string_view dataFolder, std::u16string_view account);
    explicit BookPractice(const BookShelf& shelf);

    // Reads the book and its position. A copy that changed since the position was kept starts
    // at its beginning ("IDS_MES_BOOKCHANGED"); a damaged position file is set aside
    // ("IDS_ERR_BOOKMARKSDAMAGED"). False when the book cannot be read (FileNotFound when it
    // is gone) or the position file cannot be read.
    bool Open(std::u16string_view name);
    bool IsOpen() const { return m_open; }
    const Notice& TellUser() const { return m_notice; }

    const std::u16string& Name() const { return m_name; }
    uint32_t Position() const { return m_position; }
    uint32_t Length() const { return static_cast<uint32_t>(m_text.text.size()); }
    bool Finished() const { return BookFinishedAt(m_text.text, m_position); }
    // The pages typed to their end so far.
    uint32_t PagesTyped() const { return m_pagesTyped; }

    // The text from the position on, read as a book reads (bookpage.h), long enough for any
    // page a view shows; the page to type is its beginning.
    const std::u16string& Rest();
    // The page to type is the first length characters of Rest() (the first page the view
    // showed of it); 0 when no view lays pages out: then a page of at most
    // kPageWithoutView characters, cut after a word. Returns the page.
    std::u16string TakePage(uint32_t length);
    // The page to type from the position on, as a view laid out like viewLayout shows its
    // first page; empty when the book is typed to the end.
    std::u16string Page(const CStandViewLayout& viewLayout);
    // The page to type when no view lays it out (at most maxUnits long, cut after a word).
    std::u16string PageOfLength(size_t maxUnits);

    static constexpr size_t kPageWithoutView = 600;

    // The page given last was typed to its end at now (seconds since 1970): the position moves
    // past it, one more page is counted, and the positions are written. False when they could
    // not be written (the position in memory has moved all the same).
    bool PageTyped(int64_t now);

    // The stored path of the position file (for messages).
    std::u16string MarksPath() const { return m_shelf.MarksPath(); }

private:
    bool Save();

    BookShelf m_shelf;
    BookMarks m_marks;
    std::u16string m_name;
    BookText m_text;
    uint32_t m_position = 0;
    uint32_t m_pagesTyped = 0;
    BookChunk m_page;
    size_t m_pageLength = 0;
    Notice m_notice;
    bool m_open = false;
};

} // namespace kf
