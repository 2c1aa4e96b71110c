#pragma once

// DeskSlideView: the seam through which the slide show plugs into the typing desk. The slide
// view implements it and is handed to the desk with CTypingDeskWnd::SetSlideView; without
// one a lesson of Type 2 starts its practice at once and a lesson of slides alone (Type 1)
// gives way to the next lesson of the course, as before.
//
// What the desk does (DeskSession, desk mode 21):
// - Starting a lesson of Type 1 or 2 calls Open with the lesson's index in the loaded course
//   and its "ExtraFile". The view loads the show itself (CParadigmPump::LoadExtraLessonText
//   on the desk's engine, then CParadigmPump::SlideShow(); key references of the slides'
//   texts are expanded with the course's layout type) and shows the first frame. False (the
//   file is missing or broken; the view has told the user) lets the lesson go on without
//   slides. True enters mode 21: the view is shown in the view host in place of the standard
//   view, the caption is the lesson's name, the icons are page back, page on, next lesson,
//   back, help and exit, the clock and the panel stay idle and typed keys are ignored.
// - The page icons call Step(true) and Step(false). Step answers false when there is no
//   frame further in that direction. After the last frame (Step(true) false) the desk calls
//   Close and then starts the practice of a lesson of Type 2 (mode 2, phase notice first) or,
//   for a lesson of Type 1, returns to the idle desk.
// - Whatever leaves mode 21 otherwise (the back and next-lesson icons, closing the program)
//   calls Close first.
// - When the program is left and returned to, the desk calls Refresh.

#include "session/deskslides.h"

class QWidget;

namespace kf {

class DeskSlideView : public DeskSlides
{
public:
    // The widget of the show; the desk makes it a child of its view host, sized to it.
    virtual QWidget* View() = 0;
    virtual void Refresh() {}
};

} // namespace kf
