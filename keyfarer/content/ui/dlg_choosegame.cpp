/*
 * Shows a game chooser that lists the host's games and, under them, the lesson a game would type.
 * The constructor fills the list and then resolves the proposed course and lesson through two
 * course-reference requests to the data supplier. Success fills the course and lesson fields;
 * failure sets m_needsLesson. OnSelectLesson runs CDlg_ChooseLesson and copies its choice into the
 * same fields. OnStart accepts only once a lesson is held and otherwise opens the lesson chooser
 * first.
 */
#include "content/ui/dlg_choosegame.h"

#include "content/courserefanswer.h"
#include "content/ui/chooserlist.h"
#include "content/ui/dlg_chooselesson.h"
#include "platform/codes.h"
#include "skin/ui/anibutton.h"
#include "skin/ui/skinpixmaps.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace kf {
namespace {

// The answer of one course reference request; false when the request failed or was short.
bool Resolve(ChooserData& data, int32_t kind, const CDlg_ChooseGame::Request& req,
             std::u16string_view course, std::u16string_view lesson, CourseRefAnswer& answer)
{
    // A reply shorter than one answer record counts as a failure. Of a longer reply, only the
    // first CourseRefAnswer::kSize bytes are read.
    Bytes reply;
    if (!data.ResolveCourseRef(kind, req.layoutType, req.whichHand, course,
                               kind == CourseRefAnswer::kLesson ? 65535u : 0u, lesson, reply) ||
        reply.size() < CourseRefAnswer::kSize)
        return false;
    answer.Assign(ByteSpan(reply.data(), CourseRefAnswer::kSize));
    return true;
}

} // namespace

CDlg_ChooseGame::CDlg_ChooseGame(ChooserContext context, Request request, QWidget* parent)
    : CChooserDialog(context.look, context.texts, parent), m_ctx(std::move(context)),
      m_req(std::move(request))
{
    setWindowTitle(Text(u"IDS_WT_CHOOSEGAME"));
    AddList(260);

    m_dataLine = new QLabel(this);
    m_dataLine->setWordWrap(true);
    StyleLabel(m_dataLine);
    Column()->addWidget(m_dataLine);

    // The left button chooses the lesson, OK starts the game; the game's options (when the host
    // offers them) stand beside the lesson's button.
    QHBoxLayout* buttons = AddButtonRow(u"IDS_CT_SELECTLESSON", u"IDS_CT_START");
    if (m_req.runGameOptions) {
        m_options = new CAniButton(Look(), Text(u"IDS_CT_CG_OPTIONS"), this);
        // Inserted at index 1 of the button row, so it follows the row's first item. The dialog is
        // the connection's context, so the call cannot outlive it.
        buttons->insertWidget(1, m_options);
        connect(m_options, &QAbstractButton::clicked, this, [this] { m_req.runGameOptions(this); });
    }

    // Each entry's payload is its index into m_req.games, and OnStart maps the selected payload
    // back to a game.
    for (size_t i = 0; i < m_req.games.size(); ++i)
        m_list->AddEntry(ToQString(m_req.games[i].name), ToQString(m_req.games[i].description),
                         CChooserList::Text, int(i));
    m_list->SelectFirst();
    // With no games, Start stays disabled, and OnStart also returns early.
    m_ok->setEnabled(!m_req.games.empty());

    ResolveProposedLesson();
}

