/*
 * Shows a two-step chooser: first a course from the supplier's catalogue, then a lesson of that
 * course and, optionally, the view to practise it in. LoadCourses and LoadLessons parse fixed-size
 * records from the supplier's replies into m_courses and m_lessons. Each list entry's payload is
 * its record's index, which OnOk uses to find the chosen item. ShowCourseStep and ShowLessonStep
 * set m_step and the visible widgets. OnOk moves from course to lesson and accepts in the lesson
 * step. Without the course step, the constructor resolves the proposed course itself and opens on
 * its lessons.
 */
#include "content/ui/dlg_chooselesson.h"

#include "content/catalogueentry.h"
#include "content/courserefanswer.h"
#include "content/lessonlistentry.h"
#include "content/localtutorial.h"
#include "content/ui/chooserlist.h"
#include "platform/codes.h"
#include "skin/ui/anibutton.h"
#include "skin/ui/kfcombox.h"
#include "skin/ui/skinpixmaps.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace kf {

CDlg_ChooseLesson::CDlg_ChooseLesson(ChooserContext context, Request request, QWidget* parent)
    : CChooserDialog(context.look, context.texts, parent), m_ctx(std::move(context)),
      m_req(std::move(request))
{
    setWindowTitle(Text(m_req.titleKey));
    SetTopRight(m_req.topRight);

    m_courseLine = new QLabel(this);
    StyleLabel(m_courseLine);
    Column()->addWidget(m_courseLine);

    AddList();

    auto* viewRow = new QHBoxLayout();
    m_viewLabel = new QLabel(Text(u"IDS_CT_TRAINDATA_VIEWTYPE"), this);
    StyleLabel(m_viewLabel);
    m_views = new CKFCombox(Look(), this);
    viewRow->addWidget(m_viewLabel);
    viewRow->addWidget(m_views, 1);
    Column()->addLayout(viewRow);

    AddButtonRow();

    // The view list: the default view first, then the views of the host.
    for (const ChooserView& v : m_req.views)
        m_views->addItem(v.name, v.id);
    // A proposed view id that is not among the items (findData gives -1) falls back to the first
    // item.
    const int proposed = m_views->findData(m_req.viewId);
    m_views->setCurrentIndex(proposed >= 0 ? proposed : 0);

    m_ctx.Sound(4);
    LoadCourses();
    if (m_req.chooseCourse) {
        ShowCourseStep();
    } else {
        // Straight to the lessons of the proposed course.
        Bytes reply;
        if (m_ctx.data) {
            m_ctx.data->SetErrorKey(u"IDS_ERR_LOADCOURESEINFO");
            // If this request fails or the course is not found, m_courseName stays empty and no
            // lessons are loaded. In that case OnOk's range check on m_lessons rejects any choice.
            if (m_ctx.data->ResolveCourseRef(CourseRefAnswer::kCourse, m_req.layoutType,
                                             m_req.whichHand, m_req.course, 0, {}, reply) &&
                reply.size() >= CourseRefAnswer::kSize) {
                CourseRefAnswer answer;
                answer.Assign(ByteSpan(reply.data(), CourseRefAnswer::kSize));
                if (answer.Kind() == CourseRefAnswer::kNothing) {
                    m_ctx.Message(u"IDS_ERR_NOLASTCOURSE", {FormatArg(m_req.course)}, kMbError, this);
                } else {
                    m_courseName = answer.CourseName();
                    m_coursePath = answer.CoursePath();
                    LoadLessons(m_coursePath);
                }
            }
        }
        ShowLessonStep();
    }
}

std::u16string CDlg_ChooseLesson::Expand(std::u16string_view text, uint8_t layoutType) const
{
    // Without a key model the text is returned as it is.
    if (!m_req.keys)
        return std::u16string(text);
    return ExpandKeyReferences(text, layoutType, *m_req.keys);
}

void CDlg_ChooseLesson::LoadCourses()
{
    m_courses.clear();
    if (!m_ctx.data)
        return;
    Bytes reply;
    m_ctx.data->SetErrorKey(u"IDS_ERR_LISTCOURSE");
    if (!m_ctx.data->ListCourses(m_req.layoutType, m_req.whichHand, reply))
        return;
    // The reply is a run of fixed-size catalogue records, and a trailing partial record is
    // ignored. Were kSize 100, a 250-byte reply would give two courses.
    for (size_t at = 0; at + CatalogueEntry::kSize <= reply.size(); at += CatalogueEntry::kSize) {
        CatalogueEntry e;
        e.Assign(ByteSpan(reply.data() + at, CatalogueEntry::kSize));
        m_courses.push_back(
            {e.Name(), e.Description(), e.Path(), e.Ordinal(), e.SeparatorLine() != 0});
    }
}

void CDlg_ChooseLesson::FillCourseList()
{
    m_list->ClearEntries();
    for (size_t i = 0; i < m_courses.size(); ++i) {
        // A separator goes before each flagged course except the first, so the list never starts
        // with one.
        if (m_courses[i].separator && i > 0)
            m_list->AddSeparator();
        m_list->AddEntry(ToQString(m_courses[i].name), ToQString(m_courses[i].description),
                         CChooserList::Folder, int(i));
    }
}

