/*
 * Checks ReadIntegerText against a table of texts in both radix modes, comparing for each text the
 * sign, whether any digit was read, the 64-bit magnitude and the 32-bit wrapped value.
 */
#include "platform/integertext.h"

#include <gtest/gtest.h>

#include <string>

namespace kf {
namespace {

TEST(IntegerText, ReadsSignDigitsAndPrefixes)
{
    constexpr auto D = IntegerRadix::Decimal;
    constexpr auto P = IntegerRadix::Prefixed;
    // kHeld is 2^32, one past the largest uint32: every magnitude above 4294967295 is expected to
    // stop there, while wrapped keeps only the low 32 bits, so 4294967296 gives 0 and 4294967297
    // gives 1.
    constexpr uint64_t kHeld = uint64_t{1} << 32;
    struct Case
    {
        std::u16string text;
        IntegerRadix radix;
        bool negative, hadDigits;
        uint32_t wrapped;
        uint64_t magnitude;
    };
    // Leading blanks are skipped and reading stops at the first character that is not a digit, so
    // Decimal reads "0x1F" as 0 with digits; a bare "-" or "0x" has no digits.
    const Case cases[] = {
        {u"60", D, false, true, 60, 60},
        {u" \t\r\n 12abc", D, false, true, 12, 12},
        {u"-5", D, true, true, 5, 5},
        {u"+7", D, false, true, 7, 7},
        {u"", D, false, false, 0, 0},
        {u"abc", D, false, false, 0, 0},
        {u"-", D, true, false, 0, 0},
        {u"1 2", D, false, true, 1, 1},
        {u"0x1F", D, false, true, 0, 0},       // decimal stops at the x
        {u"0x1F", P, false, true, 31, 31},
        {u"0X1f", P, false, true, 31, 31},
        {u"0o17", P, false, true, 15, 15},
        {u"0b102", P, false, true, 2, 2},      // stops at the first digit past the base
        {u"-0x10", P, true, true, 16, 16},
        {u"0x", P, false, false, 0, 0},        // a prefix without digits
        {u"0", P, false, true, 0, 0},
        {u"4294967295", D, false, true, 4294967295u, 4294967295u},
        {u"4294967296", D, false, true, 0, kHeld},
        {u"4294967297", D, false, true, 1, kHeld},
        {u"99999999999999999999999999", D, false, true, 3825205247u, kHeld},
    };
    for (const Case& c : cases) {
        const IntegerText r = ReadIntegerText(c.text, c.radix);
        // Each char16_t is narrowed to char; this only labels failures and is enough for these
        // ASCII cases.
        const std::string name(c.text.begin(), c.text.end());
        EXPECT_EQ(r.negative, c.negative) << name;
        EXPECT_EQ(r.hadDigits, c.hadDigits) << name;
        EXPECT_EQ(r.magnitude, c.magnitude) << name;
        EXPECT_EQ(r.wrapped, c.wrapped) << name;
    }
}

} // namespace
} // namespace kf
