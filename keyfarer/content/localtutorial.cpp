/*
 * Answers the Tutorial-folder requests of the data supplier by loading courses through a
 * TutorialCourse backed by LocalTutorialData and packing the results into fixed-layout byte
 * records. ForEachCourse is the one walk over the category folders that both ListCourses and
 * FindCourseHeader use, so the catalogue and the lookup by name apply the same folder, extension,
 * per-folder cap and filter rules. Each public function clears its reply buffer first and reports
 * its status through the last-error value, which several of them set to Success explicitly after
 * calls that may have left another value. FindCourseHeader's NotFound is what lets
 * ResolveCourseRef tell a missing course from a listing failure.
 */
#include "localtutorial.h"

#include "content/catalogueentry.h"
#include "content/contentpath.h"
#include "content/courserefanswer.h"
#include "content/lessonlistentry.h"
#include "content/localtutorialdata.h"
#include "content/profilesettings.h"
#include "content/tutorialcourse.h"
#include "platform/lasterror.h"
#include "platform/path.h"
#include "platform/profile.h"
#include "platform/textfile.h"
#include "platform/utf.h"

#include <algorithm>
#include <functional>

namespace kf {

namespace {

// Every name resolved in this file is relative to this sub-folder of the data folder.
constexpr std::u16string_view kTutorialFolder = u"Tutorial";

bool ResolveName(std::u16string_view dataFolder, std::u16string_view name, std::u16string& path)
{
    // A name that is absolute or climbs out is rejected before any path is built, so reads stay
    // under Tutorial; on rejection path is left untouched.
    if (!IsContainedRelativePath(name)) {
        SetLastError(err::InvalidName);
        return false;
    }
    path = DataPath(dataFolder, kTutorialFolder, name);
    return true;
}

bool StartsWithHeaderLine(ByteSpan bytes)
{
    // Only the first eight bytes are compared, with ASCII A to Z folded, so "[HEADER]" and
    // "[Header]" both match; anything shorter than eight bytes never does.
    static constexpr std::string_view kLine = "[header]";
    if (bytes.size() < kLine.size())
        return false;
    for (size_t i = 0; i < kLine.size(); ++i) {
        const char c = static_cast<char>(bytes[i]);
        const char lower = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
        if (lower != kLine[i])
            return false;
    }
    return true;
}

bool EndsWithNoCase(std::u16string_view text, std::u16string_view tail)
{
    // The size test comes first so the substr start never underflows; "a.BTF" against ".btf" has 5
    // >= 4 and compares ".BTF", which matches ignoring case.
    return text.size() >= tail.size() && EqualsNoCase(text.substr(text.size() - tail.size()), tail);
}

bool Matches(int32_t filter, uint8_t value)
{
    // A negative filter accepts everything, and a course value of 255 matches every filter: filter
    // 2 with value 255 is true, filter 2 with value 1 is false.
    return filter < 0 || value == 255 || value == filter;
}

std::u16string OrderFilePath(std::u16string_view folder, std::u16string_view courseFile)
{
    // Cuts at the first dot, so "Basics.v2.btf" gives "Basics.ini" in the same folder; a name
    // without a dot is kept whole, because find returns npos and substr takes everything.
    return DataPath(folder, std::u16string(courseFile.substr(0, courseFile.find(u'.'))) + u".ini");
}

// Visits, in directory order, every course the catalogue would keep for the filters;
// the visitor returns false to stop. Given a language, a course whose order file names
// another one is passed over. False only when Tutorial cannot be listed.
bool ForEachCourse(std::u16string_view dataFolder, int32_t layoutFilter, int32_t handFilter,
                   bool readOrderFiles, std::u16string_view language,
                   const std::function<bool(const TutorialCourse&, const std::u16string&)>& visit)
{
    const std::u16string tutorial = DataPath(dataFolder, kTutorialFolder);
    std::vector<DirEntry> categories;
    if (!ListDirectory(tutorial, categories))
        return false;
    // One source and one course object serve every file, so the visitor sees the same object each
    // time and must copy what it keeps, as both callers do.
    LocalTutorialData source(dataFolder);
    TutorialCourse course(&source);
    for (const DirEntry& category : categories) {
        // Plain files and folders starting with "." are not categories.
        if (!category.isDirectory || category.name.starts_with(u'.'))
            continue;
        const std::u16string folder = DataPath(tutorial, category.name);
        std::vector<DirEntry> files;
        // A category that cannot be listed is skipped; only an unlistable Tutorial folder fails
        // the walk.
        if (!ListDirectory(folder, files))
            continue;
        size_t taken = 0;
        for (const DirEntry& file : files) {
            if (file.isDirectory || !EndsWithNoCase(file.name, u".btf"))
                continue;
            // The count rises before loading and filtering, so a file that fails to load or is
            // filtered out still uses one of the slots, and a later .btf file is never seen.
            if (taken == kMaxCoursesPerFolder)
                break;
            ++taken;
            // The path relative to Tutorial with a backslash, the form LoadCourseFile and the
            // catalogue path field take.
            const std::u16string path = category.name + u"\\" + file.name;
            if (!course.LoadCourseFile(path))
                continue;
            // Built even when order files are not read, because the language check below needs it.
            const std::u16string orderFile = OrderFilePath(folder, file.name);
            // Only ListCourses reads order files; FindCourseHeader passes false, so the header it
            // copies keeps the ordinal the course loaded with.
            if (readOrderFiles) {
                uint32_t ordinal = 0;
                uint8_t line = 0;
                if (FileExists(orderFile)) {
                    ordinal = ReadProfileNumber(orderFile, u"General", u"Ordinal", 0);
                    // Any non-zero Line, for example 7, becomes 1.
                    line = ReadProfileNumber(orderFile, u"General", u"Line", 0) != 0 ? 1 : 0;
                }
                // Called even without an order file, so such a course gets ordinal 0 and no
                // separator line.
                course.SetCatalogueOrder(ordinal, line);
            }
            const CourseHeader& h = course.Header();
            // The filters run after loading because layout type and hand come from the loaded
            // header.
            if (!Matches(layoutFilter, h.LayoutType()) || !Matches(handFilter, h.ForHand()))
                continue;
            if (!language.empty()) {
                const std::u16string own = OrderFileLanguage(orderFile);
                // The order file language is lower case, so the comparison is exact and language
                // must be passed in lower case; an order file naming no language keeps the course.
                if (!own.empty() && own != language)
                    continue;
            }
            if (!visit(course, path))
                return true;
        }
    }
    // Cleared so callers see no stale error left by skipped folders or failed loads.
    SetLastError(err::Success);
    return true;
}


} // namespace

std::u16string OrderFileLanguage(std::u16string_view orderFile)
{
    if (!FileExists(orderFile))
        return {};
    LastErrorKeeper keep;
    // Lowered so that "DE" in a file matches "de".
    return ToLowerAscii(GetPrivateProfileString(u"General", u"Language", u"", 16, orderFile));
}

Bytes DecodeTutorialFileBytes(Bytes bytes)
{
    // Only 8-bit "[Header]" texts are converted; other bytes are returned unchanged.
    if (!StartsWithHeaderLine(bytes))
        return bytes;
    return Utf16ToBytes(DecodeText(bytes));
}

bool ReadTutorialFile(std::u16string_view dataFolder, std::u16string_view name, Bytes& reply)
{
    // Cleared first, so every failure leaves an empty reply.
    reply.clear();
    std::u16string path;
    if (!ResolveName(dataFolder, name, path))
        return false;
    Bytes bytes;
    if (!ReadWholeFile(path, bytes, kMaxTutorialFile))
        return false;
    reply = DecodeTutorialFileBytes(std::move(bytes));
    return true;
}

bool ReadTutorialText(std::u16string_view dataFolder, std::u16string_view name, Bytes& reply,
                      std::u16string* fullPath)
{
    reply.clear();
    std::u16string path;
    if (!ResolveName(dataFolder, name, path))
        return false;
    // Filled before the read, so the caller gets the path even when the read fails.
    if (fullPath)
        *fullPath = path;
    Bytes bytes;
    if (!ReadWholeFile(path, bytes, kMaxTutorialFile))
        return false;
    // Unlike ReadTutorialFile, the text is always decoded, whatever its first line.
    reply = Utf16ToBytes(DecodeText(bytes));
    return true;
}

bool ReadCourseHeader(std::u16string_view dataFolder, std::u16string_view name, Bytes& reply)
{
    reply.clear();
    LocalTutorialData source(dataFolder);
    TutorialCourse course(&source);
    if (!course.LoadCourseFile(name))
        return false;
    // The reply is a copy of the header record bytes.
    reply.assign(course.Header().bytes().begin(), course.Header().bytes().end());
    return true;
}

bool ListCourses(std::u16string_view dataFolder, int32_t layoutFilter, int32_t handFilter, Bytes& reply,
                 std::u16string_view language)
{
    reply.clear();
    std::vector<CatalogueEntry> entries;
    const bool ok = ForEachCourse(dataFolder, layoutFilter, handFilter, true, language,
                                  [&entries](const TutorialCourse& course, const std::u16string& path) {
                                      const CourseHeader& h = course.Header();
                                      CatalogueEntry& e = entries.emplace_back();
                                      // The ordinal is narrowed to 16 bits and the sort uses the
                                      // narrowed value, so 65536 becomes 0 and sorts first.
                                      e.SetU16(CatalogueEntry::kOrdinal, static_cast<uint16_t>(h.Ordinal()));
                                      e.SetText(CatalogueEntry::kName, CatalogueEntry::kTextUnits, h.Name());
                                      e.SetText(CatalogueEntry::kDescription, CatalogueEntry::kTextUnits,
                                                h.Description());
                                      e.SetText(CatalogueEntry::kPath, CatalogueEntry::kTextUnits, path);
                                      e.SetU8(CatalogueEntry::kLayoutType, h.LayoutType());
                                      e.SetU8(CatalogueEntry::kForHand, h.ForHand());
                                      e.SetU8(CatalogueEntry::kSeparatorLine, h.SeparatorLine());
                                      return true;
                                  });
    // On failure the reply stays empty, as cleared above.
    if (!ok)
        return false;
    // A stable sort keeps courses of equal ordinal in directory order.
    std::stable_sort(entries.begin(), entries.end(), [](const CatalogueEntry& a, const CatalogueEntry& b) {
        return a.Ordinal() < b.Ordinal();
    });
    ByteWriter w(reply);
    // Entries are written back to back with no count, so a reader splits the reply by entry size.
    for (const CatalogueEntry& e : entries)
        w.PutBytes(e.bytes());
    return true;
}

namespace {

bool FindCourseHeader(std::u16string_view dataFolder, int32_t layoutFilter, int32_t handFilter,
                      std::u16string_view name, std::u16string& path, CourseHeader& header)
{
    bool found = false;
    // A course is found by its name in any language: a stored course keeps opening after
    // the learner changes the language of the interface.
    if (!ForEachCourse(dataFolder, layoutFilter, handFilter, false, {},
                       [&](const TutorialCourse& course, const std::u16string& coursePath) {
                           if (!EqualsNoCase(course.Header().Name(), name))
                               return true;
                           path = coursePath;
                           header = course.Header();
                           found = true;
                           // Returning false stops the walk at the first match.
                           return false;
                       }))
        return false;
    if (!found) {
        SetLastError(err::NotFound);
        return false;
    }
    SetLastError(err::Success);
    return true;
}

} // namespace

bool FindCourse(std::u16string_view dataFolder, int32_t layoutFilter, int32_t handFilter,
                std::u16string_view name, std::u16string& path)
{
    CourseHeader header;
    // Only the path is wanted; the header is dropped.
    return FindCourseHeader(dataFolder, layoutFilter, handFilter, name, path, header);
}

bool ListLessons(std::u16string_view dataFolder, std::u16string_view coursePath, uint32_t offerMask,
                 bool includeHidden, Bytes& reply)
{
    reply.clear();
    LocalTutorialData source(dataFolder);
    TutorialCourse course(&source);
    if (!course.LoadCourseFile(coursePath))
        return false;
    ByteWriter w(reply);
    const std::vector<LessonRecord>& lessons = course.Lessons();
    // The index is the position in the full lesson list, hidden ones included, so it stays valid
    // when entries are skipped.
    for (size_t i = 0; i < lessons.size(); ++i) {
        const LessonRecord& r = lessons[i];
        if (!includeHidden && r.Type() == LessonRecord::kHiddenType)
            continue;
        // A FitMode of 0b010 with mask 0b011 is listed, with mask 0b001 skipped; a zero mask lists
        // nothing and still succeeds.
        if ((r.FitMode() & offerMask) == 0)
            continue;
        LessonListEntry e;
        e.SetU32(LessonListEntry::kIndex, static_cast<uint32_t>(i));
        // The course layout type is repeated in every entry.
        e.SetU8(LessonListEntry::kLayoutType, course.Header().LayoutType());
        e.SetU8(LessonListEntry::kType, r.Type());
        e.SetU8(LessonListEntry::kFitMode, r.FitMode());
        e.SetU8(LessonListEntry::kNewGroup, r.NewGroup());
        e.SetText(LessonListEntry::kName, LessonListEntry::kTextUnits, r.Name());
        e.SetText(LessonListEntry::kDescription, LessonListEntry::kTextUnits, r.Description());
        w.PutBytes(e.bytes());
    }
    SetLastError(err::Success);
    return true;
}

bool ResolveCourseRef(std::u16string_view dataFolder, int32_t kind, int32_t layoutFilter,
                      int32_t handFilter, std::u16string_view course, uint32_t lessonIndex,
                      std::u16string_view lessonName, Bytes& reply)
{
    reply.clear();
    CourseRefAnswer answer;
    // Starts at -1; a kind 1 answer keeps it.
    answer.SetI32(CourseRefAnswer::kLessonIndex, -1);
    if (kind == CourseRefAnswer::kCourse) {
        std::u16string path;
        CourseHeader header;
        if (FindCourseHeader(dataFolder, layoutFilter, handFilter, course, path, header)) {
            answer.SetI32(CourseRefAnswer::kKind, CourseRefAnswer::kCourse);
            answer.SetText(CourseRefAnswer::kCoursePath, CourseRefAnswer::kTextUnits, path);
            answer.SetText(CourseRefAnswer::kCourseName, CourseRefAnswer::kTextUnits, header.Name());
        } else if (GetLastError() != err::NotFound) {
            return false;
        }
        reply.assign(answer.bytes().begin(), answer.bytes().end());
        // Needed because FindCourseHeader may have left NotFound.
        SetLastError(err::Success);
        return true;
    }
    if (kind != CourseRefAnswer::kLesson) {
        SetLastError(err::InvalidParameter);
        return false;
    }
    LocalTutorialData source(dataFolder);
    TutorialCourse loaded(&source);
    if (!loaded.LoadCourseFile(course))
        return false;
    const std::vector<LessonRecord>& lessons = loaded.Lessons();
    int32_t found = -1;
    for (size_t i = 0; i < lessons.size() && found < 0; ++i) {
        // A numeric request matches the lesson's own Index() value, not its position, while found
        // stores the position: a lesson with index 3 at position 5 answers 5.
        const bool match = lessonIndex != kLessonByName ? lessons[i].Index() == lessonIndex
                                                        : EqualsNoCase(lessons[i].Name(), lessonName);
        if (match)
            found = static_cast<int32_t>(i);
    }
    if (found < 0) {
        SetLastError(err::NotFound);
        return false;
    }
    const LessonRecord& r = lessons[static_cast<size_t>(found)];
    answer.SetI32(CourseRefAnswer::kKind, CourseRefAnswer::kLesson);
    answer.SetI32(CourseRefAnswer::kLessonIndex, found);
    // Type goes in the low bits and FitMode from bit 16: Type 2 and FitMode 5 give 0x00050002.
    answer.SetU32(CourseRefAnswer::kLessonFlags, uint32_t{r.Type()} | (uint32_t{r.FitMode()} << 16));
    // The course path is echoed as the caller gave it.
    answer.SetText(CourseRefAnswer::kCoursePath, CourseRefAnswer::kTextUnits, course);
    answer.SetText(CourseRefAnswer::kCourseName, CourseRefAnswer::kTextUnits, loaded.Header().Name());
    answer.SetText(CourseRefAnswer::kLessonName, CourseRefAnswer::kTextUnits, r.Name());
    reply.assign(answer.bytes().begin(), answer.bytes().end());
    SetLastError(err::Success);
    return true;
}

} // namespace kf