bool CDlg_ChooseLesson::LoadLessons(const std::u16string& coursePath)
{
    // m_lessons is emptied before the request, but the list widget is only cleared after a reply.
    // On failure the previous entries stay shown.
    m_lessons.clear();
    if (!m_ctx.data)
        return false;
    Bytes reply;
    m_ctx.data->SetErrorKey(u"IDS_ERR_LISTLESSON");
    if (!m_ctx.data->ListLessons(coursePath, m_req.fitMask, m_req.includeHidden, reply))
        return false;
    // The list style and separator flag of each lesson, kept parallel to m_lessons by index.
    struct Shown
    {
        int style;
        bool separator;
    };
    std::vector<Shown> shown;
    for (size_t at = 0; at + LessonListEntry::kSize <= reply.size(); at += LessonListEntry::kSize) {
        LessonListEntry e;
        e.Assign(ByteSpan(reply.data() + at, LessonListEntry::kSize));
        const uint8_t layoutType = e.LayoutType();
        // The raw name is kept for matching and for the caller. Name and description are expanded
        // with the lesson's own layout type, not the request's.
        m_lessons.push_back(
            {e.Name(), Expand(e.Name(), layoutType), Expand(e.Description(), layoutType)});
        // Type 1 gets the slides style; otherwise layout type 5 gets the keypad style and
        // everything else the main-keys style.
        const int style = e.Type() == 1     ? CChooserList::Slides
                          : layoutType == 5 ? CChooserList::Keypad
                                            : CChooserList::MainKeys;
        shown.push_back({style, e.NewGroup() != 0});
    }
    m_list->ClearEntries();
    for (size_t i = 0; i < m_lessons.size(); ++i) {
        if (shown[i].separator && i > 0)
            m_list->AddSeparator();
        m_list->AddEntry(ToQString(m_lessons[i].display), ToQString(m_lessons[i].description),
                         shown[i].style, int(i));
    }
    return true;
}

void CDlg_ChooseLesson::ShowCourseStep()
{
    m_step = CourseStep;
    setWindowTitle(Text(u"IDS_WT_SELECTCOURSE"));
    FillCourseList();
    int chosen = -1;
    // After a return from the lesson step, the course just chosen is proposed again; before that,
    // the request's course is proposed.
    const std::u16string& proposed = m_courseName.empty() ? m_req.course : m_courseName;
    for (size_t i = 0; i < m_courses.size() && chosen < 0; ++i)
        if (SameChooserName(m_courses[i].name, proposed))
            chosen = int(i);
    // If no name matches, or the list cannot select that payload, the first entry is selected.
    if (chosen < 0 || !m_list->SelectPayload(chosen))
        m_list->SelectFirst();
    // The course line, the view row and Back belong to the lesson step only.
    m_courseLine->hide();
    m_viewLabel->hide();
    m_views->hide();
    m_back->hide();
    m_ok->setText(Text(u"IDS_CT_NEXT"));
    UpdateButtons();
}

void CDlg_ChooseLesson::ShowLessonStep()
{
    m_step = LessonStep;
    setWindowTitle(Text(m_req.titleKey));
    int chosen = -1;
    // The proposed lesson is always the request's, even after a different course was picked.
    for (size_t i = 0; i < m_lessons.size() && chosen < 0; ++i)
        if (SameChooserName(m_lessons[i].name, m_req.lesson))
            chosen = int(i);
    if (chosen < 0 || !m_list->SelectPayload(chosen))
        m_list->SelectFirst();
    m_courseLine->setText(ToQString(
        FormatText(LookupText(m_ctx.texts, u"IDS_FORMAT_CURCOURSE"), {FormatArg(m_courseName)})));
    m_courseLine->show();
    m_viewLabel->setVisible(m_req.showViewList);
    m_views->setVisible(m_req.showViewList);
    // Back is offered only with the privilege, matching OnBack's own check.
    m_back->setVisible(m_req.chooseCourse);
    m_ok->setText(Text(u"IDS_CT_OK"));
    UpdateButtons();
}

QString CDlg_ChooseLesson::CurrentCourseLine() const
{
    // isVisibleTo judges visibility relative to the dialog, so the result holds even before the
    // dialog itself is shown.
    return m_courseLine->isVisibleTo(this) ? m_courseLine->text() : QString();
}

void CDlg_ChooseLesson::UpdateButtons()
{
    // OK needs at least one entry; whether one is selected is checked in OnOk.
    m_ok->setEnabled(m_list->EntryCount() > 0);
}

void CDlg_ChooseLesson::OnOk()
{
    const int chosen = m_list->CurrentPayload();
    if (m_step == CourseStep) {
        if (chosen < 0 || size_t(chosen) >= m_courses.size())
            return;
        const CourseItem& course = m_courses[size_t(chosen)];
        // Lessons are loaded before the course is recorded, so a failed load keeps m_courseName
        // and m_coursePath at their previous values.
        if (!LoadLessons(course.path))
            return; // the supplier has shown why; the courses stay on the list
        m_courseName = course.name;
        m_coursePath = course.path;
        ShowLessonStep();
        return;
    }
    if (chosen < 0 || size_t(chosen) >= m_lessons.size())
        return;
    m_lessonName = m_lessons[size_t(chosen)].name;
    m_lessonDisplay = m_lessons[size_t(chosen)].display;
    // The view id comes from the view list only when that list is shown and has a current item;
    // otherwise the proposed id is kept.
    m_viewId = m_req.showViewList && m_views->currentIndex() >= 0 ? m_views->currentData().toInt()
                                                                  : m_req.viewId;
    accept();
}

void CDlg_ChooseLesson::OnBack()
{
    if (m_step != LessonStep || !m_req.chooseCourse)
        return;
    ShowCourseStep();
}

} // namespace kf
