/*
 * Keeps each user's books as copies in an account folder and checks names, text and limits when
 * books are added. BookShelf builds every path from the account folder and account name: Folder
 * for the copies, BookPath for one copy and MarksPath for the position file. List, Has, Add,
 * Remove and Read work on those copies, and RemoveAll clears the folder and the position files
 * together. Failures leave their reason in the last-error value.
 */
#include "bookshelf.h"

#include "platform/lasterror.h"
#include "platform/path.h"
#include "platform/textfile.h"
#include "platform/typable.h"
#include "platform/utf.h"

namespace kf {

namespace {

constexpr std::u16string_view kBookExtension = u".txt";

bool HasBookExtension(std::u16string_view name)
{
    // The name must be longer than the extension, so a file called just ".txt" is not a book. The
    // extension matches ignoring case.
    return name.size() > kBookExtension.size() &&
           EqualsNoCase(name.substr(name.size() - kBookExtension.size()), kBookExtension);
}

bool IsForbiddenInName(char16_t c)
{
    // Control characters, DEL and the characters listed in IsValidBookName's comment are refused.
    return c < 0x20 || c == 0x7F || std::u16string_view(u"\\/\":*?<>|").find(c) != std::u16string_view::npos;
}

// Text worth typing: something besides blanks and line breaks, and no NUL (which binary
// files read as 8-bit text are full of).
bool HoldsText(std::u16string_view text)
{
    bool any = false;
    for (char16_t c : text) {
        if (c == 0)
            return false;
        if (c != u' ' && c != u'\t' && c != u'\r' && c != u'\n' && c != u'\f')
            any = true;
    }
    return any;
}

} // namespace

bool IsValidBookName(std::u16string_view name)
{
    if (name.empty() || name.size() > kMaxBookNameLength || name[0] == u'.' || name[0] == u' ')
        return false;
    for (char16_t c : name)
        if (IsForbiddenInName(c))
            return false;
    return true;
}

uint64_t BookFingerprint(ByteSpan bytes)
{
    // 64-bit FNV-1a over the raw bytes, so the fingerprint does not depend on how the text is
    // decoded.
    uint64_t h = 14695981039346656037ull;
    for (uint8_t b : bytes) {
        h ^= b;
        h *= 1099511628211ull;
    }
    return h;
}

std::u16string BookNameForFile(std::u16string_view path)
{
    std::u16string name(FileNamePart(path));
    const size_t dot = name.rfind(u'.');
    // A dot at position 0 is not taken as an extension: ".notes" keeps its text here, and the loop
    // below then strips the leading dot to give "notes".
    if (dot != std::u16string::npos && dot > 0)
        name.resize(dot);
    for (char16_t& c : name)
        if (IsForbiddenInName(c))
            c = u'_';
    // Every leading dot and blank is removed, so the result can be empty; Add then rejects it as
    // BadName.
    while (!name.empty() && (name[0] == u'.' || name[0] == u' '))
        name.erase(0, 1);
    if (name.size() > kMaxBookNameLength) {
        name.resize(kMaxBookNameLength);
        // Do not leave half of a surrogate pair at the cut.
        if (IsHighSurrogate(name.back()))
            name.pop_back();
    }
    return name;
}

BookShelf::BookShelf(std::u16string_view dataFolder, std::u16string_view account)
    : m_accountFolder(WithTrailingSeparator(dataFolder) + u"Account\\"), m_account(account)
{
}

std::u16string AccountOfUserFile(std::u16string_view userFile)
{
    std::u16string name(FileNamePart(userFile));
    const size_t dot = name.rfind(u'.');
    if (dot != std::u16string::npos)
        name.resize(dot);
    return name;
}

BookShelf BookShelf::OfUserFile(std::u16string_view userFile)
{
    BookShelf shelf(u"", AccountOfUserFile(userFile));
    // The shelf is built with an empty data folder, and the account folder is then replaced by the
    // user file's own folder.
    shelf.m_accountFolder = FolderPart(userFile);
    return shelf;
}

std::u16string BookShelf::Folder() const
{
    return m_accountFolder + m_account + u".books\\";
}

std::u16string BookShelf::MarksPath() const
{
    return m_accountFolder + m_account + u".bookmarks";
}

std::u16string BookShelf::BookPath(std::u16string_view name) const
{
    return Folder() + std::u16string(name) + std::u16string(kBookExtension);
}

bool BookShelf::List(std::vector<BookFile>& out) const
{
    out.clear();
    const std::u16string folder = Folder();
    // A missing folder just means no books yet, so it succeeds with an empty list.
    if (!DirectoryExists(folder)) {
        SetLastError(err::Success);
        return true;
    }
    std::vector<DirEntry> entries;
    if (!ListDirectory(folder, entries))
        return false;
    for (const DirEntry& e : entries) {
        if (e.isDirectory || e.isSystem || e.isHidden || !HasBookExtension(e.name))
            continue;
        std::u16string name = e.name.substr(0, e.name.size() - kBookExtension.size());
        if (!IsValidBookName(name))
            continue;
        // The size comes from the directory listing, not from reading the file.
        out.push_back({std::move(name), folder + e.name, e.size});
    }
    SetLastError(err::Success);
    return true;
}

bool BookShelf::Has(std::u16string_view name) const
{
    return IsValidBookName(name) && FileExists(BookPath(name));
}

AddBookResult BookShelf::Add(std::u16string_view sourcePath, std::u16string_view name,
                             bool replace, std::u16string* added)
{
    const std::u16string bookName = name.empty() ? BookNameForFile(sourcePath) : std::u16string(name);
    if (!IsValidBookName(bookName)) {
        SetLastError(err::InvalidName);
        return AddBookResult::BadName;
    }
    if (!FileExists(sourcePath)) {
        // FileExists can fail without setting an error when the file is simply absent, so
        // FileNotFound is supplied.
        if (GetLastError() == err::Success)
            SetLastError(err::FileNotFound);
        return AddBookResult::SourceMissing;
    }
    Bytes bytes;
    // Reading stops at kMaxBookFile; the NotEnoughMemory that results is how a file that is too
    // large is told apart from one that cannot be read.
    if (!ReadWholeFile(sourcePath, bytes, kMaxBookFile))
        return GetLastError() == err::NotEnoughMemory ? AddBookResult::TooLarge
                                                      : AddBookResult::SourceMissing;
    if (!HoldsText(DecodeText(bytes))) {
        SetLastError(err::InvalidData);
        return AddBookResult::NoText;
    }
    const bool exists = Has(bookName);
    if (exists && !replace) {
        SetLastError(err::AlreadyExists);
        return AddBookResult::Exists;
    }
    // The shelf limit is checked only for a new name, since replacing a book does not add an
    // entry.
    if (!exists) {
        std::vector<BookFile> books;
        if (!List(books))
            return AddBookResult::WriteFailed;
        if (books.size() >= kMaxBooks) {
            SetLastError(err::NoMoreItems);
            return AddBookResult::ShelfFull;
        }
    }
    // The folder is created only now, after every check has passed, so a refused add leaves no
    // empty folder.
    if (!CreateFolders(Folder()) || !WriteFileAtomic(BookPath(bookName), bytes))
        return AddBookResult::WriteFailed;
    if (added)
        *added = bookName;
    SetLastError(err::Success);
    return AddBookResult::Added;
}

bool BookShelf::Remove(std::u16string_view name)
{
    if (!IsValidBookName(name)) {
        SetLastError(err::InvalidName);
        return false;
    }
    if (!FileExists(BookPath(name))) {
        SetLastError(err::FileNotFound);
        return false;
    }
    return RemoveFile(BookPath(name));
}

bool BookShelf::Read(std::u16string_view name, BookText& out) const
{
    if (!IsValidBookName(name)) {
        SetLastError(err::InvalidName);
        return false;
    }
    Bytes bytes;
    if (!ReadWholeFile(BookPath(name), bytes, kMaxBookFile))
        return false;
    // The fingerprint is taken over the bytes as stored, the same bytes SyncBookMark later
    // compares.
    out.fingerprint = BookFingerprint(bytes);
    out.text = DecodeText(bytes);
    SetLastError(err::Success);
    return true;
}

bool BookShelf::RemoveAll()
{
    bool ok = true;
    // Both the position file and any copy set aside as damaged are deleted.
    for (const std::u16string& file : {MarksPath(), MarksPath() + u".damaged"})
        if (FileExists(file) && !RemoveFile(file))
            ok = false;
    const std::u16string folder = Folder();
    if (DirectoryExists(folder)) {
        std::vector<DirEntry> entries;
        if (!ListDirectory(folder, entries))
            return false;
        // Every non-directory file in the folder is deleted, not only ".txt" copies, so the folder
        // can then be removed.
        for (const DirEntry& e : entries)
            if (!e.isDirectory && !RemoveFile(folder + e.name))
                ok = false;
        // The folder is removed only when every deletion has succeeded.
        if (ok && !RemoveEmptyFolder(folder))
            ok = false;
    }
    if (ok)
        SetLastError(err::Success);
    return ok;
}

} // namespace kf
