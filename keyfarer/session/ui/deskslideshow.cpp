#include "session/ui/deskslideshow.h"

#include "content/layoutkeyreferences.h"
#include "platform/codes.h"
#include "platform/path.h"
#include "session/paradigmpump.h"
#include "session/ui/deskenvironment.h"
#include "session/ui/view_extralesson.h"
#include "users/pump_typingdata.h"

namespace kf {

DeskSlideShow::DeskSlideShow(DeskEnvironment& env) : m_env(env)
{
    m_view = new CView_ExtraLesson(&env.Look());
    m_view->hide();
}

DeskSlideShow::~DeskSlideShow()
{
    delete m_view.data();
}

QWidget* DeskSlideShow::View()
{
    return m_view;
}

bool DeskSlideShow::Open(int32_t lessonIndex, const std::u16string& extraFile)
{
    if (!m_view)
        return false;
    QWidget* owner = m_view->parentWidget() ? m_view->window() : nullptr;
    // A missing file is told by its name; the supplier would only give the system's reason.
    CPump_TypingData& supplier = m_env.Supplier();
    const std::u16string path =
        WithTrailingSeparator(supplier.DataFolder()) + u"Tutorial\\" + extraFile;
    if (extraFile.empty() || !FileExists(path)) {
        m_env.ShowMessage(u"IDS_ERR_FILENOTFOUND", owner, kMbError, {FormatArg(extraFile)});
        return false;
    }
    // A file that cannot be read is reported by the supplier under this key, with the reason.
    supplier.SetErrorKey(u"IDS_ERR_LOADTUTORIALDATA");
    CParadigmPump& pump = m_env.Pump();
    if (!pump.LoadExtraLessonText(lessonIndex)) {
        if (pump.ExtraFileError() == 0) // read, but no slide show
            m_env.ShowMessage(u"IDS_ERR_LOADTUTORIALDATA", owner, kMbError, {FormatArg(extraFile)});
        return false;
    }
    if (pump.SlideShow().FrameCount() == 0) {
        m_env.ShowMessage(u"IDS_ERR_LOADTUTORIALDATA", owner, kMbError, {FormatArg(extraFile)});
        return false;
    }
    // Key references name keys of the layout the user types on, as the lesson names do.
    LayoutKeyReferences keys(m_env.KeyboardLayout());
    const uint8_t layoutType = pump.Course().Header().LayoutType();
    m_view->SetCaptionFormat(m_env.Text(u"IDS_FORMAT_SLIDEPAGE"));
    m_view->SetSlides(pump.SlideShow(), [&](std::u16string_view text) {
        return ExpandKeyReferences(text, layoutType, keys);
    });
    return true;
}

bool DeskSlideShow::Step(bool forward)
{
    if (!m_view)
        return false;
    return forward ? m_view->NextFrame() : m_view->PreviousFrame();
}

void DeskSlideShow::Close()
{
    if (m_view)
        m_view->Clear();
}

void DeskSlideShow::Refresh()
{
    if (m_view)
        m_view->Refresh();
}

} // namespace kf
