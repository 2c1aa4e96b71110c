/*
 * Answers the program's data requests for accounts, results, practice insight, installation files
 * and course or test content. Most requests first call Begin to clear the shared result buffer
 * m_result. They then let m_store or a content function fill a local reply, and Answer moves that
 * reply into m_result, where GetResult exposes it. A failing request goes through Fail, which
 * clears the buffer, reports the last error to m_sink when one is set, and leaves that error in
 * place. A caller should therefore read GetResult after a request succeeds and before the next
 * request replaces the buffer.
 */
#include "pump_typingdata.h"

#include "defaultprofile.h"
#include "userstatistics.h"

#include "content/contentpath.h"
#include "content/interfacelanguage.h"
#include "content/locallayouts.h"
#include "content/localtutorial.h"
#include "content/privileges.h"
#include "content/resstring.h"
#include "content/testlibrary.h"
#include "platform/clock.h"
#include "platform/lasterror.h"
#include "platform/path.h"
#include "platform/textfile.h"
#include "platform/utf.h"

namespace kf {

namespace {

// Answer rounds the result's capacity up to a multiple of this many bytes.
constexpr size_t kBufferStep = 4096;
// Dictionaries and templates are small texts; anything far larger is not one of them.
constexpr size_t kMaxTextFile = size_t{16} << 20;

// Reads at most kMaxTextFile bytes, decodes them as text to UTF-16, then hands the UTF-16 back as
// bytes for the reply.
bool ReadDecodedText(std::u16string_view path, Bytes& reply)
{
    Bytes raw;
    if (!ReadWholeFile(path, raw, kMaxTextFile))
        return false;
    reply = Utf16ToBytes(DecodeText(raw));
    return true;
}

} // namespace

// Does the same read and decode as ReadDecodedText but keeps the string as UTF-16 instead of
// turning it into reply bytes.
bool ReadContentText(std::u16string_view path, std::u16string& out)
{
    Bytes raw;
    if (!ReadWholeFile(path, raw, kMaxTextFile))
        return false;
    out = DecodeText(raw);
    return true;
}

// Loads the four format texts from the string table. History listing and the test category and
// text listings later pass them on.
SupplierTexts SupplierTexts::FromStringTable()
{
    SupplierTexts t;
    t.fileInfo = GetResString(u"IDS_FORMAT_FILEINFO");
    t.folderInfo = GetResString(u"IDS_FORMAT_FOLDERINFO");
    t.freeTyping = GetResString(u"IDS_USEDATATYPE_FREETYPE");
    t.gameFormat = GetResString(u"IDS_FORMAT_HISTORYGAME");
    return t;
}

CPump_TypingData::CPump_TypingData() = default;
CPump_TypingData::~CPump_TypingData() = default;

void CPump_TypingData::SetDataFolder(std::u16string_view dataFolder)
{
    m_store.SetDataFolder(dataFolder);
}

// The pointer lasts only until the next request clears or replaces m_result. A null length is
// allowed.
const uint8_t* CPump_TypingData::GetResult(size_t* length) const
{
    if (length)
        *length = m_result.size();
    return m_result.data();
}

void CPump_TypingData::Begin()
{
    m_result.clear();
}

void CPump_TypingData::Answer(Bytes&& reply)
{
    // For example, a 5000-byte reply gives 2 steps and a reserve of 8192 bytes, while an empty
    // reply gives 0 steps and reserves nothing. Capacity only ever grows here.
    const size_t steps = (reply.size() + kBufferStep - 1) / kBufferStep;
    if (reply.capacity() < steps * kBufferStep)
        reply.reserve(steps * kBufferStep);
    m_result = std::move(reply);
}

bool CPump_TypingData::Fail()
{
    // The code is taken before reporting and set again afterwards, so the caller sees the original
    // error whatever the report does to the last error.
    const uint32_t code = GetLastError();
    m_result.clear();
    if (m_sink)
        m_sink->ShowSupplierError(m_errorKey, ErrorMessageText(code), code);
    SetLastError(code);
    return false;
}

// Checks that the result holds exactly, or at least, size bytes. For example, 20 bytes fail an
// exact check of 16 but pass an at-least check. On a mismatch it reports InvalidData under a fixed
// key and leaves m_result as it is.
bool CPump_TypingData::CheckResultSize(size_t size, bool exact)
{
    const size_t have = m_result.size();
    if (exact ? have == size : have >= size)
        return true;
    SetLastError(err::InvalidData);
    const uint32_t code = err::InvalidData;
    if (m_sink)
        m_sink->ShowSupplierError(u"IDS_ERR_INVALIDDATAPACKET", ErrorMessageText(code), code);
    return false;
}

// --- accounts and profiles

int CPump_TypingData::OpenUserFile(std::u16string_view path, std::u16string_view account,
                                   CUserProfile& profile, uint32_t& error,
                                   bool takeOverStaleLock)
{
    Begin();
    // The store's status goes back as it is, with no report through Fail; details come back in
    // error.
    return m_store.OpenUserFile(path, account, profile, error, takeOverStaleLock);
}

bool CPump_TypingData::CreateUserFile(std::u16string_view account, const CUserProfile& profile)
{
    Begin();
    // The "|| Fail()" form returns true on success; otherwise Fail reports the error and the
    // result is false.
    return m_store.CreateUserFile(account, profile) || Fail();
}

bool CPump_TypingData::ListAccounts()
{
    Begin();
    Bytes reply;
    if (!m_store.ListAccounts(reply))
        return Fail();
    Answer(std::move(reply));
    return true;
}

bool CPump_TypingData::LoadDefaultProfile(CUserProfile& profile)
{
    Begin();
    const std::u16string path = m_store.AccountFolder() + kDefConfigFileName;
    if (!FileExists(path)) {
        // The last error is set explicitly, so a missing defaults file is reported as
        // FileNotFound.
        SetLastError(err::FileNotFound);
        return Fail();
    }
    return kf::LoadDefaultProfile(path, profile) || Fail();
}

bool CPump_TypingData::SaveProfile(const CUserProfile& profile)
{
    Begin();
    return m_store.SaveProfile(profile) || Fail();
}

bool CPump_TypingData::ChangePassword(std::u16string_view, std::u16string_view)
{
    Begin();
    SetLastError(err::Success);
    return true;
}

// --- results and statistics

bool CPump_TypingData::AppendResult(const CResultRecord& record, ByteSpan)
{
    Begin();
    return m_store.AppendResult(record) || Fail();
}

void CPump_TypingData::ReportInsightSetAside(const std::string& reason)
{
    // The UTF-8 reason from decoding is converted for display and shown as InvalidData.
    if (m_sink)
        m_sink->ShowSupplierError(u"IDS_MES_INSIGHTSETASIDE", FromUtf8(reason), err::InvalidData);
}

bool CPump_TypingData::LoadPracticeInsight(PracticeInsight& out)
{
    Begin();
    InsightLoad how = InsightLoad::kMissing;
    std::string reason;
    if (!m_store.LoadPracticeInsight(out, how, reason))
        return Fail();
    // A damaged file still counts as success: the store hands back an empty insight, and the user
    // is only told that the old file was set aside.
    if (how == InsightLoad::kDamaged)
        ReportInsightSetAside(reason);
    // The last error is cleared, so a caller checking it after this success sees no stale error.
    SetLastError(err::Success);
    return true;
}

bool CPump_TypingData::AddPracticeInsight(const InsightSample& sample)
{
    Begin();
    InsightLoad how = InsightLoad::kMissing;
    std::string reason;
    // The current time drives the fading inside Add. A damaged file is reported even when the add
    // then fails, and the report comes before Fail's own report.
    const bool added = m_store.AddPracticeInsight(sample, SecondsSince1970(), how, reason);
    if (how == InsightLoad::kDamaged)
        ReportInsightSetAside(reason);
    return added || Fail();
}

bool CPump_TypingData::LoadResultRecord(int32_t number, bool keepFreeTyping, uint32_t)
{
    Begin();
    CResultRecord r;
    if (!m_store.ReadResult(number, keepFreeTyping, r))
        return Fail();
    // The record's raw bytes become the reply.
    Answer(Bytes(r.data(), r.data() + r.size()));
    return true;
}

bool CPump_TypingData::ListHistoryItems(uint32_t types, uint32_t maximum)
{
    Begin();
    // History and progress are read from the open user file, so without one the request fails with
    // InvalidHandle.
    if (!m_store.HasOpenUserFile()) {
        SetLastError(err::InvalidHandle);
        return Fail();
    }
    Bytes reply;
    if (!kf::ListHistoryItems(m_store.UserFile(), types, maximum, m_texts.freeTyping, reply,
                              m_texts.gameFormat))
        return Fail();
    Answer(std::move(reply));
    return true;
}

bool CPump_TypingData::ListProgressPoints(uint32_t errorFactor, uint32_t type, uint32_t maximum)
{
    Begin();
    if (!m_store.HasOpenUserFile()) {
        SetLastError(err::InvalidHandle);
        return Fail();
    }
    Bytes reply;
    if (!kf::ListProgressPoints(m_store.UserFile(), errorFactor, type, maximum, reply))
        return Fail();
    Answer(std::move(reply));
    return true;
}

bool CPump_TypingData::ListRankEntries(uint32_t method, uint32_t type)
{
    Begin();
    Bytes reply;
    if (!kf::ListRankEntries(m_store.AccountFolder(), method, type, reply))
        return Fail();
    Answer(std::move(reply));
    return true;
}

// --- installation files

bool CPump_TypingData::LoadPrivileges()
{
    Begin();
    Bytes reply;
    if (!LoadPrivilegesFile(m_store.AccountFolder() + kPrivilegesFileName, reply))
        return Fail();
    Answer(std::move(reply));
    return true;
}

bool CPump_TypingData::LoadDictionary(std::u16string_view name)
{
    Begin();
    // A name that IsContainedRelativePath rejects fails with InvalidName before any file under
    // "Dict" is opened.
    if (!IsContainedRelativePath(name)) {
        SetLastError(err::InvalidName);
        return Fail();
    }
    Bytes reply;
    if (!ReadDecodedText(DataPath(DataFolder(), u"Dict", name), reply))
        return Fail();
    Answer(std::move(reply));
    return true;
}

bool CPump_TypingData::LoadTemplateFile(std::u16string_view folder, std::u16string_view file,
                                        bool text)
{
    Begin();
    std::u16string relative(folder);
    // A separator is added only between a non-empty folder and the file. For example, "Templates"
    // and "a.txt" give "Templates\a.txt", while an empty folder gives "a.txt". The joined path is
    // what gets checked.
    if (!relative.empty() && relative.back() != u'\\' && relative.back() != u'/')
        relative += u'\\';
    relative += file;
    if (!IsContainedRelativePath(relative)) {
        SetLastError(err::InvalidName);
        return Fail();
    }
    const std::u16string path = DataFolder() + relative;
    Bytes reply;
    // Text files are decoded to UTF-16 bytes; other files are returned raw, under the same size
    // limit.
    const bool ok = text ? ReadDecodedText(path, reply) : ReadWholeFile(path, reply, kMaxTextFile);
    if (!ok)
        return Fail();
    Answer(std::move(reply));
    return true;
}

// --- content requests

bool CPump_TypingData::ListCourses(int32_t layoutFilter, int32_t handFilter)
{
    Begin();
    Bytes reply;
    // The learner is offered the courses written in the language of the interface; a
    // course stored by name is still found in any language (ResolveCourseRef).
    if (!kf::ListCourses(DataFolder(), layoutFilter, handFilter, reply, ShownInterfaceLanguage()))
        return Fail();
    Answer(std::move(reply));
    return true;
}

bool CPump_TypingData::ListLessons(std::u16string_view coursePath, uint32_t offerMask,
                                   bool includeHidden)
{
    Begin();
    Bytes reply;
    if (!kf::ListLessons(DataFolder(), coursePath, offerMask, includeHidden, reply))
        return Fail();
    Answer(std::move(reply));
    return true;
}

bool CPump_TypingData::ResolveCourseRef(int32_t kind, int32_t layoutFilter, int32_t handFilter,
                                        std::u16string_view course, uint32_t lessonIndex,
                                        std::u16string_view lessonName)
{
    Begin();
    Bytes reply;
    if (!kf::ResolveCourseRef(DataFolder(), kind, layoutFilter, handFilter, course, lessonIndex,
                              lessonName, reply))
        return Fail();
    Answer(std::move(reply));
    return true;
}

bool CPump_TypingData::ReadTutorialFile(std::u16string_view name)
{
    Begin();
    Bytes reply;
    if (!kf::ReadTutorialFile(DataFolder(), name, reply))
        return Fail();
    Answer(std::move(reply));
    return true;
}

bool CPump_TypingData::ReadTutorialText(std::u16string_view name, std::u16string* path)
{
    Begin();
    Bytes reply;
    // path is passed straight through to kf::ReadTutorialText together with the data folder.
    if (!kf::ReadTutorialText(DataFolder(), name, reply, path))
        return Fail();
    Answer(std::move(reply));
    return true;
}

bool CPump_TypingData::ReadCourseHeader(std::u16string_view name)
{
    Begin();
    Bytes reply;
    if (!kf::ReadCourseHeader(DataFolder(), name, reply))
        return Fail();
    Answer(std::move(reply));
    return true;
}

bool CPump_TypingData::ListTestCategories()
{
    Begin();
    Bytes reply;
    // The learner is offered the texts written in the language of the interface.
    if (!kf::ListTestCategories(DataFolder(), m_texts.folderInfo, reply, ShownInterfaceLanguage()))
        return Fail();
    Answer(std::move(reply));
    return true;
}

bool CPump_TypingData::CheckTestCategory(std::u16string_view category)
{
    Begin();
    Bytes reply;
    if (!kf::CheckTestCategory(DataFolder(), category, reply))
        return Fail();
    Answer(std::move(reply));
    return true;
}

bool CPump_TypingData::OpeningTestCategory(std::u16string_view lastCategory)
{
    Begin();
    Bytes reply;
    // The last category and the interface language both go to kf::OpeningTestCategory.
    if (!kf::OpeningTestCategory(DataFolder(), lastCategory, ShownInterfaceLanguage(), reply))
        return Fail();
    Answer(std::move(reply));
    return true;
}

bool CPump_TypingData::ListTestTexts(std::u16string_view category)
{
    Begin();
    Bytes reply;
    if (!kf::ListTestTexts(DataFolder(), category, m_texts.fileInfo, reply))
        return Fail();
    Answer(std::move(reply));
    return true;
}

bool CPump_TypingData::ReadTestText(std::u16string_view name, uint8_t& testType)
{
    Begin();
    Bytes reply;
    if (!kf::ReadTestText(DataFolder(), name, reply, testType))
        return Fail();
    Answer(std::move(reply));
    return true;
}

bool CPump_TypingData::ListKeyboardLayouts()
{
    Begin();
    Bytes reply;
    if (!LocalListKeyboardLayouts(DataFolder(), reply))
        return Fail();
    Answer(std::move(reply));
    return true;
}

bool CPump_TypingData::LoadKeyboardLayout(std::u16string_view name, uint32_t whichHand)
{
    Begin();
    Bytes reply;
    // whichHand is passed unchanged to the layout loader with the layout's name.
    if (!LocalLoadKeyboardLayout(DataFolder(), name, whichHand, reply))
        return Fail();
    Answer(std::move(reply));
    return true;
}

} // namespace kf
