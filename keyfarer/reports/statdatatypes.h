#pragma once

// The data types (exercise kinds) the statistics pages list, with the keys of their list
// items. Results are grouped by the kind byte stored with each of them.

#include <cstdint>

namespace kf::stat {

constexpr uint8_t kTypeLesson = 10;           // course lesson
constexpr uint8_t kTypeTest = 30;             // normal test
constexpr uint8_t kTypeOriginalCopyTest = 36; // original-copy test
constexpr uint8_t kTypeFreeTyping = 99;       // free typing

// Speeds are characters per minute; in words-per-minute mode they are divided by this.
constexpr int kCharactersPerWord = 5;

} // namespace kf::stat
