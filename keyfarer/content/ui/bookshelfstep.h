#pragma once

// CBookShelfStep: the "My texts" step of the test chooser, the user's books. It lists each
// book with how far it is typed, adds a text file as a book, removes one, and tells the user
// what changed behind the program's back (a book whose copy changed starts again at its
// beginning, a book that is gone loses its position, a damaged position file is set aside).
// The program that shows it holds the user's account lock, so it is the one writer of the
// position file (users/bookmarks.h).

#include "content/ui/choosercontext.h"
#include "users/bookmarks.h"
#include "users/bookshelf.h"

#include <optional>
#include <string>
#include <vector>

class QWidget;

namespace kf {

class CChooserList;

class CBookShelfStep
{
public:
    // The payloads of the books in the list are kFirstBook + their index.
    static constexpr int kFirstBook = 1000;

    CBookShelfStep(const ChooserContext& ctx, std::u16string_view dataFolder,
                   std::u16string_view account);

    // Reads the shelf and the positions, shows what changed, and keeps the positions brought
    // up to date. False when the shelf cannot be read (the message was shown).
    bool Load(QWidget* owner);
    // Fills the list with the books, the one practised last selected (or none).
    void Fill(CChooserList* list) const;
    const std::vector<BookStatus>& Books() const { return m_books; }
    // The book a payload stands for; nullptr for any other payload.
    const BookStatus* BookOf(int payload) const;

    // Asks for a text file and adds it as a book (replacing one of the same name after
    // asking); the list is filled again with it selected. False when nothing was added.
    bool Add(CChooserList* list, QWidget* owner);
    // Removes the book of the payload after asking; false when it stays.
    bool Remove(CChooserList* list, int payload, QWidget* owner);
    // Before the book of the payload is typed: a book typed to the end starts again when the
    // user agrees. False when it is not to be typed.
    bool ConfirmChoice(int payload, QWidget* owner);

private:
    bool SaveMarks(QWidget* owner);

    const ChooserContext& m_ctx;
    BookShelf m_shelf;
    BookMarks m_marks;
    std::vector<BookStatus> m_books;
};

// Asks for a file to open with the filter text of filterKey ("display\0pattern"), through the
// context's file picker or the platform's dialog; empty when cancelled.
std::u16string PickTextFile(const ChooserContext& ctx, std::u16string_view filterKey, QWidget* owner);

} // namespace kf
