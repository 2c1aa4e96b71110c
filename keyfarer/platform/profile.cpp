/*
 * Reads and edits INI files as a list of lines. IniFile loads the whole file, the lookups find
 * sections and keys by trimmed name ignoring case, and the write functions change lines and save
 * through WriteFileAtomic. Each public call loads the file afresh, and in 8-bit files untouched
 * lines are written back from their original bytes.
 */
#include "profile.h"

#include "codepage.h"
#include "integertext.h"
#include "lasterror.h"
#include "path.h"
#include "textfile.h"
#include "utf.h"

namespace kf {

namespace {

// One line of an INI file: its text, and the exact bytes it was read from (without the
// line end) so that untouched lines are written back unchanged.
struct Line
{
    std::u16string text;
    Bytes raw;
    // Marks a line that was set or inserted; only such lines are encoded again when an existing
    // 8-bit file is saved.
    bool dirty = false;
};

class IniFile
{
public:
    bool Load(std::u16string_view path);
    bool Save(std::u16string_view path) const;

    // Index of the first header line of the section, or npos.
    size_t FindSection(std::u16string_view section) const;
    // End of the section that starts at header line h (the next header or the end).
    size_t SectionEnd(size_t h) const;
    // Index of the first key line of the section's body, or npos.
    size_t FindKey(size_t header, std::u16string_view key) const;

    static bool IsHeader(std::u16string_view line, std::u16string_view* name = nullptr);
    static bool SplitKey(std::u16string_view line, std::u16string_view& key, std::u16string_view& value);

    std::vector<Line> lines;
    // Set by every edit. WritePrivateProfileString saves only when it is set, and Save then ends
    // the last line with a line end.
    bool changed = false;

    void Set(size_t i, std::u16string text)
    {
        lines[i].text = std::move(text);
        lines[i].dirty = true;
        changed = true;
    }
    void Insert(size_t i, std::u16string text)
    {
        Line l;
        l.text = std::move(text);
        l.dirty = true;
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(i), std::move(l));
        changed = true;
    }
    void Erase(size_t from, size_t to)
    {
        lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(from),
                    lines.begin() + static_cast<std::ptrdiff_t>(to));
        changed = true;
    }

private:
    TextEncoding m_encoding = TextEncoding::Ansi;
    bool m_existed = false;
    bool m_crlf = true;
    bool m_finalNewline = true;
};

std::u16string_view Unquote(std::u16string_view v)
{
    // Only a matching pair at both ends is removed: "'x y'" gives "x y", while "'x\"" and a single
    // quote alone stay as they are.
    if (v.size() >= 2 && ((v.front() == u'"' && v.back() == u'"') ||
                          (v.front() == u'\'' && v.back() == u'\'')))
        return v.substr(1, v.size() - 2);
    return v;
}

bool IniFile::Load(std::u16string_view path)
{
    lines.clear();
    Bytes bytes;
    if (!ReadWholeFile(path, bytes, size_t{64} << 20)) {
        const uint32_t code = GetLastError();
        m_existed = false;
        // A missing file is simply empty; anything else (a folder, no permission) too, but the
        // reason stays available.
        SetLastError(code);
        // A missing file or folder loads as an empty file and returns true. Other failures return
        // false, so the write functions stop while the lookups, which ignore the result, see an
        // empty file.
        return code == err::FileNotFound || code == err::PathNotFound;
    }
    m_existed = true;
    const std::u16string text = DecodeText(bytes, &m_encoding, false);
    // CRLF is used when any CRLF appears, or when there is no LF at all, so new, empty and
    // one-line files get CRLF.
    m_crlf = text.find(u"\r\n") != std::u16string::npos || text.find(u'\n') == std::u16string::npos;
    m_finalNewline = !text.empty() && (text.back() == u'\n' || text.back() == u'\r');

    // Split the decoded text into lines; keep each line's original bytes for 8-bit files.
    const bool eightBit = m_encoding == TextEncoding::Ansi || m_encoding == TextEncoding::Utf8 ||
                          m_encoding == TextEncoding::Utf8Bom;
    // The raw offset starts after the three-byte UTF-8 mark so raw bytes and decoded text stay
    // line for line. UTF-16 files keep no raw bytes.
    size_t rawPos = m_encoding == TextEncoding::Utf8Bom ? 3 : 0;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find_first_of(u"\r\n", pos);
        if (end == std::u16string::npos)
            end = text.size();
        Line l;
        l.text = text.substr(pos, end - pos);
        if (eightBit) {
            size_t rawEnd = rawPos;
            while (rawEnd < bytes.size() && bytes[rawEnd] != '\r' && bytes[rawEnd] != '\n')
                ++rawEnd;
            l.raw.assign(bytes.begin() + static_cast<std::ptrdiff_t>(rawPos),
                         bytes.begin() + static_cast<std::ptrdiff_t>(rawEnd));
            rawPos = rawEnd;
            // One CR and then one LF are skipped here exactly as in the text below, so "a\r\r\nb"
            // gives the same three lines in both.
            if (rawPos < bytes.size() && bytes[rawPos] == '\r')
                ++rawPos;
            if (rawPos < bytes.size() && bytes[rawPos] == '\n')
                ++rawPos;
        }
        lines.push_back(std::move(l));
        pos = end;
        if (pos < text.size() && text[pos] == u'\r')
            ++pos;
        if (pos < text.size() && text[pos] == u'\n')
            ++pos;
    }
    return true;
}

