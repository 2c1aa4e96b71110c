#pragma once

// DeskSlideShow: the slide show of the typing desk (desk mode 21), the desk's slide seam
// (deskslideview.h) filled with the slide view CView_ExtraLesson. It loads a lesson's slide
// show through the desk's exercise engine, shows the key references of its texts with the
// keys of the keyboard the user types on, pages on the desk's icons and tells the user when
// a show cannot be read.
//
// The view widget becomes a child of the desk's view host; the desk deletes it with itself,
// and a DeskSlideShow that outlives its desk only forgets it.

#include "session/ui/deskslideview.h"
#include "session/ui/view_extralesson.h"

#include <QPointer>

namespace kf {

class DeskEnvironment;

class DeskSlideShow : public DeskSlideView
{
public:
    explicit DeskSlideShow(DeskEnvironment& env);
    ~DeskSlideShow() override;
    DeskSlideShow(const DeskSlideShow&) = delete;
    DeskSlideShow& operator=(const DeskSlideShow&) = delete;

    QWidget* View() override;
    // Reads the show; one that cannot be shown is reported once and answers false:
    // "IDS_ERR_FILENOTFOUND" with the file's name for a missing file, the supplier's
    // "IDS_ERR_LOADTUTORIALDATA" with the system's reason for one that cannot be read, and
    // "IDS_ERR_LOADTUTORIALDATA" with the file's name for a file that is no slide show.
    bool Open(int32_t lessonIndex, const std::u16string& extraFile) override;
    bool Step(bool forward) override;
    void Close() override;
    void Refresh() override;

    // The view (null once the desk that held it is gone).
    CView_ExtraLesson* SlideView() const { return m_view; }

private:
    DeskEnvironment& m_env;
    QPointer<CView_ExtraLesson> m_view;
};

} // namespace kf
