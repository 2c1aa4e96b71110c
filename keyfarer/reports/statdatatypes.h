#pragma once

// The data types (exercise kinds) the statistics pages list, with the keys of their list
// items. Results are grouped by the kind byte stored with each of them.

#include "platform/codes.h"

#include <cstdint>

namespace kf::stat {

constexpr uint8_t kTypeLesson = kind::kLesson;                     // course lesson
constexpr uint8_t kTypeTest = kind::kTest;                         // normal test
constexpr uint8_t kTypeOriginalCopyTest = kind::kOriginalCopyTest; // original-copy test
constexpr uint8_t kTypeFreeTyping = kind::kFreeTyping;             // free typing

// Speeds are characters per minute; in words-per-minute mode they are divided by this.
constexpr int kCharactersPerWord = 5;

} // namespace kf::stat