bool IniFile::Save(std::u16string_view path) const
{
    TextEncoding enc = m_encoding;
    if (!m_existed) {
        // A new file: the ANSI code page when it can hold every character, else UTF-16.
        enc = TextEncoding::Ansi;
        for (const auto& l : lines) {
            const std::string a = WideToMultiByte(AnsiCodePage(), l.text);
            if (MultiByteToWide(AnsiCodePage(), a) != l.text) {
                enc = TextEncoding::Utf16LeBom;
                break;
            }
        }
    }
    const std::u16string eol = m_crlf ? u"\r\n" : u"\n";
    Bytes out;
    auto put16 = [&out](std::u16string_view t) {
        for (char16_t c : t) {
            // Low byte first, as UTF-16 little-endian stores it.
            out.push_back(static_cast<uint8_t>(c & 0xFF));
            out.push_back(static_cast<uint8_t>(c >> 8));
        }
    };
    auto put8 = [&out](const std::string& s) { out.insert(out.end(), s.begin(), s.end()); };
    const bool sixteen = enc == TextEncoding::Utf16Le || enc == TextEncoding::Utf16LeBom;
    if (enc == TextEncoding::Utf16LeBom) {
        out.push_back(0xFF);
        out.push_back(0xFE);
    } else if (enc == TextEncoding::Utf8Bom) {
        out.insert(out.end(), {0xEF, 0xBB, 0xBF});
    }
    const unsigned cp = (enc == TextEncoding::Utf8 || enc == TextEncoding::Utf8Bom) ? kCodePageUtf8 : AnsiCodePage();
    for (size_t i = 0; i < lines.size(); ++i) {
        const Line& l = lines[i];
        if (sixteen) {
            put16(l.text);
        } else if (!l.dirty && m_existed) {
            out.insert(out.end(), l.raw.begin(), l.raw.end());
        } else {
            put8(WideToMultiByte(cp, l.text));
        }
        const bool last = i + 1 == lines.size();
        // The last line gets a line end if the file had one or anything changed. An untouched
        // "a=1" without a final newline stays without one.
        if (!last || m_finalNewline || changed) {
            if (sixteen)
                put16(eol);
            else
                put8(ToUtf8(eol));
        }
    }
    return WriteFileAtomic(path, out);
}

bool IniFile::IsHeader(std::u16string_view line, std::u16string_view* name)
{
    std::u16string_view t = TrimBlanks(line);
    if (t.empty() || t[0] != u'[')
        return false;
    if (name) {
        std::u16string_view inner = t.substr(1);
        // The name runs to the first ']', or to the end when there is none: "[ Main ] ;x" gives
        // "Main".
        size_t close = inner.find(u']');
        if (close != std::u16string_view::npos)
            inner = inner.substr(0, close);
        *name = TrimBlanks(inner);
    }
    return true;
}

