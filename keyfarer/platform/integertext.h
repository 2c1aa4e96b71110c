#pragma once

// The one reader of an integer written as text, for the settings files and the course files:
// leading blanks and line ends are skipped, an optional sign is taken, then the digits up to
// the first other character. Each caller turns the result into its own value: the settings
// files wrap like the platform's conversion, the course files saturate.

#include <cstdint>
#include <string_view>

namespace kf {

enum class IntegerRadix {
    Decimal,  // digits 0-9 only
    Prefixed, // "0x", "0o" or "0b" (either case) chooses base 16, 8 or 2; else decimal
};

struct IntegerText
{
    bool negative = false;  // a '-' stood before the digits
    bool hadDigits = false; // at least one digit was read
    uint32_t wrapped = 0;   // the magnitude modulo 2^32
    uint64_t magnitude = 0; // the magnitude, held at 2^32 when it is larger
};

IntegerText ReadIntegerText(std::u16string_view text, IntegerRadix radix);

} // namespace kf
