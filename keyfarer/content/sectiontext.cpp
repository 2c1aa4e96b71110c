/*
 * Answers section and key lookups in INI-style text held as one UTF-16 string. Attach or
 * AttachText replace the text and drop the index. The first Find for plain names builds the index
 * through TheIndex, which records each valid section's keys as offsets into m_text, and later
 * lookups return views into that same text. Names the index cannot represent go to ScanFor, which
 * walks headers with FindSectionFrom and matches keys by the same line rules. ReadText, Text and
 * ReadNumber are layers over Find that cut the value to a capacity or parse it as a number.
 */
#include "sectiontext.h"

#include "platform/integertext.h"
#include "platform/utf.h"

#include <algorithm>

namespace kf {

namespace {
bool IsLineEnd(char16_t c)
{
    return c == u'\r' || c == u'\n';
}
} // namespace

SectionText::SectionText() = default;
SectionText::~SectionText() = default;

// Only the text is copied; the copy builds its own index on its first indexed lookup.
SectionText::SectionText(const SectionText& other) : m_text(other.m_text) {}

SectionText& SectionText::operator=(const SectionText& other)
{
    if (this != &other) {
        m_text = other.m_text;
        // The index holds offsets into the old text, so it has to go with it.
        m_index.reset();
    }
    return *this;
}

void SectionText::Attach(ByteSpan utf16Bytes)
{
    m_index.reset();
    // A block of exactly 2 bytes FF FE is not skipped; it is kept and decoded as text.
    if (utf16Bytes.size() > 2 && utf16Bytes[0] == 0xFF && utf16Bytes[1] == 0xFE)
        utf16Bytes = utf16Bytes.subspan(2);
    m_text = BytesToUtf16(utf16Bytes);
    // Text ends at its first NUL, as it would in the original zero-terminated block.
    m_text.resize(UpToNul(m_text).size());
}

void SectionText::AttachText(std::u16string_view text)
{
    m_index.reset();
    // As in Attach, a lone mark with nothing after it is kept.
    if (text.size() > 1 && text[0] == u'\uFEFF')
        text.remove_prefix(1);
    m_text.assign(UpToNul(text));
}

// Returns the offset where the header line ends (its line end or the text end) and sets contentEnd
// to the start of the next line beginning with "[", or to the text size. Example: in
// "[A]\r\nx=1\r\n[B]" with section "A", the hit at 1 passes both checks, 3 is returned and
// contentEnd is 10. The name is matched case-insensitively anywhere, so each hit is checked and
// the search moves on by one character when the check fails.
size_t SectionText::FindSectionFrom(std::u16string_view section, size_t from, size_t& contentEnd) const
{
    const std::u16string_view t = m_text;
    // An empty name would match at every position, so it finds nothing.
    if (section.empty())
        return std::u16string::npos;
    size_t pos = from;
    while ((pos = FindNoCase(t, section, pos)) != std::u16string::npos) {
        const size_t end = pos + section.size();
        // Back to the line start: blanks and exactly one "[".
        size_t brackets = 0;
        bool ok = true;
        size_t i = pos;
        while (i > 0 && !IsLineEnd(t[i - 1])) {
            const char16_t c = t[i - 1];
            if (c == u'[')
                ++brackets;
            else if (!IsBlank(c)) {
                ok = false;
                break;
            }
            --i;
        }
        // "[[A]" fails here, and so does "x[A]", because the part before the name must hold
        // exactly one bracket and nothing but blanks besides.
        ok = ok && brackets == 1;
        // Forward to the line end: blanks and exactly one "]".
        size_t j = end;
        size_t closing = 0;
        while (ok && j < t.size() && !IsLineEnd(t[j])) {
            if (t[j] == u']')
                ++closing;
            else if (!IsBlank(t[j]))
                ok = false;
            ++j;
        }
        ok = ok && closing == 1;
        if (!ok) {
            pos = pos + 1;
            continue;
        }
        // The content runs to the next line whose first non-blank is "[".
        size_t k = j;
        contentEnd = t.size();
        // The first pass of this loop only skips the line end of the header line itself.
        while (k < t.size()) {
            while (k < t.size() && IsLineEnd(t[k]))
                ++k;
            size_t lineStart = k;
            while (k < t.size() && IsBlank(t[k]))
                ++k;
            if (k < t.size() && t[k] == u'[') {
                contentEnd = lineStart;
                break;
            }
            while (k < t.size() && !IsLineEnd(t[k]))
                ++k;
        }
        return j;
    }
    return std::u16string::npos;
}

namespace {

// A name the index answers for exactly as the text search would: no blank, bracket, "=" or
// line end at its ends or inside that could make it match across those marks.
bool IsPlainName(std::u16string_view name)
{
    if (name.empty() || IsBlank(name.front()) || IsBlank(name.back()))
        return false;
    for (const char16_t c : name)
        if (c == u'[' || c == u']' || c == u'=' || IsLineEnd(c))
            return false;
    return true;
}

std::u16string_view TrimBlankEnds(std::u16string_view s)
{
    while (!s.empty() && IsBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

} // namespace

// Built on first use and kept until the text changes; the member is mutable so that const lookups
// can fill it.
const SectionText::Index& SectionText::TheIndex() const
{
    if (m_index)
        return *m_index;
    auto index = std::make_unique<Index>();
    const std::u16string_view t = m_text;
    std::unordered_map<std::u16string, Index::Value>* current = nullptr;
    for (size_t at = 0; at < t.size();) {
        size_t end = at;
        while (end < t.size() && !IsLineEnd(t[end]))
            ++end;
        const std::u16string_view line = t.substr(at, end - at);
        const std::u16string_view trimmed = TrimBlankEnds(line);
        if (!trimmed.empty() && trimmed.front() == u'[') {
            // A line starting with "[" ends the section before it; it opens one when it holds
            // exactly one "[" before the name and one "]" after it, with blanks around.
            current = nullptr;
            size_t b = 0;
            while (b < line.size() && (IsBlank(line[b]) || line[b] == u'['))
                ++b;
            size_t e = line.size();
            while (e > b && (IsBlank(line[e - 1]) || line[e - 1] == u']'))
                --e;
            const auto count = [](std::u16string_view s, char16_t c) {
                return std::count(s.begin(), s.end(), c);
            };
            const std::u16string_view name = line.substr(b, e - b);
            // Example: "  [ Intro ]  " gives the name "Intro"; "[[Intro]" has two brackets before
            // the name and opens nothing, though it still ends the section above it.
            if (count(line.substr(0, b), u'[') == 1 && count(line.substr(e), u']') == 1 &&
                IsPlainName(name)) {
                // The section's number is its position in sections, taken before it is appended;
                // names are lower-cased so that lookups ignore ASCII case.
                index->byName[ToLowerAscii(name)].push_back(index->sections.size());
                index->sections.emplace_back();
                // current is taken after emplace_back, which may move the earlier maps, and it is
                // used only until the next bracket line.
                current = &index->sections.back();
            }
        } else if (current) {
            const size_t eq = line.find(u'=');
            if (eq != std::u16string_view::npos) {
                // The key is the text before the first "=", with blanks cut; emplace keeps the
                // first value of a key within one section.
                const std::u16string_view key = TrimBlankEnds(line.substr(0, eq));
                if (!key.empty())
                    current->emplace(ToLowerAscii(key), Index::Value{at + eq + 1, end - at - eq - 1});
            }
        }
        // at is moved past every CR and LF, so empty lines and CR LF pairs are skipped alike.
        at = end;
        while (at < t.size() && IsLineEnd(t[at]))
            ++at;
    }
    m_index = std::move(index);
    return *m_index;
}

// An empty section name fails IsPlainName and goes to ScanFor, which finds nothing for it.
bool SectionText::Find(std::u16string_view section, std::u16string_view key, std::u16string_view& value) const
{
    if (key.empty())
        return false;
    if (!IsPlainName(section) || !IsPlainName(key))
        return ScanFor(section, key, value);
    const Index& index = TheIndex();
    const auto named = index.byName.find(ToLowerAscii(section));
    if (named == index.byName.end())
        return false;
    const std::u16string lowerKey = ToLowerAscii(key);
    // The sections of this name come in file order, and the first one holding the key gives the
    // value, so a key missing from one section is looked up in the later ones.
    for (const size_t s : named->second) {
        const auto it = index.sections[s].find(lowerKey);
        if (it != index.sections[s].end()) {
            // The view points into m_text and stays valid only until the text is replaced.
            value = std::u16string_view(m_text).substr(it->second.at, it->second.length);
            return true;
        }
    }
    return false;
}

bool SectionText::ScanFor(std::u16string_view section, std::u16string_view key, std::u16string_view& value) const
{
    const std::u16string_view t = m_text;
    if (key.empty())
        return false;
    size_t from = 0;
    for (;;) {
        size_t contentEnd = 0;
        const size_t content = FindSectionFrom(section, from, contentEnd);
        if (content == std::u16string::npos)
            return false;
        // Cutting the text at contentEnd keeps key hits in later sections out of this section's
        // search.
        const std::u16string_view body = t.substr(0, contentEnd);
        size_t pos = content;
        while ((pos = FindNoCase(body, key, pos)) != std::u16string::npos) {
            // Only blanks between the line start and the key.
            size_t i = pos;
            bool ok = true;
            while (i > 0 && !IsLineEnd(t[i - 1])) {
                if (!IsBlank(t[i - 1])) {
                    ok = false;
                    break;
                }
                --i;
            }
            // Only blanks between the key and "=".
            size_t j = pos + key.size();
            while (ok && j < body.size() && IsBlank(body[j]))
                ++j;
            ok = ok && j < body.size() && body[j] == u'=';
            if (!ok) {
                ++pos;
                continue;
            }
            size_t e = j + 1;
            while (e < t.size() && !IsLineEnd(t[e]))
                ++e;
            value = t.substr(j + 1, e - j - 1);
            return true;
        }
        // Not in this section: a later section of the same name may hold it.
        from = content;
    }
}

size_t SectionText::ReadText(std::u16string_view section, std::u16string_view key,
                             std::u16string_view defaultValue, size_t capacity, std::u16string& out) const
{
    std::u16string_view value;
    // With no room nothing is copied, not even the default.
    if (capacity == 0) {
        out.clear();
        return 0;
    }
    if (!Find(section, key, value)) {
        // A missing key returns 0, just as an empty value does; callers that must tell the two
        // apart use Find.
        out.assign(defaultValue.substr(0, std::min(defaultValue.size(), capacity - 1)));
        return 0;
    }
    // Example: capacity 4 and the value "abcdef" give "abc" and return 3.
    out.assign(value.substr(0, std::min(value.size(), capacity - 1)));
    return out.size();
}

std::u16string SectionText::Text(std::u16string_view section, std::u16string_view key,
                                 std::u16string_view defaultValue, size_t capacity) const
{
    std::u16string out;
    ReadText(section, key, defaultValue, capacity, out);
    return out;
}

int32_t SectionText::ReadNumber(std::u16string_view section, std::u16string_view key, int32_t defaultValue) const
{
    std::u16string text;
    // A missing key and an empty value both give the default; at most 63 characters reach the
    // parser.
    if (ReadText(section, key, u"", 64, text) == 0)
        return defaultValue;
    return ParseDecimal(text);
}

int32_t ParseDecimal(std::u16string_view text)
{
    // Saturates: a value past the range reads as its nearest end.
    const IntegerText read = ReadIntegerText(text, IntegerRadix::Decimal);
    // Example: "-3000000000" has magnitude 3000000000, which is capped to 2147483648, and gives
    // INT32_MIN; "3000000000" gives 2147483648, which is clamped to INT32_MAX.
    const int64_t v = static_cast<int64_t>(std::min<uint64_t>(read.magnitude, 0x80000000ULL));
    return static_cast<int32_t>(std::clamp<int64_t>(read.negative ? -v : v, INT32_MIN, INT32_MAX));
}

} // namespace kf
