/*
 * Loads a UTF-16 string file, keeps each line after its "[String]" line as a NUL-terminated entry,
 * and looks up "key=value" pairs ignoring the case of the key. A second table, loaded by
 * LoadTranslationFile, is searched before the main lines, and the caller's default text is used
 * when neither holds the key. Loading the main file clears the translation, so the main file must
 * be loaded first. GetResString goes through one global pointer set by SetStringTable; the table
 * is not owned there and must outlive its use.
 */
#include "resstring.h"

#include "platform/path.h"
#include "platform/textfile.h"
#include "platform/textformat.h"
#include "platform/utf.h"

namespace kf {

namespace {

// Caps on the length of a line read, of a key compared and of a value returned.
constexpr size_t kMaxLine = 519;
constexpr size_t kMaxKey = 1026;
constexpr size_t kMaxValue = 1024;

// Yields the lines of the text: runs of CR and LF are skipped, a line ends at CR, LF, the
// end of the text, or after 519 characters.
class LineReader
{
public:
    explicit LineReader(std::u16string_view text) : m_text(text) {}
    bool Next(std::u16string_view& line)
    {
        while (m_pos < m_text.size() && (m_text[m_pos] == u'\r' || m_text[m_pos] == u'\n'))
            ++m_pos;
        if (m_pos >= m_text.size())
            return false;
        size_t end = m_pos;
        while (end < m_text.size() && end - m_pos < kMaxLine && m_text[end] != u'\r' && m_text[end] != u'\n')
            ++end;
        // A line longer than the cap is split, and the next call continues from the cut: 600
        // characters come back as 519 and then 81; blank lines are never returned.
        line = m_text.substr(m_pos, end - m_pos);
        m_pos = end;
        return true;
    }

private:
    std::u16string_view m_text;
    size_t m_pos = 0;
};

// Not owned; set and read only through SetStringTable and StringTable.
const CResString* g_table = nullptr;

} // namespace

bool CResString::LoadStringFile(std::u16string_view path)
{
    // An empty path is a success that loads nothing and leaves the present content.
    if (path.empty())
        return true;
    if (!FileExists(path))
        return false;
    std::u16string text;
    if (!ReadTextFile(path, text))
        return false;
    // Keeps the byte count below, twice the length, inside uint32_t.
    if (text.size() > UINT32_MAX / 4)
        return false;
    return ParseStringText(text.c_str(), static_cast<uint32_t>(text.size() * 2));
}

bool CResString::ParseStringText(const char16_t* text, uint32_t sizeBytes)
{
    if (!text || sizeBytes == 0)
        return false;
    // This also drops any loaded translation.
    Clear();
    const std::u16string_view all(text, sizeBytes / 2);
    uint32_t size = sizeBytes;
    LineReader reader(UpToNul(all));
    std::u16string_view line;
    while (reader.Next(line)) {
        // The "[String]" line itself is not stored; the reader continues after it, and a file
        // without it stores nothing.
        if (EqualsNoCase(line, u"[String]"))
            break;
        // size becomes an estimate of what follows the header, used only to reserve space: 1000
        // bytes with one 10-character line before "[String]" leave 986.
        const uint32_t used = static_cast<uint32_t>(line.size()) + 4;
        if (size > used)
            size -= used;
    }
    if (size == 0)
        return false;
    m_loaded = true;
    m_lines.clear();
    m_lines.reserve(size / 2 + 1);
    size_t stored = 0;
    while (reader.Next(line)) {
        for (size_t i = 0; i < line.size(); ++i) {
            // "\n" or "\N" becomes CR LF, so "a\nb" is stored as "a", CR, LF, "b"; a lone trailing
            // backslash is kept.
            if (line[i] == u'\\' && i + 1 < line.size() && (line[i + 1] == u'n' || line[i + 1] == u'N')) {
                m_lines += u"\r\n";
                ++i;
            } else {
                m_lines += line[i];
            }
        }
        m_lines += u'\0';
        ++stored;
    }
    // The extra NUL is the empty line that ends WalkEntries.
    m_lines += u'\0';
    // Bytes without the final NUL: lines "ab" and "c" are stored in 6 units, so m_size is 10.
    m_size = static_cast<uint32_t>((m_lines.size() - 1) * 2);
    // With no lines after "[String]" the table is left unloaded, though the call still returns
    // true.
    if (stored == 0) {
        m_loaded = false;
        m_size = 0;
        m_lines.clear();
    }
    return true;
}

namespace {

// The walk over stored lines (each NUL-terminated, ended by an empty one): calls fn(key,
// value) for every entry line in order until fn returns true.
template <typename Fn> bool WalkEntries(const std::u16string& lines, Fn fn)
{
    size_t pos = 0;
    while (pos < lines.size() && lines[pos] != u'\0') {
        const size_t end = lines.find(u'\0', pos);
        const std::u16string_view line(lines.data() + pos, end - pos);
        pos = end + 1;
        size_t i = 0;
        // Leading spaces, tabs and "=" are skipped; a line starting with an apostrophe is a
        // comment.
        while (i < line.size() && (line[i] == u' ' || line[i] == u'\t' || line[i] == u'='))
            ++i;
        if (i >= line.size() || line[i] == u'\'')
            continue;
        // Searching from i + 1 means the key is never empty; "  Title = Hello" gives key "Title"
        // and value " Hello", whose leading blank is kept.
        const size_t eq = line.find(u'=', i + 1);
        if (eq == std::u16string_view::npos)
            continue;
        std::u16string_view k = line.substr(i, eq - i);
        while (!k.empty() && IsBlank(k.back()))
            k.remove_suffix(1);
        if (k.size() > kMaxKey)
            k = k.substr(0, kMaxKey);
        if (fn(k, line.substr(eq + 1)))
            return true;
    }
    return false;
}

bool FindEntry(const std::u16string& lines, std::u16string_view key, std::u16string& out)
{
    return WalkEntries(lines, [&](std::u16string_view k, std::u16string_view v) {
        if (!EqualsNoCase(k, key))
            return false;
        // The first matching line wins and its value is cut to 1024 units.
        out.assign(v.substr(0, std::min(v.size(), kMaxValue)));
        return true;
    });
}

} // namespace

bool CResString::LookupString(std::u16string& out, std::u16string_view key, std::u16string_view defaultText) const
{
    if (!m_translation.empty() && FindEntry(m_translation, key, out))
        return true;
    if (m_loaded && FindEntry(m_lines, key, out))
        return true;
    // The numeric fallback of the original went to the program's built-in table, which held
    // only framework messages; there is no such table here.
    out.assign(defaultText);
    // False tells the caller the default text was used.
    return false;
}

bool CResString::LoadTranslationFile(std::u16string_view path)
{
    ClearTranslation();
    CResString translation;
    // A temporary parses the file so only its lines are kept; ClearTranslation runs first, so a
    // failed load leaves no translation.
    if (path.empty() || !translation.LoadStringFile(path) || !translation.Loaded())
        return false;
    m_translation = std::move(translation.m_lines);
    return true;
}

void CResString::ClearTranslation()
{
    m_translation.clear();
}

std::vector<std::pair<std::u16string, std::u16string>> CResString::Entries() const
{
    std::vector<std::pair<std::u16string, std::u16string>> out;
    if (!m_loaded)
        return out;
    // Main lines only; for repeated keys the first entry is kept.
    WalkEntries(m_lines, [&](std::u16string_view k, std::u16string_view v) {
        for (const auto& e : out)
            if (EqualsNoCase(e.first, k))
                return false;
        out.emplace_back(std::u16string(k), std::u16string(v));
        return false;
    });
    return out;
}

std::u16string CResString::Get(std::u16string_view key, std::u16string_view defaultText) const
{
    std::u16string out;
    LookupString(out, key, defaultText);
    return out;
}

void CResString::Clear()
{
    m_lines.clear();
    m_translation.clear();
    m_size = 0;
    m_loaded = false;
}

std::vector<std::u16string> CResString::NumberedTexts(std::u16string_view pattern, int first, int last) const
{
    std::vector<std::u16string> out;
    // One lookup per number from first to last inclusive; first greater than last gives an empty
    // list.
    for (int i = first; i <= last; ++i)
        out.push_back(Get(NumberedKey(pattern, i)));
    return out;
}

std::u16string NumberedKey(std::u16string_view pattern, int number, std::u16string_view suffix)
{
    return FormatText(pattern, {number, suffix});
}

std::u16string StringFileOpenFailedText(std::u16string_view path)
{
    return FormatText(u"Failed to open the file %s, please reinstall to resolve this problem.",
                      {DisplayPath(path)});
}

std::u16string StringFileInvalidText(std::u16string_view path)
{
    return FormatText(u"The string file %s is an invalid string file, please reinstall the software.",
                      {DisplayPath(path)});
}

void SetStringTable(const CResString* table)
{
    g_table = table;
}

const CResString* StringTable()
{
    return g_table;
}

bool GetResString(std::u16string& out, std::u16string_view key, std::u16string_view defaultText)
{
    // Without a table the default text is returned with false, as a missing key would.
    if (!g_table) {
        out.assign(defaultText);
        return false;
    }
    return g_table->LookupString(out, key, defaultText);
}

std::u16string GetResString(std::u16string_view key, std::u16string_view defaultText)
{
    std::u16string out;
    GetResString(out, key, defaultText);
    return out;
}

} // namespace kf
