/*
 * Paints a notice panel: a rounded frame, a wrapped centred title with a short accent line, a
 * wrapped description and a one-line footer. SetTexts stores the texts, repaints and informs
 * assistive technology. ComputeLayout derives every rectangle from the current widget size and
 * texts, and paintEvent and TextsFit share it, so both always agree on where the body lies.
 */
#include "session/ui/noticewnd.h"

#include "skin/typingaspect.h"
#include "skin/ui/skinpixmaps.h"

#include <QAccessible>
#include <QPainter>
#include <QTextOption>

namespace kf {

CNoticeWnd::CNoticeWnd(const CTypingAspect* look, QWidget* parent) : QWidget(parent), m_look(look)
{}

void CNoticeWnd::SetTexts(const QString& title, const QString& description, const QString& footer)
{
    // Compared before the members are overwritten, so that an unchanged call does not re-announce
    // the notice.
    const bool changed = title != m_title || description != m_description || footer != m_footer;
    m_title = title;
    m_description = description;
    m_footer = footer;
    update();
    // The name and description events are sent on every call while accessibility is active, even
    // when nothing changed.
    if (QAccessible::isActive()) {
        QAccessibleEvent named(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&named);
        QAccessibleEvent described(this, QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&described);
        // A screen reader speaks a notification when it appears: a notice shown already
        // appears again with its new texts.
        if (changed && !isHidden()) {
            QAccessibleEvent shown(this, QAccessible::ObjectShow);
            QAccessible::updateAccessibility(&shown);
        }
    }
}

CNoticeWnd::Layout CNoticeWnd::ComputeLayout() const
{
    Layout l;
    const int margin = 28;
    // Sides are inset by 28 and top and bottom by 22. For a 400×300 panel the area runs from
    // (28,22) to (371,277).
    l.area = rect().adjusted(margin, margin - 6, -margin, -margin + 6);
    const QFont titleFont = m_look ? LookQFont(*m_look, LookFont::NoticeTitle) : font();
    const QFont textFont = m_look ? LookQFont(*m_look, LookFont::NoticeText) : font();
    // The title's wrapped height within the area's width; an empty title takes no height.
    l.titleHeight = m_title.isEmpty() ? 0
                                      : QFontMetrics(titleFont)
                                            .boundingRect(l.area, Qt::AlignHCenter | Qt::TextWordWrap, m_title)
                                            .height();
    // The accent line sits 6 pixels under the title's block. The body starts 14 pixels below it,
    // or at the area's top when there is no title.
    int y = l.area.top() + (m_title.isEmpty() ? 0 : l.titleHeight + 6);
    l.lineY = y;
    if (!m_title.isEmpty())
        y += 14;
    const QFontMetrics fm(textFont);
    // One text line plus 8 pixels, or nothing when the footer is empty.
    const int footerHeight = m_footer.isEmpty() ? 0 : fm.height() + 8;
    // The body fills the space between y and the footer's top. On a panel too small for that, its
    // height turns negative.
    l.body = QRect(l.area.left(), y, l.area.width(), l.area.bottom() - footerHeight - y);
    l.footer = QRect(l.area.left(), l.area.bottom() - footerHeight, l.area.width(), footerHeight);
    return l;
}

bool CNoticeWnd::TextsFit() const
{
    const Layout l = ComputeLayout();
    const QFont textFont = m_look ? LookQFont(*m_look, LookFont::NoticeText) : font();
    const QFontMetrics fm(textFont);
    // Measured at the body's width with a very tall rectangle, so the wrapped height is not
    // clipped.
    const int need = m_description.isEmpty()
                         ? 0
                         : fm.boundingRect(QRect(0, 0, l.body.width(), 100000),
                                           Qt::AlignHCenter | Qt::TextWordWrap, m_description)
                               .height();
    // The last line reads while it shows down to its baseline; only its descenders may touch
    // the footer's band.
    return l.body.height() >= 0 && need - fm.descent() <= l.body.height();
}

void CNoticeWnd::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor back = m_look ? LookQColor(*m_look, LookColor::ControlBack) : QColor(Qt::white);
    const QColor border = m_look ? LookQColor(*m_look, LookColor::ControlBorder) : QColor(Qt::gray);
    const QColor accent = m_look ? LookQColor(*m_look, LookColor::Accent) : QColor(Qt::darkBlue);
    p.setPen(QPen(border, 1));
    p.setBrush(back);
    // The half-pixel inset keeps the 1-pixel border fully inside the widget.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);

    const Layout l = ComputeLayout();
    const QFont titleFont = m_look ? LookQFont(*m_look, LookFont::NoticeTitle) : font();
    const QFont textFont = m_look ? LookQFont(*m_look, LookFont::NoticeText) : font();

    p.setFont(titleFont);
    p.setPen(m_look ? LookQColor(*m_look, LookColor::NoticeTitle) : QColor(Qt::black));
    // The title is drawn across the whole area from its top. The body rectangle from ComputeLayout
    // starts below it.
    p.drawText(l.area, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, m_title);
    // A short accent line under the title.
    if (!m_title.isEmpty()) {
        p.setPen(QPen(accent, 2));
        // An 80-pixel line centred on the panel.
        p.drawLine(QPoint(width() / 2 - 40, l.lineY), QPoint(width() / 2 + 40, l.lineY));
    }

    p.setFont(textFont);
    p.setPen(m_look ? LookQColor(*m_look, LookColor::NoticeText) : QColor(Qt::black));
    p.drawText(l.body, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, m_description);

    if (!m_footer.isEmpty()) {
        p.setPen(accent);
        // The footer is pinned to its band's bottom on a single line, in the accent colour.
        p.drawText(l.footer, Qt::AlignHCenter | Qt::AlignBottom | Qt::TextSingleLine, m_footer);
    }
}

} // namespace kf