void CDlg_ChooseGame::ResolveProposedLesson()
{
    // With no proposed course or no data supplier there is nothing to resolve. The dialog starts
    // out needing a lesson and shows the no-data text.
    if (m_req.course.empty() || !m_ctx.data) {
        m_needsLesson = true;
        ShowDataLine(false, {});
        return;
    }
    m_ctx.data->SetErrorKey(u"IDS_ERR_LOADTYPINGMATERIAL");
    CourseRefAnswer course;
    bool resolved = false;
    std::u16string display;
    // First the course. A kNothing answer is reported with IDS_ERR_NOLASTCOURSE, while a failed
    // request is silent and only leaves a lesson to be chosen.
    if (Resolve(*m_ctx.data, CourseRefAnswer::kCourse, m_req, m_req.course, {}, course)) {
        if (course.Kind() == CourseRefAnswer::kNothing) {
            m_ctx.Message(u"IDS_ERR_NOLASTCOURSE", {FormatArg(m_req.course)}, kMbError, this);
        } else {
            CourseRefAnswer lesson;
            // Then the lesson, looked up under the resolved course path. It counts only when the
            // answer is a lesson whose type is not 1, the type the lesson chooser lists with the
            // slides style.
            if (Resolve(*m_ctx.data, CourseRefAnswer::kLesson, m_req, course.CoursePath(),
                        m_req.lesson, lesson) &&
                lesson.Kind() == CourseRefAnswer::kLesson && lesson.LessonType() != 1) {
                m_courseName = course.CourseName();
                m_coursePath = course.CoursePath();
                m_lessonName = lesson.LessonName();
                // Key references are expanded for display only. m_lessonName keeps the raw name,
                // which OnSelectLesson proposes again.
                display = m_req.keys ? ExpandKeyReferences(m_lessonName, static_cast<uint8_t>(m_req.layoutType),
                                                           *m_req.keys)
                                     : m_lessonName;
                resolved = true;
            }
        }
    }
    // Any failure along the way leaves resolved false, so Start will open the lesson chooser.
    m_needsLesson = !resolved;
    ShowDataLine(resolved, display);
}

void CDlg_ChooseGame::ShowDataLine(bool resolved, const std::u16string& lessonDisplay)
{
    // The lesson and its course in words, not as a path.
    const std::u16string what =
        resolved ? FormatText(LookupText(m_ctx.texts, u"IDS_CT_CG_LESSONOFCOURSE"),
                              {FormatArg(lessonDisplay), FormatArg(m_courseName)})
                 : LookupText(m_ctx.texts, u"IDS_ERR_NOGAMEDATA");
    // The label is IDS_CT_CG_DATALIST with either the lesson-of-course text or the no-data text as
    // its argument.
    m_dataLine->setText(ToQString(FormatText(LookupText(m_ctx.texts, u"IDS_CT_CG_DATALIST"), {FormatArg(what)})));
}

QString CDlg_ChooseGame::DataLine() const
{
    return m_dataLine->text();
}

bool CDlg_ChooseGame::OnSelectLesson()
{
    CDlg_ChooseLesson::Request req;
    // Propose what the dialog holds now, falling back to the request's last course and lesson
    // while nothing has been resolved or chosen.
    req.course = m_courseName.empty() ? m_req.course : m_courseName;
    req.lesson = m_lessonName.empty() ? m_req.lesson : m_lessonName;
    req.titleKey = u"IDS_WT_SELECTLESSONFORGAME";
    // The chooser's top-right corner goes to this dialog's top-right corner, in global
    // coordinates.
    req.topRight = mapToGlobal(QPoint(width(), 0));
    req.showViewList = false;
    req.keys = m_req.keys;
    req.fitMask = m_req.fitMask;
    req.includeHidden = false;
    req.chooseCourse = m_req.chooseCourse;
    req.layoutType = m_req.layoutType;
    req.whichHand = m_req.whichHand;
    CDlg_ChooseLesson chooser(m_ctx, std::move(req), this);
    // Either way, ok is true only when the chooser was confirmed. On cancel the dialog keeps its
    // previous lesson and m_needsLesson.
    const bool ok = m_req.runLessonChooser ? m_req.runLessonChooser(chooser)
                                           : chooser.exec() == QDialog::Accepted;
    if (!ok)
        return false;
    m_courseName = chooser.CourseName();
    m_coursePath = chooser.CoursePath();
    m_lessonName = chooser.LessonName();
    m_needsLesson = false;
    ShowDataLine(true, chooser.LessonDisplayText());
    m_ok->setEnabled(!m_req.games.empty());
    return true;
}

void CDlg_ChooseGame::OnStart()
{
    if (m_req.games.empty())
        return;
    // A payload outside the games' range, including -1 for no selection, falls back to the first
    // game.
    const int chosen = m_list->CurrentPayload();
    const size_t index = chosen >= 0 && size_t(chosen) < m_req.games.size() ? size_t(chosen) : 0;
    // Only the low 8 bits are kept: an id of 0x1234 becomes 0x34.
    m_gameId = m_req.games[index].id & 0xFF;
    // Without a lesson, Start opens the lesson chooser instead of closing. The game id is already
    // recorded, but after choosing a lesson the user must press Start again to accept.
    if (m_needsLesson) {
        OnSelectLesson();
        return;
    }
    accept();
}

} // namespace kf
