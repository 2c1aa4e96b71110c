#pragma once

// DeskSlides: the slide show of a lesson as the desk session sees it (desk mode 21). The
// session opens the show of a lesson of Type 1 or 2, turns its frames with the page icons
// and closes it before anything else starts; without a slide show a lesson of Type 2 starts
// its practice at once.

#include <cstdint>
#include <string>

namespace kf {

class DeskSlides
{
public:
    virtual ~DeskSlides() = default;

    // Loads and shows the first frame of the lesson's show (its "ExtraFile"); false when it
    // cannot be shown (the show has told the user), and the lesson goes on without it.
    virtual bool Open(int32_t lessonIndex, const std::u16string& extraFile) = 0;
    // One frame on (forward) or back; false when the show has no frame in that direction.
    virtual bool Step(bool forward) = 0;
    virtual void Close() = 0;
};

} // namespace kf
