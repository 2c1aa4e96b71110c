#pragma once

// What the idle desk tells the user instead of an empty text area: who he is, his last lesson
// with its net speed and accuracy, and what the Lesson tool will start. Texts only; the desk
// shows them on its notice panel.

#include "users/resultrecord.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace kf {

class CUserData;
class CUserProfile;

struct IdleSummary
{
    std::u16string title;
    std::u16string description;
    std::u16string footer; // empty: the next lesson is part of the description
};

// The newest stored result of a lesson (the lesson-text kinds), if the open file holds one.
// Games played on a lesson's text are no lesson results and are passed over.
std::optional<CResultRecord> NewestLessonResult(CUserData& file);

// The summary for the user's options and his newest lesson result; chooseLesson says whether
// the Lesson tool opens the lesson chooser (the privilege) or starts the last lesson at once.
// text looks up an interface text key; expandKeys spells out the key references of a lesson
// name ("#33") for the user's keyboard (none given: names as stored).
IdleSummary MakeIdleSummary(const CUserProfile& options,
                            const std::optional<CResultRecord>& lastLesson, bool chooseLesson,
                            const std::function<std::u16string(std::u16string_view)>& text,
                            const std::function<std::u16string(std::u16string_view)>& expandKeys = {});

} // namespace kf