bool IniFile::SplitKey(std::u16string_view line, std::u16string_view& key, std::u16string_view& value)
{
    std::u16string_view t = TrimBlanks(line);
    // Lines starting with ';' and lines without '=' are not keys. Splitting at the first '=' lets
    // the value hold more: "a = 'x=y'" gives key "a" and value "x=y".
    if (t.empty() || t[0] == u';')
        return false;
    size_t eq = t.find(u'=');
    if (eq == std::u16string_view::npos)
        return false;
    key = TrimBlanks(t.substr(0, eq));
    value = Unquote(TrimBlanks(t.substr(eq + 1)));
    return true;
}

size_t IniFile::FindSection(std::u16string_view section) const
{
    const std::u16string_view want = TrimBlanks(section);
    // The first header wins, so a section repeated later in the file is not reached by lookups or
    // edits.
    for (size_t i = 0; i < lines.size(); ++i) {
        std::u16string_view name;
        if (IsHeader(lines[i].text, &name) && EqualsNoCase(name, want))
            return i;
    }
    return std::u16string::npos;
}

size_t IniFile::SectionEnd(size_t h) const
{
    size_t i = h + 1;
    // Lines before the first header belong to no section and are never searched.
    while (i < lines.size() && !IsHeader(lines[i].text))
        ++i;
    return i;
}

size_t IniFile::FindKey(size_t header, std::u16string_view key) const
{
    const std::u16string_view want = TrimBlanks(key);
    const size_t end = SectionEnd(header);
    for (size_t i = header + 1; i < end; ++i) {
        std::u16string_view k, v;
        if (SplitKey(lines[i].text, k, v) && EqualsNoCase(k, want))
            return i;
    }
    return std::u16string::npos;
}

// Looks a value up; false when the file, section or key is missing.
bool Lookup(std::u16string_view section, std::u16string_view key, std::u16string_view file,
            std::u16string& value)
{
    IniFile ini;
    ini.Load(file);
    const size_t h = ini.FindSection(section);
    if (h == std::u16string::npos)
        return false;
    const size_t k = ini.FindKey(h, key);
    if (k == std::u16string::npos)
        return false;
    std::u16string_view kk, vv;
    IniFile::SplitKey(ini.lines[k].text, kk, vv);
    value.assign(vv);
    return true;
}

} // namespace

std::u16string GetPrivateProfileString(std::u16string_view section, std::u16string_view key,
                                       std::u16string_view defaultValue, size_t capacity,
                                       std::u16string_view file)
{
    if (capacity == 0)
        return {};
    std::u16string value;
    // An empty value also falls back to the default, with its trailing blanks removed.
    if (!Lookup(section, key, file, value) || value.empty()) {
        std::u16string_view d = defaultValue;
        while (!d.empty() && IsBlank(d.back()))
            d.remove_suffix(1);
        value.assign(d);
    }
    // The capacity counts a terminating character, so capacity 4 with "hello" gives "hel".
    if (value.size() > capacity - 1)
        value.resize(capacity - 1);
    return value;
}

bool HasPrivateProfileKey(std::u16string_view section, std::u16string_view key,
                          std::u16string_view file)
{
    std::u16string value;
    return Lookup(section, key, file, value);
}

uint32_t ParseProfileInteger(std::u16string_view text, bool* hadDigits)
{
    // Wraps modulo 2^32 like the platform's conversion, and takes 0x/0o/0b prefixes.
    const IntegerText read = ReadIntegerText(text, IntegerRadix::Prefixed);
    if (hadDigits)
        *hadDigits = read.hadDigits;
    // The sign is applied modulo 2^32: "-1" gives 4294967295, "0x10" gives 16, and "abc" gives 0
    // with hadDigits false.
    return read.negative ? 0u - read.wrapped : read.wrapped;
}

uint32_t GetPrivateProfileInt(std::u16string_view section, std::u16string_view key,
                              int32_t defaultValue, std::u16string_view file)
{
    std::u16string value;
    // Text after the digits is ignored: "12abc" gives 12. A missing or empty value gives the
    // default's bit pattern.
    if (!Lookup(section, key, file, value) || value.empty())
        return static_cast<uint32_t>(defaultValue);
    return ParseProfileInteger(value);
}

