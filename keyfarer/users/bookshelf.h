#pragma once

// The user's books: long text files he types a page at a time over many sittings.
//
// A book is copied into the user's own folder beside his user file, "Account\" + account +
// ".books\", as it was added (its bytes unchanged, so the text reader decides its encoding the
// same way every time). A copy, rather than the path of the original, because a user expects a
// book he added to stay on his list when he tidies his downloads or re-converts a PDF into the
// same place; the copy also goes wherever the data folder goes (a shared class folder, a
// backup). The copy's fingerprint is kept with the position (bookmarks.h), so a copy changed or
// removed behind the program's back is still noticed.
//
// Book names are file names: the copy is the name + ".txt". Failures return false (or a
// result code) with the reason in the last-error value; nothing here shows a message.

#include "platform/bytes.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kf {

// Books larger than this are not added: a long novel is a few megabytes.
constexpr size_t kMaxBookFile = size_t{16} << 20;
// The longest book name; longer names of added files are cut.
constexpr size_t kMaxBookNameLength = 64;
// At most this many books per user (the position file holds one entry each).
constexpr size_t kMaxBooks = 200;

// True when the name can name a book: not empty, at most kMaxBookNameLength units, not
// starting with "." or a blank, no control character and none of \ / " : * ? < > |.
bool IsValidBookName(std::u16string_view name);

// The fingerprint of a book's bytes (FNV-1a, 64 bits): a changed copy has another.
uint64_t BookFingerprint(ByteSpan bytes);

struct BookFile
{
    std::u16string name; // the file name without ".txt"
    std::u16string path; // the stored path of the copy
    uint64_t size = 0;
};

// A book read for typing: its decoded text and the fingerprint of its bytes.
struct BookText
{
    std::u16string text;
    uint64_t fingerprint = 0;
};

enum class AddBookResult {
    Added,
    SourceMissing, // the file to add does not exist or cannot be read (last error set)
    NoText,        // it holds no text to type (empty, blanks only, or binary with NUL)
    TooLarge,      // larger than kMaxBookFile
    BadName,       // the name cannot name a book
    Exists,        // a book of that name is on the shelf and replacing was not asked for
    ShelfFull,     // kMaxBooks books are on the shelf
    WriteFailed,   // the copy could not be written (last error set)
};

class BookShelf
{
public:
    // dataFolder: the folder holding "Account"; account: the user's account name.
    BookShelf(std::u16string_view dataFolder, std::u16string_view account);
    // The shelf of the user whose user file is userFile ("...\Account\" + account + ".dat").
    static BookShelf OfUserFile(std::u16string_view userFile);

    // "Account\" + account + ".books\" (trailing separator).
    std::u16string Folder() const;
    // The position file beside the user file: "Account\" + account + ".bookmarks".
    std::u16string MarksPath() const;
    // The stored path of a book's copy.
    std::u16string BookPath(std::u16string_view name) const;

    // The books on the shelf, in name order ignoring case; a missing folder has none.
    bool List(std::vector<BookFile>& out) const;
    bool Has(std::u16string_view name) const;

    // Copies the file at sourcePath onto the shelf as name (empty: the source's file name
    // without its extension, cut to kMaxBookNameLength). The copy is written beside and
    // renamed, so a crash leaves no half book. The name used is stored in *added.
    AddBookResult Add(std::u16string_view sourcePath, std::u16string_view name, bool replace,
                      std::u16string* added = nullptr);
    // Deletes a book's copy (FileNotFound when there is none).
    bool Remove(std::u16string_view name);
    // Reads and decodes a book (FileNotFound when it is gone).
    bool Read(std::u16string_view name, BookText& out) const;

    // Deletes every book and the position file, then the folder: the account is gone or a
    // new account of the same name starts afresh. A shelf that never existed is success.
    bool RemoveAll();

private:
    std::u16string m_accountFolder;
    std::u16string m_account;
};

// The account of a user file: its file name without the extension ("Account\anna.dat": anna).
std::u16string AccountOfUserFile(std::u16string_view userFile);

// The name a file added without a name gets: its file name without the extension, cut to
// kMaxBookNameLength, characters a book name cannot hold replaced by "_".
std::u16string BookNameForFile(std::u16string_view path);

} // namespace kf
