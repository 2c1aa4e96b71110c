/*
 * Hosts the standard typing view and, in its place, any other widget handed to ShowView, and keeps
 * whichever is shown sized to the host. m_shown decides every path. When it is null, the standard
 * view is visible, draws the input-method composition itself and answers input-method queries,
 * with its rectangles moved into host coordinates. When it is set, the standard view is hidden,
 * the composition goes to the separate preedit box and the queries are answered from the shown
 * view's geometry. ApplyOptions combines the profile's options from OptionsOf with the desk
 * context and the host's current width.
 */
#include "session/ui/viewwnd.h"

#include "session/ui/preeditbox.h"
#include "session/ui/standview.h"
#include "users/userprofile.h"
#include "users/viewmarks.h"

#include <QResizeEvent>

namespace kf {

CViewWnd::CViewWnd(const CTypingAspect* look, QWidget* parent) : QWidget(parent)
{
    // The standard view starts at the host's current rectangle; resizeEvent keeps it sized to the
    // host afterwards.
    m_stand = new CStandView(look, this);
    m_stand->setGeometry(rect());
    // Created after the standard view, so as a later sibling it is stacked above it.
    m_preedit = new CPreeditBox(this);
}

CViewWnd::~CViewWnd() = default;

std::vector<CViewWnd::ViewInfo> CViewWnd::Views() const
{
    // Entry 0 is always first; registered views follow in the order they were added.
    std::vector<ViewInfo> views{{0, u"IDS_VIEWNAME_STAND", u"IDS_VIEWTIPS_STAND"}};
    views.insert(views.end(), m_views.begin(), m_views.end());
    return views;
}

void CViewWnd::AddView(const ViewInfo& view)
{
    // No check for a repeated id: a second view with the same id is listed twice.
    m_views.push_back(view);
}

StandViewOptions CViewWnd::OptionsOf(const CUserProfile& p, const TextLookup& texts)
{
    StandViewOptions o;
    o.normalText = p.ColorNormalText();
    o.correctText = p.ColorCorrectText();
    o.errorText = p.ColorErrorText();
    o.background = p.ColorBackground();
    o.fontName = p.FontName();
    o.fontSize = p.FontSize();
    o.lessonFontSize = p.LessonFontSize();
    // Any nonzero profile value counts as on.
    o.fontBold = p.FontBold() != 0;
    o.charSpacing = p.IntercharacterSpacing();
    o.rowSpacing = p.InterrowSpacing();
    o.doubleLineView = p.DoubleLineView() != 0;
    o.useBitCaret = p.UseBitCaret() != 0;
    // The marks depend on the texts set by SetTexts, so texts set later change them only at the
    // next ApplyOptions.
    o.tabString = ShownTabMark(p.TabString(), texts);
    o.spaceString = ShownSpaceMark(p.SpaceString(), texts);
    o.stdDisplaySize = int(p.StdDisplaySize());
    return o;
}

void CViewWnd::ApplyOptions(const CUserProfile& profile, int deskMode, int kind,
                            int lessonDisplaySize, int lessonFontScale,
                            const std::u16string& fontName)
{
    // The context is filled from this stored copy, not from the argument.
    m_fontName = fontName;
    StandViewContext context;
    context.deskMode = deskMode;
    context.kind = kind;
    context.lessonDisplaySize = lessonDisplaySize;
    context.lessonFontScale = lessonFontScale;
    context.fontOverride = m_fontName;
    // The width at this moment; a later resize does not call ApplyOptions again.
    context.clientWidth = width();
    m_stand->ApplyOptions(OptionsOf(profile, m_texts), context);
}

void CViewWnd::ShowView(QWidget* view)
{
    // Showing the view that is already shown does not hide it first.
    if (m_shown && m_shown != view)
        m_shown->hide();
    m_shown = view;
    if (view) {
        // Reparents only when needed, so a view that is already a child keeps its place.
        if (view->parentWidget() != this)
            view->setParent(this);
        view->setGeometry(rect());
        view->show();
        view->raise();
    }
    // The standard view is visible exactly when no other view is shown.
    m_stand->setVisible(view == nullptr);
    // A composition stays with the view it was typed into.
    m_preedit->hide();
    // Runs on every call, even when the same view is shown again, so any composition in progress
    // is dropped.
    m_stand->SetPreedit({}, -1);
}

void CViewWnd::SetPreedit(const QString& text, int cursor)
{
    if (!m_shown) {
        m_stand->SetPreedit(text, cursor);
        return;
    }
    // The box gets the standard view's composition look and the shown field's rectangle in host
    // coordinates.
    m_preedit->Show(text, cursor, m_stand->CompositionLook(), m_shown->geometry());
}

QVariant CViewWnd::InputMethodQuery(Qt::InputMethodQuery query) const
{
    // Asked even when another view is shown, because its answer is returned for every other kind
    // of query.
    QVariant v = m_stand->inputMethodQuery(query);
    // The standard view answers in its own coordinates; translating by its position turns them
    // into the host's.
    if (!m_shown)
        return query == Qt::ImCursorRectangle || query == Qt::ImInputItemClipRectangle
                   ? QVariant(v.toRect().translated(m_stand->pos()))
                   : v;
    if (query == Qt::ImCursorRectangle) {
        if (m_preedit->isVisible())
            return m_preedit->geometry();
        // Where the box will open: the middle of the field's foot.
        const QRect field = m_shown->geometry();
        const QSize size = PreeditSize(m_stand->TextFont(), {});
        // For a field of 640 by 480 at the origin and a box 20 high, this gives x 319, y 479 - 20
        // - 8 = 451: a caret one pixel wide and 20 high.
        return QRect(field.center().x(), field.bottom() - size.height() - 8, 1, size.height());
    }
    if (query == Qt::ImInputItemClipRectangle)
        return m_shown->geometry();
    return v;
}

void CViewWnd::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Both the standard view and the shown view follow the host's size.
    m_stand->setGeometry(rect());
    if (m_shown)
        m_shown->setGeometry(rect());
}

} // namespace kf
