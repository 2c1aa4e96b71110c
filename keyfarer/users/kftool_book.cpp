// kftool subcommands on a user's books (bookshelf.h):
//
//   kftool book add FILE --data DIR --user NAME [--name BOOK] [--replace]
//       copies FILE onto NAME's shelf; prints "added BOOK".
//   kftool book list --data DIR --user NAME
//       BOOK PERCENT POSITION LENGTH PAGES, one line per book in name order, tab-separated:
//       the whole percent typed, the position and length in characters of the text, the
//       pages typed. A book whose copy changed since its position was kept shows position 0;
//       the change is named on stderr.
//   kftool book remove BOOK --data DIR --user NAME
//       deletes the book; prints "removed BOOK".
//
// DIR is the data folder (the one holding "Account"). The positions file is only read: the
// program logged in as NAME is its one writer, and it drops the position of a removed book and
// resets that of a changed one the next time it lists the books.
// Exit codes: 0 done, 1 refused (no such user or book, a book of that name exists, the file
// holds no text, the shelf is full), 2 a file cannot be read or written, 64 usage.
#include "kftool/toolcommand.h"

#include "platform/lasterror.h"
#include "platform/path.h"
#include "platform/utf.h"
#include "users/accountname.h"
#include "users/bookmarks.h"
#include "users/bookshelf.h"

#include <cstdio>
#include <optional>
#include <string>

namespace kf {
namespace {

constexpr int kRefused = 1;
constexpr int kBadFile = 2;

int Fail(int code, const std::string& what)
{
    std::fprintf(stderr, "kftool: %s\n", what.c_str());
    return code;
}

std::string Reason()
{
    return ToUtf8(ErrorMessageText(GetLastError()));
}

// The options every book command takes; fills the shelf when the user exists.
int OpenShelf(tool::Args& args, const char* usage, size_t positionals, std::optional<BookShelf>& shelf)
{
    const auto data = args.TakeOption("data");
    const auto user = args.TakeOption("user");
    if (!args.Error().empty() || !data || !user || args.Count() != positionals ||
        !args.CheckNoUnknownOptions())
        return tool::UsageError(std::string("usage: kftool ") + usage);
    const std::u16string account = FromUtf8(*user);
    const std::u16string folder = WithTrailingSeparator(FromUtf8(*data));
    if (!IsValidAccountName(account) || !FileExists(folder + u"Account\\" + account + u".dat"))
        return Fail(kRefused, "no user " + *user + " in " + *data);
    shelf.emplace(folder, account);
    return 0;
}

int RunBookAdd(tool::Args& args)
{
    const auto name = args.TakeOption("name");
    const bool replace = args.TakeFlag("replace");
    std::optional<BookShelf> shelf;
    if (const int code = OpenShelf(args, "book add FILE --data DIR --user NAME [--name BOOK] [--replace]", 1, shelf))
        return code;
    std::u16string added;
    const std::string& file = args[0];
    switch (shelf->Add(FromUtf8(file), name ? FromUtf8(*name) : std::u16string(), replace, &added)) {
    case AddBookResult::Added:
        std::printf("added %s\n", ToUtf8(added).c_str());
        return 0;
    case AddBookResult::SourceMissing:
        return Fail(kBadFile, file + ": " + Reason());
    case AddBookResult::NoText:
        return Fail(kRefused, file + ": holds no text to type");
    case AddBookResult::TooLarge:
        return Fail(kRefused, file + ": larger than " + std::to_string(kMaxBookFile >> 20) + " MB");
    case AddBookResult::BadName:
        return Fail(kRefused, "\"" + (name ? *name : file) + "\" cannot name a book (at most " +
                                  std::to_string(kMaxBookNameLength) +
                                  " characters, none of \\ / \" : * ? < > |, not starting with a dot)");
    case AddBookResult::Exists:
        return Fail(kRefused, "a book named " + (name ? *name : ToUtf8(BookNameForFile(FromUtf8(file)))) +
                                  " exists; --replace replaces it");
    case AddBookResult::ShelfFull:
        return Fail(kRefused, "the shelf holds " + std::to_string(kMaxBooks) + " books already");
    case AddBookResult::WriteFailed:
        return Fail(kBadFile, ToUtf8(DisplayPath(shelf->Folder())) + ": " + Reason());
    }
    return kBadFile;
}

int RunBookList(tool::Args& args)
{
    std::optional<BookShelf> shelf;
    if (const int code = OpenShelf(args, "book list --data DIR --user NAME", 0, shelf))
        return code;
    BookMarks marks;
    switch (marks.Load(shelf->MarksPath(), false)) {
    case BookMarks::LoadResult::Loaded:
    case BookMarks::LoadResult::Missing:
        break;
    case BookMarks::LoadResult::SetAside:
        std::fprintf(stderr, "kftool: %s is damaged; the program sets it aside and every book "
                             "starts from the beginning\n",
                     ToUtf8(DisplayPath(shelf->MarksPath())).c_str());
        break;
    case BookMarks::LoadResult::Failed:
        return Fail(kBadFile, ToUtf8(DisplayPath(shelf->MarksPath())) + ": " + Reason());
    }
    std::vector<BookStatus> books;
    BookChanges changes;
    if (!CheckBooks(*shelf, marks, books, changes))
        return Fail(kBadFile, ToUtf8(DisplayPath(shelf->Folder())) + ": " + Reason());
    for (const std::u16string& book : changes.changed)
        std::fprintf(stderr, "kftool: %s changed since it was last typed; it starts again from "
                             "the beginning\n",
                     ToUtf8(book).c_str());
    for (const BookStatus& b : books)
        std::printf("%s\t%d\t%u\t%u\t%u\n", ToUtf8(b.name).c_str(), b.Percent(), b.position,
                    b.length, b.pagesTyped);
    return 0;
}

int RunBookRemove(tool::Args& args)
{
    std::optional<BookShelf> shelf;
    if (const int code = OpenShelf(args, "book remove BOOK --data DIR --user NAME", 1, shelf))
        return code;
    const std::u16string book = FromUtf8(args[0]);
    if (!shelf->Has(book))
        return Fail(kRefused, "no book " + args[0]);
    if (!shelf->Remove(book))
        return Fail(kBadFile, ToUtf8(DisplayPath(shelf->BookPath(book))) + ": " + Reason());
    std::printf("removed %s\n", args[0].c_str());
    return 0;
}

KF_TOOL_COMMAND("book add", "FILE --data DIR --user NAME [--name BOOK] [--replace]", RunBookAdd);
KF_TOOL_COMMAND("book list", "--data DIR --user NAME", RunBookList);
KF_TOOL_COMMAND("book remove", "BOOK --data DIR --user NAME", RunBookRemove);

} // namespace
} // namespace kf
