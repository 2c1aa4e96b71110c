/*
 * Holds one keyboard layout as a header and fixed arrays of main and keypad key records. The
 * records are filled from a built-in US table, from a layout file image, or as a reduced keyboard
 * for an input method. Each of these ends in RecountKeys, which takes the main key count from the
 * header's row counts and notes whether any key has AltGr characters. Character lookups and row
 * arithmetic then walk only that many main keys. LayoutImage writes the records back in the slot
 * order the loader reads. Per-key labels from an input method sit beside the records and are
 * dropped whenever a layout is filled.
 */
#include "content/keyboardlayout.h"

#include "platform/lasterror.h"

#include <cstring>

namespace kf {
namespace {

// One key of the built-in table: base/shifted, kind, finger, hand, width.
struct TableKey
{
    char16_t base;
    char16_t shifted;
    // In the tables, letter keys carry kind 1 (as does the keypad Enter), while Shift, Ctrl, Alt,
    // Caps Lock and Num Lock carry kind 2. Finger 1 is the index finger and 4 the little finger,
    // as the column table below spells out.
    uint8_t kind;
    uint8_t finger;
    uint8_t hand;
    uint8_t width;
};

constexpr uint8_t L = hand::Left;
constexpr uint8_t R = hand::Right;

// The built-in US layout, row by row; a two-row Enter in row 2, Backspace in row 1.
constexpr TableKey kDefaultMain[] = {
    // row 1
    {u'`', u'~', 0, 4, L, 2},
    {u'1', u'!', 0, 4, L, 2},
    {u'2', u'@', 0, 3, L, 2},
    {u'3', u'#', 0, 2, L, 2},
    {u'4', u'$', 0, 1, L, 2},
    {u'5', u'%', 0, 1, L, 2},
    {u'6', u'^', 0, 1, R, 2},
    {u'7', u'&', 0, 1, R, 2},
    {u'8', u'*', 0, 2, R, 2},
    {u'9', u'(', 0, 3, R, 2},
    {u'0', u')', 0, 4, R, 2},
    {u'-', u'_', 0, 4, R, 2},
    {u'=', u'+', 0, 4, R, 2},
    {u'\\', u'|', 0, 4, R, 2},
    {vk::Backspace, 0, 0, 4, R, 2},
    // row 2
    {vk::Tab, 0, 0, 4, L, 3},
    {u'q', u'Q', 1, 4, L, 2},
    {u'w', u'W', 1, 3, L, 2},
    {u'e', u'E', 1, 2, L, 2},
    {u'r', u'R', 1, 1, L, 2},
    {u't', u'T', 1, 1, L, 2},
    {u'y', u'Y', 1, 1, R, 2},
    {u'u', u'U', 1, 1, R, 2},
    {u'i', u'I', 1, 2, R, 2},
    {u'o', u'O', 1, 3, R, 2},
    {u'p', u'P', 1, 4, R, 2},
    {u'[', u'{', 0, 4, R, 2},
    {u']', u'}', 0, 4, R, 2},
    {vk::Enter, 0, 0, 4, R, 73},
    // row 3
    {vk::CapsLock, 0, 2, 4, L, 4},
    {u'a', u'A', 1, 4, L, 2},
    {u's', u'S', 1, 3, L, 2},
    {u'd', u'D', 1, 2, L, 2},
    {u'f', u'F', 1, 1, L, 2},
    {u'g', u'G', 1, 1, L, 2},
    {u'h', u'H', 1, 1, R, 2},
    {u'j', u'J', 1, 1, R, 2},
    {u'k', u'K', 1, 2, R, 2},
    {u'l', u'L', 1, 3, R, 2},
    {u';', u':', 0, 4, R, 2},
    {u'\'', u'"', 0, 4, R, 2},
    // row 4
    {vk::LeftShift, 0, 2, 4, L, 5},
    {u'z', u'Z', 1, 4, L, 2},
    {u'x', u'X', 1, 3, L, 2},
    {u'c', u'C', 1, 2, L, 2},
    {u'v', u'V', 1, 1, L, 2},
    {u'b', u'B', 1, 1, L, 2},
    {u'n', u'N', 1, 1, R, 2},
    {u'm', u'M', 1, 1, R, 2},
    {u',', u'<', 0, 2, R, 2},
    {u'.', u'>', 0, 3, R, 2},
    {u'/', u'?', 0, 4, R, 2},
    {vk::RightShift, 0, 2, 4, R, 5},
    // row 5
    {vk::LeftCtrl, 0, 2, 4, L, 4},
    {vk::LeftAlt, 0, 2, 1, L, 4},
    {vk::Space, 0, 0, 0, R, 14},
    {vk::RightAlt, 0, 2, 1, R, 4},
    {vk::RightCtrl, 0, 2, 4, R, 4},
};
// These are the row sizes of kDefaultMain: 15 + 14 + 12 + 12 + 5 = 58 keys, the count the
// assertion below holds the table to.
constexpr uint8_t kDefaultRows[KeyboardLayoutHeader::kRows] = {15, 14, 12, 12, 5};

constexpr TableKey kDefaultKeypad[CKeyboardLayout::kKeypadKeys] = {
    {vk::NumLock, 0, 2, 1, R, 2}, {u'/', 0, 0, 2, R, 2},  {u'*', 0, 0, 3, R, 2},
    {u'-', 0, 0, 4, R, 2},        {u'7', 0, 0, 1, R, 2},  {u'8', 0, 0, 2, R, 2},
    {u'9', 0, 0, 3, R, 2},        {u'+', 0, 0, 4, R, 94}, {u'4', 0, 0, 1, R, 2},
    {u'5', 0, 0, 2, R, 2},        {u'6', 0, 0, 3, R, 2},  {u'1', 0, 0, 1, R, 2},
    {u'2', 0, 0, 2, R, 2},        {u'3', 0, 0, 3, R, 2},  {vk::Enter, 0, 1, 4, R, 94},
    {u'0', 0, 0, 0, R, 4},        {u'.', 0, 0, 3, R, 2},
};

static_assert(sizeof(kDefaultMain) / sizeof(kDefaultMain[0]) == 58);

void SetKey(KeyRecord& k, const TableKey& t)
{
    // Clearing first zeroes every field the table has no column for, such as the AltGr characters,
    // so nothing from a previous layout survives.
    k.Clear();
    k.SetChar(0, t.base);
    k.SetChar(1, t.shifted);
    k.SetKind(t.kind);
    k.SetFinger(t.finger);
    k.SetHand(t.hand);
    k.SetWidth(t.width);
}

// The finger and hand of each column of the reduced input-method keyboard, as touch typing
// assigns them (left little finger on the first column ... right little finger on the tenth).
struct ColumnFinger
{
    uint8_t finger;
    uint8_t hand;
};
constexpr ColumnFinger kColumnFingers[10] = {
    {4, L}, {3, L}, {2, L}, {1, L}, {1, L}, {1, R}, {1, R}, {2, R}, {3, R}, {4, R},
};

// Display state and hint marks belong to the on-screen view. They are reset on every record loaded
// and on every copy written out.
void ClearViewState(KeyRecord& k)
{
    k.SetDisplayState(0);
    k.SetHintMark(0);
}

} // namespace

CKeyboardLayout::CKeyboardLayout()
{
    FillDefault();
}

void CKeyboardLayout::ResetToDefaultLayout()
{
    FillDefault();
}

void CKeyboardLayout::FillDefault()
{
    m_lastError = 0;
    m_header.Clear();
    m_header.SetMagic();
    m_header.SetName(u"USInternatinal");
    m_header.SetCodePage(1252);
    m_header.SetKeySlots(static_cast<uint16_t>(kMaxKeySlots));
    m_header.SetDeclaredFileSize(kFileSize);
    m_header.SetFingerFamily(1);
    m_header.SetHand(0);
    for (size_t row = 1; row <= KeyboardLayoutHeader::kRows; ++row)
        m_header.SetRowCount(row, kDefaultRows[row - 1]);
    m_header.SetCaption(KeyCaption::Tab, u"Tab");
    m_header.SetCaption(KeyCaption::CapsLock, u"Caps Lock");
    m_header.SetCaption(KeyCaption::Enter, u"Enter");
    m_header.SetCaption(KeyCaption::Shift, u"Shift");
    m_header.SetCaption(KeyCaption::Ctrl, u"Ctrl");
    m_header.SetCaption(KeyCaption::LeftAlt, u"Alt");
    m_header.SetCaption(KeyCaption::RightAlt, u"Alt");
    m_header.SetCaption(KeyCaption::NumLock, u"Num\nLock");
    m_header.SetCaption(KeyCaption::Backspace, u"Back");

    // All main slots are blanked before the 58 table keys fill the front, so the slots after them
    // stay empty.
    for (auto& k : m_mainKeys)
        k.Clear();
    size_t i = 0;
    for (const TableKey& t : kDefaultMain)
        SetKey(m_mainKeys[i++], t);
    for (size_t j = 0; j < kKeypadKeys; ++j)
        SetKey(m_keypadKeys[j], kDefaultKeypad[j]);
    RecountKeys();
    ClearInputMethod();
    m_loaded = true;
}

bool CKeyboardLayout::LoadLayoutImage(ByteSpan image, bool check)
{
    // The flag is cleared at once, so a failing image leaves it false. The header and keys held
    // before stay as they were, because nothing is assigned until every check passes.
    m_loaded = false;
    // Each failure keeps its own code in m_lastError and reports InvalidData as the platform
    // error.
    auto fail = [this](uint32_t code) {
        m_lastError = code;
        SetLastError(err::InvalidData);
        return false;
    };
    if (image.size() < kHeaderSize)
        return fail(kErrTooShort);
    KeyboardLayoutHeader header;
    header.Assign(image.first(kHeaderSize));
    // The records are copied whatever the header declares, so the image must hold them all.
    if (image.size() < header.DeclaredFileSize() || image.size() < kFileSize)
        return fail(kErrTooShort);
    // With check off, only the magic and version checks are skipped; the size, slot and row checks
    // below always run.
    if (check) {
        if (!header.HasMagic())
            return fail(kErrBadMagic);
        if (header.Version() != KeyboardLayoutHeader::kVersion)
            return fail(kErrBadVersion);
    }
    if (header.KeySlots() > kMaxKeySlots)
        return fail(kErrTooManyKeys);
    // Every view and generator indexes the main records by the row counts.
    if (header.RowCountSum() > kMainKeys)
        return fail(kErrTooManyKeys);
    // A keyboard whose keys have no size draws as nothing at all: a header without keys, or
    // a body gone to zeros, is no layout however sound its header is.
    if (header.RowCountSum() == 0)
        return fail(kErrBlankKeys);
    // Widths are read straight from the image, before any record is assigned, so one blank counted
    // key rejects the whole image.
    for (size_t i = 0; i < header.RowCountSum(); ++i)
        if (LoadLe<uint16_t>(image.data() + SlotOffset(i) + KeyRecord::kOffWidth) == 0)
            return fail(kErrBlankKeys);

    m_header = header;
    // All kMainKeys slots are copied, counted or not, so code that scans the whole array sees the
    // file's bytes there.
    for (size_t i = 0; i < kMainKeys; ++i) {
        m_mainKeys[i].Assign(image.subspan(SlotOffset(i), KeyRecord::kSize));
        ClearViewState(m_mainKeys[i]);
    }
    for (size_t i = 0; i < kKeypadKeys; ++i) {
        m_keypadKeys[i].Assign(
            image.subspan(kOffKeypadKeys + i * KeyRecord::kSize, KeyRecord::kSize));
        ClearViewState(m_keypadKeys[i]);
    }
    RecountKeys();
    ClearInputMethod();
    m_lastError = 0;
    m_loaded = true;
    return true;
}

void CKeyboardLayout::RecountKeys()
{
    m_hasAltGr = false;
    m_hasShiftAltGr = false;
    // Every main slot is scanned, not just the counted ones, so a character in a slot past the
    // rows still sets a flag.
    for (const auto& k : m_mainKeys) {
        m_hasAltGr = m_hasAltGr || k.AltGr() != 0;
        m_hasShiftAltGr = m_hasShiftAltGr || k.ShiftAltGr() != 0;
    }
    m_mainKeyCount = m_header.RowCountSum();
}

void CKeyboardLayout::ClearInputMethod()
{
    m_isInputMethod = false;
    m_inputMethod = InputMethodKeyboard();
    for (auto& label : m_labels)
        label.clear();
}

const KeyRecord* CKeyboardLayout::KeySlot(size_t n) const
{
    // Slots are numbered main keys first, then keypad keys: n equal to kMainKeys gives the first
    // keypad record. Numbers at or past the header's slot count give null.
    if (n >= KeySlots() || n >= kMaxKeySlots)
        return nullptr;
    return n < kMainKeys ? &m_mainKeys[n] : &m_keypadKeys[n - kMainKeys];
}

int CKeyboardLayout::RowOfMainKey(size_t i) const
{
    // Example with the default rows: i = 20 passes row 1 (end 15) and falls in row 2 (end 29),
    // giving 2. An index past all rows gives 0.
    size_t end = 0;
    for (size_t row = 1; row <= KeyboardLayoutHeader::kRows; ++row) {
        end += m_header.RowCount(row);
        if (i < end)
            return static_cast<int>(row);
    }
    return 0;
}

size_t CKeyboardLayout::RowStart(size_t row) const
{
    // An out-of-range row gives the main key count, so RowStart(row + 1) also ends the last row.
    // For the default layout, RowStart(6) returns 58 and RowStart(3) returns 29.
    if (row < 1 || row > KeyboardLayoutHeader::kRows)
        return m_mainKeyCount;
    size_t start = 0;
    for (size_t r = 1; r < row; ++r)
        start += m_header.RowCount(r);
    return start;
}

KeyMatch CKeyboardLayout::FindKeyForChar(char16_t ch, bool keypadMode, bool capsLock) const
{
    KeyMatch m;
    if (ch == 0)
        return m;
    // In keypad mode only the keypad's base characters are compared, and the first match wins.
    if (keypadMode) {
        for (size_t i = 0; i < kKeypadKeys; ++i) {
            if (m_keypadKeys[i].Base() == ch) {
                m.key = &m_keypadKeys[i];
                m.index = static_cast<int>(i);
                m.keypad = true;
                return m;
            }
        }
        return m;
    }
    for (size_t i = 0; i < m_mainKeyCount; ++i) {
        const KeyRecord& k = m_mainKeys[i];
        if (k.IsModifier() || !k.Produces(ch))
            continue;
        m.key = &k;
        m.index = static_cast<int>(i);
        // Each shift field is 2 for a left-hand key and 1 otherwise. With Caps Lock on, a letter
        // key swaps cases: 'a' then needs Shift and 'A' does not, while '!' on a non-letter key
        // needs Shift either way. Anything Produces accepts beyond the base, shifted and AltGr
        // characters counts as the Shift+AltGr character.
        const uint8_t side = k.IsLeftHand() ? 2 : 1;
        if (k.Base() == ch)
            m.shift = capsLock && k.IsLetter() ? side : 0;
        else if (k.Shifted() == ch)
            m.shift = !capsLock || !k.IsLetter() ? side : 0;
        else if (k.AltGr() == ch)
            m.altGr = side;
        else
            m.shiftAltGr = side;
        return m;
    }
    return m;
}

KeyMatch CKeyboardLayout::FindModifierKey(char16_t vkCode, bool keypadMode) const
{
    KeyMatch m;
    // Unlike FindKeyForChar, this scans every main slot and not only the counted keys. When
    // nothing matches, the KeyMatch is returned as constructed.
    const KeyRecord* keys = keypadMode ? m_keypadKeys.data() : m_mainKeys.data();
    const size_t count = keypadMode ? kKeypadKeys : kMainKeys;
    for (size_t i = 0; i < count; ++i) {
        if (keys[i].IsModifier() && keys[i].Base() == vkCode) {
            m.key = &keys[i];
            m.index = static_cast<int>(i);
            m.keypad = keypadMode;
            return m;
        }
    }
    return m;
}

Bytes CKeyboardLayout::LayoutImage() const
{
    Bytes out(kFileSize, 0);
    KeyboardLayoutHeader header = m_header;
    // A file may declare more bytes than the records need; the image written has exactly
    // those, and says so, or it would not load again.
    if (header.DeclaredFileSize() > kFileSize)
        header.SetDeclaredFileSize(kFileSize);
    std::memcpy(out.data(), header.data(), kHeaderSize);
    // Every slot is written with its view state cleared; bytes not covered by the header or a slot
    // stay zero.
    for (size_t i = 0; i < kMaxKeySlots; ++i) {
        KeyRecord k = i < kMainKeys ? m_mainKeys[i] : m_keypadKeys[i - kMainKeys];
        ClearViewState(k);
        std::memcpy(out.data() + SlotOffset(i), k.data(), KeyRecord::kSize);
    }
    return out;
}

bool CKeyboardLayout::ApplyInputMethodKeyboard(const InputMethodKeyboard& ime)
{
    // The standard path only relabels keys in place and needs a filled layout; without one it
    // returns false and changes nothing.
    if (ime.StandardLayout()) {
        if (!m_loaded)
            return false;
        for (auto& label : m_labels)
            label.clear();
        for (char16_t c : InputMethodKeyboard::StandardKeyChars()) {
            // Each standard character labels the first counted non-modifier key that has it as its
            // base; a character with no such key gets no label.
            for (size_t i = 0; i < m_mainKeyCount; ++i) {
                if (!m_mainKeys[i].IsModifier() && m_mainKeys[i].Base() == c) {
                    m_labels[i] = ime.LabelFor(c);
                    break;
                }
            }
        }
    } else {
        BuildReducedKeyboard(ime);
    }
    // These are stored only after BuildReducedKeyboard, because its FillDefault clears the input
    // method.
    m_inputMethod = ime;
    m_isInputMethod = true;
    return true;
}

void CKeyboardLayout::BuildReducedKeyboard(const InputMethodKeyboard& ime)
{
    static constexpr std::u16string_view kDigitRow = u"1234567890";
    static constexpr std::u16string_view kLetterRows[] = {u"qwertyuiop", u"asdfghjkl", u"zxcvbnm"};

    // The built-in header keeps the magic, code page and captions; rows and slots change.
    FillDefault();
    for (auto& k : m_mainKeys)
        k.Clear();
    for (auto& k : m_keypadKeys)
        k.Clear();
    for (size_t row = 1; row <= KeyboardLayoutHeader::kRows; ++row)
        m_header.SetRowCount(row, 0);

    size_t next = 0;
    size_t row = 1;
    // Keys go in from slot 0 onwards, and each row takes the next row number. Column c gets its
    // finger and hand from kColumnFingers[c], which covers the ten columns of the longest row.
    auto addRow = [&](std::u16string_view chars, bool letters) {
        for (size_t col = 0; col < chars.size(); ++col) {
            KeyRecord& k = m_mainKeys[next++];
            const char16_t c = chars[col];
            k.SetChar(0, c);
            // Upper case is made by offset, which works because only the letter rows, all a to z,
            // are passed with letters set.
            k.SetChar(1, letters ? static_cast<char16_t>(c - u'a' + u'A') : c);
            k.SetKind(static_cast<uint8_t>(letters ? KeyKind::Letter : KeyKind::Ordinary));
            k.SetFinger(kColumnFingers[col].finger);
            k.SetHand(kColumnFingers[col].hand);
            k.SetWidth(keywidth::Ordinary);
            m_labels[next - 1] = ime.LabelFor(c);
        }
        m_header.SetRowCount(row++, static_cast<uint8_t>(chars.size()));
    };
    // With digits, the rows hold 10, 10, 9 and 7 keys, 36 slots in all. Without digits they hold
    // 10, 9 and 7, 26 slots, and the later rows stay 0.
    if (ime.ContainNumericKey())
        addRow(kDigitRow, false);
    for (std::u16string_view letters : kLetterRows)
        addRow(letters, true);
    // The slot count covers only these main keys, so KeySlot returns null for every keypad slot.
    m_header.SetKeySlots(static_cast<uint16_t>(next));
    RecountKeys();
}

const std::u16string& CKeyboardLayout::KeyLabel(size_t i) const
{
    // Indexes past the main keys get a reference to this lasting empty string.
    static const std::u16string kNone;
    return i < kMainKeys ? m_labels[i] : kNone;
}

} // namespace kf
