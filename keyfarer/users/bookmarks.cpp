/*
 * Converts a user's book positions to and from the position-file bytes, and keeps them in step
 * with the shelf. EncodeBookMarks and DecodeBookMarks handle the byte layout; BookMarks::Load and
 * Save move those bytes through the file and hold them in m_marks. CheckBooks compares each listed
 * copy's size and time with its mark, re-fingerprints only those that differ through SyncBookMark,
 * and drops marks whose book has left the shelf. The caller saves afterwards when
 * BookChanges::updated is set.
 */
#include "bookmarks.h"

#include "platform/lasterror.h"
#include "platform/path.h"
#include "platform/utf.h"

#include <algorithm>

namespace kf {

namespace {

constexpr char kMagic[8] = {'K', 'F', 'B', 'O', 'O', 'K', 'M', 'K'};
constexpr uint16_t kVersion = 1;
constexpr size_t kHeaderSize = 16;
// Every entry after its name has this fixed part, counting the 2-byte name length: 46 bytes. With
// 64-unit names the file can reach 16 + 200 × (46 + 128) = 34816 bytes.
constexpr size_t kEntryFixed = 2 + 8 + 8 + 8 + 4 + 4 + 8 + 4;
// The largest file the layout allows; anything longer is not a position file.
constexpr size_t kMaxFileSize = kHeaderSize + kMaxBooks * (kEntryFixed + 2 * kMaxBookNameLength);

// FNV-1a over 32 bits, as the layout names it; only the bytes after the header are hashed, so the
// checksum field never covers itself.
uint32_t Checksum(ByteSpan bytes)
{
    uint32_t h = 2166136261u;
    for (uint8_t b : bytes) {
        h ^= b;
        h *= 16777619u;
    }
    return h;
}

// Appends value little-endian by growing the buffer and storing into the new tail.
template <typename T> void Put(Bytes& out, T value)
{
    const size_t at = out.size();
    out.resize(at + sizeof(T));
    StoreLe<T>(out.data() + at, value);
}

} // namespace

Bytes EncodeBookMarks(const std::vector<BookMark>& marks)
{
    Bytes out(kHeaderSize, 0);
    std::copy(std::begin(kMagic), std::end(kMagic), out.begin());
    StoreLe<uint16_t>(out.data() + 8, kVersion);
    // The count is capped like the loop below, so the header always matches the entries written:
    // 250 marks give a count of 200.
    StoreLe<uint16_t>(out.data() + 10, static_cast<uint16_t>(std::min(marks.size(), kMaxBooks)));
    size_t written = 0;
    for (const BookMark& m : marks) {
        if (written == kMaxBooks)
            break;
        ++written;
        // Names are cut to kMaxBookNameLength code units, the same limit Decode enforces.
        const std::u16string_view name =
            std::u16string_view(m.name).substr(0, kMaxBookNameLength);
        Put<uint16_t>(out, static_cast<uint16_t>(name.size()));
        for (char16_t c : name)
            Put<uint16_t>(out, c);
        Put<uint64_t>(out, m.fingerprint);
        Put<uint64_t>(out, m.size);
        Put<int64_t>(out, m.modified);
        Put<uint32_t>(out, m.length);
        Put<uint32_t>(out, m.position);
        Put<int64_t>(out, m.lastPractised);
        Put<uint32_t>(out, m.pagesTyped);
    }
    // The checksum is filled in last, once every entry has been appended.
    StoreLe<uint32_t>(out.data() + 12, Checksum(ByteSpan(out).subspan(kHeaderSize)));
    return out;
}

bool DecodeBookMarks(ByteSpan bytes, std::vector<BookMark>& out)
{
    // out is cleared first and again on every failure, so a false result never leaves a partial
    // list.
    out.clear();
    const auto fail = [&out] {
        out.clear();
        SetLastError(err::InvalidData);
        return false;
    };
    // The size limit rejects oversized input before any parsing.
    if (bytes.size() < kHeaderSize || bytes.size() > kMaxFileSize ||
        !std::equal(std::begin(kMagic), std::end(kMagic), bytes.begin()) ||
        LoadLe<uint16_t>(bytes.data() + 8) != kVersion)
        return fail();
    const size_t count = LoadLe<uint16_t>(bytes.data() + 10);
    if (count > kMaxBooks ||
        LoadLe<uint32_t>(bytes.data() + 12) != Checksum(bytes.subspan(kHeaderSize)))
        return fail();
    size_t at = kHeaderSize;
    for (size_t i = 0; i < count; ++i) {
        // Each step checks the bytes left before reading, so a short or cut file fails instead of
        // reading past the end.
        if (bytes.size() - at < 2)
            return fail();
        const size_t units = LoadLe<uint16_t>(bytes.data() + at);
        at += 2;
        // After the name length, the name's 2 × units bytes and the remaining 44 fixed bytes must
        // still be there: a 10-unit name needs 64 bytes left.
        if (units > kMaxBookNameLength || bytes.size() - at < 2 * units + kEntryFixed - 2)
            return fail();
        BookMark m;
        for (size_t u = 0; u < units; ++u)
            m.name += static_cast<char16_t>(LoadLe<uint16_t>(bytes.data() + at + 2 * u));
        at += 2 * units;
        const uint8_t* p = bytes.data() + at;
        m.fingerprint = LoadLe<uint64_t>(p);
        m.size = LoadLe<uint64_t>(p + 8);
        m.modified = LoadLe<int64_t>(p + 16);
        m.length = LoadLe<uint32_t>(p + 24);
        m.position = LoadLe<uint32_t>(p + 28);
        m.lastPractised = LoadLe<int64_t>(p + 32);
        m.pagesTyped = LoadLe<uint32_t>(p + 40);
        at += kEntryFixed - 2;
        // A name no book can have, a name twice or a position past the end is damage.
        if (!IsValidBookName(m.name) || m.position > m.length ||
            std::any_of(out.begin(), out.end(),
                        [&](const BookMark& o) { return EqualsNoCase(o.name, m.name); }))
            return fail();
        out.push_back(std::move(m));
    }
    // Bytes left over after the counted entries also mean damage, even though the checksum
    // matched.
    if (at != bytes.size())
        return fail();
    SetLastError(err::Success);
    return true;
}

BookMarks::LoadResult BookMarks::Load(std::u16string_view path, bool setAside)
{
    // Cleared first, so every result other than Loaded leaves no positions.
    m_marks.clear();
    if (!PathExists(path))
        return LoadResult::Missing;
    Bytes bytes;
    // A file over kMaxFileSize fails with NotEnoughMemory; that is treated as damage and set
    // aside, while any other read error leaves the file alone as Failed.
    if (!ReadWholeFile(path, bytes, kMaxFileSize)) {
        if (GetLastError() != err::NotEnoughMemory)
            return LoadResult::Failed;
    } else if (DecodeBookMarks(bytes, m_marks)) {
        return LoadResult::Loaded;
    }
    if (!setAside)
        return LoadResult::SetAside;
    // Keep the damaged file for a look, replacing an older one set aside.
    const std::u16string aside = std::u16string(path) + u".damaged";
    if (!MoveFileTo(path, aside))
        return LoadResult::Failed;
    return LoadResult::SetAside;
}

bool BookMarks::Save(std::u16string_view path) const
{
    // The whole list is encoded and written in one atomic write.
    return WriteFileAtomic(path, EncodeBookMarks(m_marks));
}

BookMark* BookMarks::Find(std::u16string_view name)
{
    // Names match ignoring case, as in Decode's duplicate check, so at most one mark answers a
    // name.
    for (BookMark& m : m_marks)
        if (EqualsNoCase(m.name, name))
            return &m;
    return nullptr;
}

const BookMark* BookMarks::Find(std::u16string_view name) const
{
    return const_cast<BookMarks*>(this)->Find(name);
}

BookMark& BookMarks::Get(std::u16string_view name)
{
    if (BookMark* m = Find(name))
        return *m;
    // The new mark has fingerprint and length 0, which SyncBookMark treats as not yet known.
    // push_back can move the vector, which is why earlier references from Get end here.
    m_marks.push_back(BookMark{std::u16string(name)});
    return m_marks.back();
}

bool BookMarks::Drop(std::u16string_view name)
{
    const auto it = std::find_if(m_marks.begin(), m_marks.end(),
                                 [&](const BookMark& m) { return EqualsNoCase(m.name, name); });
    if (it == m_marks.end())
        return false;
    m_marks.erase(it);
    return true;
}

// Integer percent: position 199 of 200 gives 99 and position 1 of 1000 gives 0; only a position at
// or past the end reaches 100.
int BookStatus::Percent() const
{
    if (length == 0 || position == 0)
        return 0;
    if (position >= length)
        return 100;
    return std::min(99, static_cast<int>(uint64_t{position} * 100 / length));
}

bool SyncBookMark(BookMark& mark, const BookText& text, uint64_t size, int64_t modified)
{
    // A mark whose fingerprint and length are both 0 has never been synced, so it takes the text
    // without counting as changed.
    const bool known = mark.fingerprint != 0 || mark.length != 0;
    const bool changed = known && mark.fingerprint != text.fingerprint;
    if (!known || changed) {
        mark.position = 0;
        mark.pagesTyped = 0;
    }
    mark.fingerprint = text.fingerprint;
    // Length is clamped to 32 bits, and the position is clamped to it, so position never passes
    // length.
    mark.length = static_cast<uint32_t>(std::min<size_t>(text.text.size(), UINT32_MAX));
    mark.position = std::min(mark.position, mark.length);
    mark.size = size;
    mark.modified = modified;
    return changed;
}

bool CheckBooks(const BookShelf& shelf, BookMarks& marks, std::vector<BookStatus>& out,
                BookChanges& changes)
{
    out.clear();
    // Results are appended to changes without clearing it first.
    std::vector<BookFile> books;
    if (!shelf.List(books))
        return false;
    for (const BookFile& book : books) {
        BookStatus status;
        status.name = book.name;
        if (BookMark* mark = marks.Find(book.name)) {
            const int64_t modified = FileModified(book.path);
            // Only a copy whose size or modification time moved is read and fingerprinted;
            // unchanged copies cost no read. updated is set even when the fingerprint matches, so
            // the new time gets saved.
            if (mark->size != book.size || mark->modified != modified) {
                changes.updated = true;
                BookText text;
                // If Read fails the mark keeps its old values and the book is not reported as
                // changed.
                if (shelf.Read(book.name, text) && SyncBookMark(*mark, text, book.size, modified)) {
                    status.changed = true;
                    changes.changed.push_back(book.name);
                }
            }
            status.position = mark->position;
            status.length = mark->length;
            status.pagesTyped = mark->pagesTyped;
            status.lastPractised = mark->lastPractised;
        }
        out.push_back(std::move(status));
    }
    // Names are gathered first and dropped afterwards, because Drop erases from the very vector
    // Marks() is being walked through.
    std::vector<std::u16string> gone;
    for (const BookMark& mark : marks.Marks())
        if (std::none_of(books.begin(), books.end(),
                         [&](const BookFile& b) { return EqualsNoCase(b.name, mark.name); }))
            gone.push_back(mark.name);
    for (const std::u16string& name : gone) {
        marks.Drop(name);
        changes.removed.push_back(name);
        changes.updated = true;
    }
    SetLastError(err::Success);
    return true;
}

} // namespace kf