bool WritePrivateProfileString(std::u16string_view section, std::u16string_view key,
                               std::u16string_view value, std::u16string_view file)
{
    IniFile ini;
    if (!ini.Load(file))
        return false;
    const std::u16string_view sec = TrimBlanks(section);
    const std::u16string_view k = TrimBlanks(key);
    if (sec.empty() || k.empty()) {
        SetLastError(err::InvalidParameter);
        return false;
    }
    size_t h = ini.FindSection(sec);
    if (h == std::u16string::npos) {
        // A new section goes at the end, after a blank separator line unless the file already ends
        // in a blank one.
        if (!ini.lines.empty() && !TrimBlanks(ini.lines.back().text).empty())
            ini.Insert(ini.lines.size(), u"");
        ini.Insert(ini.lines.size(), u"[" + std::u16string(sec) + u"]");
        ini.Insert(ini.lines.size(), std::u16string(k) + u"=" + std::u16string(value));
    } else {
        const size_t at = ini.FindKey(h, k);
        if (at != std::u16string::npos) {
            std::u16string_view oldKey, oldValue;
            IniFile::SplitKey(ini.lines[at].text, oldKey, oldValue);
            // The key keeps its stored spelling, but blanks around '=' and any quotes are dropped.
            // An identical line leaves the file unwritten.
            std::u16string line = std::u16string(oldKey) + u"=" + std::u16string(value);
            if (line != ini.lines[at].text)
                ini.Set(at, std::move(line));
        } else {
            // After the section's last non-blank line, so blank separators stay in place.
            size_t end = ini.SectionEnd(h);
            // For a body of "a=1", "" before the next header, end moves back to the blank line, so
            // the new key follows "a=1".
            while (end > h + 1 && TrimBlanks(ini.lines[end - 1].text).empty())
                --end;
            ini.Insert(end, std::u16string(k) + u"=" + std::u16string(value));
        }
    }
    if (!ini.changed)
        return true;
    return ini.Save(file);
}

bool DeletePrivateProfileKey(std::u16string_view section, std::u16string_view key,
                             std::u16string_view file)
{
    IniFile ini;
    if (!ini.Load(file))
        return false;
    const size_t h = ini.FindSection(section);
    // A missing section or key is success without writing.
    if (h == std::u16string::npos)
        return true;
    const size_t at = ini.FindKey(h, key);
    if (at == std::u16string::npos)
        return true;
    ini.Erase(at, at + 1);
    return ini.Save(file);
}

bool DeletePrivateProfileSection(std::u16string_view section, std::u16string_view file)
{
    IniFile ini;
    if (!ini.Load(file))
        return false;
    const size_t h = ini.FindSection(section);
    if (h == std::u16string::npos)
        return true;
    // Everything from the header up to the next header goes, including comments and blank lines.
    ini.Erase(h, ini.SectionEnd(h));
    return ini.Save(file);
}

std::vector<std::u16string> GetPrivateProfileSectionNames(std::u16string_view file)
{
    IniFile ini;
    ini.Load(file);
    std::vector<std::u16string> names;
    for (const auto& l : ini.lines) {
        std::u16string_view name;
        if (!IniFile::IsHeader(l.text, &name))
            continue;
        bool seen = false;
        // Names that differ only in case are listed once, in the spelling first met.
        for (const auto& n : names)
            seen = seen || EqualsNoCase(n, name);
        if (!seen)
            names.emplace_back(name);
    }
    return names;
}

std::vector<std::pair<std::u16string, std::u16string>>
GetPrivateProfileSection(std::u16string_view section, std::u16string_view file)
{
    IniFile ini;
    ini.Load(file);
    std::vector<std::pair<std::u16string, std::u16string>> out;
    const size_t h = ini.FindSection(section);
    if (h == std::u16string::npos)
        return out;
    const size_t end = ini.SectionEnd(h);
    for (size_t i = h + 1; i < end; ++i) {
        std::u16string_view k, v;
        // Keys come in file order; repeated keys are all returned and comment lines are skipped.
        if (IniFile::SplitKey(ini.lines[i].text, k, v))
            out.emplace_back(std::u16string(k), std::u16string(v));
    }
    return out;
}

} // namespace kf
