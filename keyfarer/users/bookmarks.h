#pragma once

// The positions in the user's books: one small file beside his user file,
// "Account\" + account + ".bookmarks", holding for each book how far he has typed it and the
// fingerprint of the copy the position belongs to.
//
// Layout (little-endian): "KFBOOKMK", version (16 bits, 1), number of entries (16 bits), the
// FNV-1a checksum (32 bits) of everything after the header, then per entry: name length in
// code units (16 bits) and the name (UTF-16), the book's fingerprint (64 bits), its size in
// bytes (64 bits) and modification time (64 bits, seconds since 1970) when the fingerprint was
// taken, its length in decoded code units (32 bits), the position (32 bits, code units of the
// decoded text typed), the time it was last practised (64 bits) and the pages typed (32
// bits). At most kMaxBooks entries.
//
// The file is written whole and renamed over the old one, by the one program that holds the
// user's account lock (the logged-in program, or kftool while it holds the lock). A file that
// does not read as this layout is moved aside to the same name + ".damaged" and the positions
// start afresh: the books themselves are untouched.

#include "platform/bytes.h"
#include "users/bookshelf.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kf {

struct BookMark
{
    std::u16string name;
    uint64_t fingerprint = 0;
    uint64_t size = 0;
    int64_t modified = 0;
    uint32_t length = 0;
    uint32_t position = 0;
    int64_t lastPractised = 0;
    uint32_t pagesTyped = 0;
};

// The bytes of a position file, and the reverse; Decode fails (InvalidData) on anything that
// is not a whole file of this layout and version.
Bytes EncodeBookMarks(const std::vector<BookMark>& marks);
bool DecodeBookMarks(ByteSpan bytes, std::vector<BookMark>& out);

class BookMarks
{
public:
    enum class LoadResult {
        Loaded,
        Missing,  // no file yet: no positions
        SetAside, // damaged or foreign: moved aside (with setAside), no positions
        Failed,   // it could not be read at all (last error set): no positions, left alone
    };

    // Without setAside a damaged file is only reported (SetAside) and left where it is: a
    // reader that is not the file's writer.
    LoadResult Load(std::u16string_view path, bool setAside = true);
    bool Save(std::u16string_view path) const;

    const std::vector<BookMark>& Marks() const { return m_marks; }
    BookMark* Find(std::u16string_view name);
    const BookMark* Find(std::u16string_view name) const;
    // The mark of the book, made (at position 0) when it has none. The reference holds until
    // the next Get or Drop.
    BookMark& Get(std::u16string_view name);
    bool Drop(std::u16string_view name);

private:
    std::vector<BookMark> m_marks;
};

// A book as the chooser and kftool list it.
struct BookStatus
{
    std::u16string name;
    uint32_t position = 0;
    uint32_t length = 0;   // 0 until the book was first opened
    uint32_t pagesTyped = 0;
    int64_t lastPractised = 0;
    bool changed = false;  // the copy changed since its position was kept: reset to 0
    // Whole percent typed (100 only when typed to the end).
    int Percent() const;
};

// What CheckBooks found: books whose copy changed (positions reset) and positions of books
// that are gone (dropped).
struct BookChanges
{
    std::vector<std::u16string> changed;
    std::vector<std::u16string> removed;
    bool updated = false; // some mark changed (to be saved), if only the time of a copy
    bool Any() const { return !changed.empty() || !removed.empty(); }
};

// Lists the shelf's books with their positions. A copy whose size or time differs from its
// mark is read and fingerprinted: when the fingerprint differs too, its position goes back to
// 0. Marks of books no longer on the shelf are dropped. False when the shelf cannot be listed.
bool CheckBooks(const BookShelf& shelf, BookMarks& marks, std::vector<BookStatus>& out,
                BookChanges& changes);

// Brings the book's mark up to date with its text just read: a mark of another fingerprint
// is reset to position 0 (true is returned: the user is told); a new mark takes the text's
// fingerprint and length. size and modified are the copy's, as the shelf lists them.
bool SyncBookMark(BookMark& mark, const BookText& text, uint64_t size, int64_t modified);

} // namespace kf
