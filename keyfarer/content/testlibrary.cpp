/*
 * Serves the test-text library in the data folder's TestTexts folder: each subfolder is a
 * category, each nonempty .txt file that is not hidden or a system file is a text, and an optional
 * testcfg.ini in a category gives its test type and language. The listing functions check names,
 * read the directory and write one record per category or text into reply, and they set the last
 * error to success when they finish. On failure they return false with reply left cleared.
 * Categories are single path components, and an empty one stands for the library folder itself.
 */
#include "testlibrary.h"

#include "content/contentpath.h"
#include "content/profilesettings.h"
#include "content/testcategoryitem.h"
#include "platform/clock.h"
#include "platform/lasterror.h"
#include "platform/localeform.h"
#include "platform/profile.h"
#include "platform/path.h"
#include "platform/textfile.h"
#include "platform/textformat.h"
#include "platform/utf.h"

#include <algorithm>
#include <vector>

namespace kf {

namespace {

constexpr std::u16string_view kLibraryFolder = u"TestTexts";
constexpr std::u16string_view kTextExtension = u".txt";
constexpr std::u16string_view kSettingsFile = u"testcfg.ini";

bool HasTextExtension(std::u16string_view name)
{
    // The comparison ignores case, so "NOTES.TXT" counts as a text.
    return name.size() >= kTextExtension.size() &&
           EqualsNoCase(name.substr(name.size() - kTextExtension.size()), kTextExtension);
}

bool IsListedText(const DirEntry& e)
{
    // Empty files are never listed or counted.
    return !e.isDirectory && !e.isSystem && !e.isHidden && e.size > 0 && HasTextExtension(e.name);
}

bool IsCategoryFolder(const DirEntry& e)
{
    return e.isDirectory && !e.isHidden;
}

// An empty category stands for the library folder itself.
bool CheckCategory(std::u16string_view category)
{
    // Anything that is not a single path component is rejected, with the last error set to
    // InvalidName.
    if (category.empty() || IsSingleComponent(category))
        return true;
    SetLastError(err::InvalidName);
    return false;
}

std::u16string CategoryFolder(std::u16string_view dataFolder, std::u16string_view category)
{
    return DataPath(dataFolder, kLibraryFolder, category);
}

std::u16string InfoLine(std::u16string_view pattern, uint64_t size, int64_t time)
{
    return FormatText(pattern, {KilobytesForListing(size), DateForListing(time)});
}

TestTextItem MakeTextItem(std::u16string_view fileName, std::u16string_view info)
{
    TestTextItem item;
    // The extension is cut by length, so the name has to end in ".txt"; callers check this first.
    item.SetText(TestTextItem::kTitle, TestTextItem::kTextUnits,
                 fileName.substr(0, fileName.size() - kTextExtension.size()));
    item.SetText(TestTextItem::kInfo, TestTextItem::kTextUnits, info);
    return item;
}

} // namespace

uint32_t KilobytesForListing(uint64_t bytes)
{
    // Rounds to the nearest kilobyte with a floor of 1: 100 bytes give 1, 1535 give 1 and 1536
    // give 2.
    const uint64_t kb = (bytes + 512) / 1024;
    return kb == 0 ? 1 : static_cast<uint32_t>(std::min<uint64_t>(kb, UINT32_MAX));
}

std::u16string DateForListing(int64_t secondsSince1970)
{
    // A negative time gives a fixed marker text instead of a date.
    if (secondsSince1970 < 0)
        return u"NoDefine!";
    const LocalDateTime t = LocalFromSeconds(secondsSince1970);
    return LocaleDateText(t.year, t.month, t.day);
}

uint8_t CategoryTestType(std::u16string_view dataFolder, std::u16string_view category)
{
    // Only a named single-component category has settings; the library folder itself reports 0.
    if (category.empty() || !IsSingleComponent(category))
        return 0;
    const std::u16string file = DataPath(CategoryFolder(dataFolder, category), kSettingsFile);
    if (!FileExists(file))
        return 0;
    LastErrorKeeper keep;
    // The cast keeps only the low 8 bits of the number read; a missing key reads as 0.
    return static_cast<uint8_t>(ReadProfileNumber(file, u"general", u"TestType", 0));
}

std::u16string CategoryLanguage(std::u16string_view dataFolder, std::u16string_view category)
{
    if (category.empty() || !IsSingleComponent(category))
        return {};
    const std::u16string file = DataPath(CategoryFolder(dataFolder, category), kSettingsFile);
    if (!FileExists(file))
        return {};
    LastErrorKeeper keep;
    // The result is lower-cased but compared exactly, so language has to be passed in lower case
    // to match; an empty result means the category is offered in every language.
    return ToLowerAscii(GetPrivateProfileString(u"general", u"Language", u"", 16, file));
}

bool CountFolderItems(std::u16string_view dataFolder, std::u16string_view folder, uint32_t& texts,
                      uint32_t& subFolders)
{
    // Both counts are zeroed first, so a failed call leaves them at 0.
    texts = 0;
    subFolders = 0;
    // folder is relative to the data folder; an empty one counts the data folder itself.
    if (!folder.empty() && !IsContainedRelativePath(folder)) {
        SetLastError(err::InvalidName);
        return false;
    }
    std::vector<DirEntry> entries;
    if (!ListDirectory(DataPath(dataFolder, folder), entries))
        return false;
    for (const DirEntry& e : entries) {
        // Every directory counts here, hidden ones too, although the category listing skips hidden
        // folders.
        if (e.isDirectory)
            ++subFolders;
        else if (IsListedText(e))
            ++texts;
    }
    return true;
}

bool ListTestCategories(std::u16string_view dataFolder, std::u16string_view folderInfoPattern, Bytes& reply,
                        std::u16string_view language)
{
    reply.clear();
    std::vector<DirEntry> entries;
    if (!ListDirectory(CategoryFolder(dataFolder, {}), entries))
        return false;
    ByteWriter w(reply);
    int32_t index = 0;
    for (const DirEntry& e : entries) {
        if (!IsCategoryFolder(e))
            continue;
        // Categories without a language of their own are listed for every language.
        if (!language.empty()) {
            const std::u16string own = CategoryLanguage(dataFolder, e.name);
            if (!own.empty() && own != language)
                continue;
        }
        uint32_t texts = 0, folders = 0;
        // A failed count is not reported; the category is then listed with 0 texts and 0 folders.
        CountFolderItems(dataFolder, DataPath({}, kLibraryFolder, e.name), texts, folders);
        TestCategoryItem item;
        // Indices count only the categories actually written, starting at 0.
        item.SetI32(TestCategoryItem::kIndex, index++);
        item.SetText(TestCategoryItem::kName, TestCategoryItem::kTextUnits, e.name);
        item.SetText(TestCategoryItem::kInfo, TestCategoryItem::kTextUnits,
                     FormatText(folderInfoPattern, {texts, folders}));
        item.SetU32(TestCategoryItem::kTextCount, texts);
        item.SetU8(TestCategoryItem::kTestType, CategoryTestType(dataFolder, e.name));
        w.PutBytes(item.bytes());
    }
    SetLastError(err::Success);
    return true;
}

bool CheckTestCategory(std::u16string_view dataFolder, std::u16string_view category, Bytes& reply)
{
    reply.clear();
    if (!CheckCategory(category))
        return false;
    TestCategoryItem item;
    // An empty or missing category still succeeds and gives a default item; an existing one gets
    // index 1.
    if (!category.empty() && DirectoryExists(CategoryFolder(dataFolder, category))) {
        item.SetI32(TestCategoryItem::kIndex, 1);
        item.SetText(TestCategoryItem::kName, TestCategoryItem::kTextUnits, category);
        item.SetU8(TestCategoryItem::kTestType, CategoryTestType(dataFolder, category));
    }
    reply.assign(item.bytes().begin(), item.bytes().end());
    SetLastError(err::Success);
    return true;
}

namespace {

bool OfferedInLanguage(std::u16string_view dataFolder, std::u16string_view category,
                       std::u16string_view language)
{
    if (language.empty())
        return true;
    const std::u16string own = CategoryLanguage(dataFolder, category);
    return own.empty() || own == language;
}

} // namespace

bool OpeningTestCategory(std::u16string_view dataFolder, std::u16string_view lastCategory,
                         std::u16string_view language, Bytes& reply)
{
    reply.clear();
    if (!CheckCategory(lastCategory))
        return false;
    // The last category is kept when it is empty, no longer exists or is offered in the language;
    // only a category of another language is replaced.
    if (lastCategory.empty() || !DirectoryExists(CategoryFolder(dataFolder, lastCategory)) ||
        OfferedInLanguage(dataFolder, lastCategory, language))
        return CheckTestCategory(dataFolder, lastCategory, reply);
    std::u16string first, firstOrdinary;
    std::vector<DirEntry> entries;
    if (ListDirectory(CategoryFolder(dataFolder, {}), entries)) {
        for (const DirEntry& e : entries) {
            if (!IsCategoryFolder(e) || !OfferedInLanguage(dataFolder, e.name, language))
                continue;
            if (first.empty())
                first = e.name;
            // The first offered category whose test type is 0 wins, otherwise the first offered at
            // all; when none is offered, the empty category gives the default item.
            if (CategoryTestType(dataFolder, e.name) == 0) {
                firstOrdinary = e.name;
                break;
            }
        }
    }
    return CheckTestCategory(dataFolder, firstOrdinary.empty() ? first : firstOrdinary, reply);
}

bool ListTestTexts(std::u16string_view dataFolder, std::u16string_view category,
                   std::u16string_view fileInfoPattern, Bytes& reply)
{
    reply.clear();
    if (!CheckCategory(category))
        return false;
    std::vector<DirEntry> entries;
    if (!ListDirectory(CategoryFolder(dataFolder, category), entries))
        return false;
    ByteWriter w(reply);
    for (const DirEntry& e : entries) {
        if (!IsListedText(e))
            continue;
        // The listing gives no creation time here, so the last-write time stands in for it.
        w.PutBytes(MakeTextItem(e.name, InfoLine(fileInfoPattern, e.size, e.modified)).bytes());
    }
    SetLastError(err::Success);
    return true;
}

bool ReadTestText(std::u16string_view dataFolder, std::u16string_view name, Bytes& reply, uint8_t& testType)
{
    reply.clear();
    testType = 0;
    // name is a path below the library folder without the extension, such as a category, a
    // backslash and a title.
    if (!IsContainedRelativePath(name)) {
        SetLastError(err::InvalidName);
        return false;
    }
    Bytes bytes;
    // This is the same size limit that AddCustomText checks before copying.
    if (!ReadWholeFile(DataPath(dataFolder, kLibraryFolder, std::u16string(name) + u".txt"), bytes,
                       kMaxTestTextFile))
        return false;
    // Whatever encoding DecodeText reads from the file, the reply is UTF-16 bytes.
    reply = Utf16ToBytes(DecodeText(bytes));
    const size_t slash = name.find(u'\\');
    // A text directly in the library folder keeps test type 0; otherwise the first path component
    // names the category.
    if (slash != std::u16string_view::npos)
        testType = CategoryTestType(dataFolder, name.substr(0, slash));
    SetLastError(err::Success);
    return true;
}

AddTextResult AddCustomText(std::u16string_view dataFolder, std::u16string_view sourcePath,
                            std::u16string_view category, std::u16string_view customPrefix,
                            std::u16string_view fileInfoPattern, TestTextItem* entry)
{
    // The checks run in the order source, extension, name, size, so the result names the first one
    // that failed.
    if (sourcePath.empty() || !FileExists(sourcePath))
        return AddTextResult::SourceMissing;
    const std::u16string_view sourceName = FileNamePart(sourcePath);
    if (!HasTextExtension(sourceName))
        return AddTextResult::NotTextFile;
    // Example: the prefix "my_" and the source "D:\in\notes.txt" give "my_notes.txt", which is
    // listed with the title "my_notes".
    const std::u16string newName = std::u16string(customPrefix) + std::u16string(sourceName);
    if (!CheckCategory(category))
        return AddTextResult::CopyFailed;
    if (!IsSingleComponent(newName)) {
        SetLastError(err::InvalidName);
        return AddTextResult::CopyFailed;
    }
    const int64_t size = FileSize(sourcePath);
    if (size < 0)
        return AddTextResult::CopyFailed;
    // Checked before copying, so the copy never exceeds what ReadTestText will read.
    if (static_cast<uint64_t>(size) > kMaxTestTextFile) {
        SetLastError(err::NotEnoughMemory);
        return AddTextResult::CopyFailed;
    }
    const std::u16string target = DataPath(CategoryFolder(dataFolder, category), newName);
    if (!CopyFileTo(sourcePath, target, false))
        return AddTextResult::CopyFailed;
    if (entry) {
        // The entry describes the copy itself, with its size and write time; a failed size query
        // shows as 0 bytes, which the listing shows as 1 KB.
        const int64_t copied = FileSize(target);
        *entry = MakeTextItem(newName, InfoLine(fileInfoPattern, copied < 0 ? 0 : static_cast<uint64_t>(copied),
                                                FileModified(target)));
    }
    SetLastError(err::Success);
    return AddTextResult::Added;
}

bool RemoveText(std::u16string_view dataFolder, std::u16string_view category, std::u16string_view title)
{
    if (!CheckCategory(category))
        return false;
    // The title comes without ".txt", just as MakeTextItem lists it.
    const std::u16string fileName = std::u16string(title) + u".txt";
    if (title.empty() || !IsSingleComponent(fileName)) {
        SetLastError(err::InvalidName);
        return false;
    }
    return RemoveFile(DataPath(CategoryFolder(dataFolder, category), fileName));
}

} // namespace kf
