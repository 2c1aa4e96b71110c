/*
 * Exposes separately painted regions of one widget as accessible children, alongside the widget's
 * real child widgets. CPartedAccessible creates a lightweight CAccessiblePart per index only when
 * first asked. It registers each part with QAccessible and keeps the id per index, deleting them
 * all in its destructor. Parts hold no data of their own: each query is forwarded to the owner's
 * Part* methods. Children are numbered with parts first, followed by the widget children shifted
 * by PartCount.
 */
#include "skin/ui/accessibleparts.h"

#include <QWidget>

namespace kf {

namespace {

// One painted part: everything it says is asked of its widget's interface at the moment, so
// a renamed tab or a row that became current reads right without an update.
class CAccessiblePart : public QAccessibleInterface, public QAccessibleActionInterface
{
public:
    CAccessiblePart(const CPartedAccessible* owner, int index) : m_owner(owner), m_index(index) {}

    bool isValid() const override
    {
        // A cached part becomes invalid once the owner's PartCount drops to or below its index,
        // and it then answers empty text, an empty rect, NoRole and the invisible state.
        return m_owner && m_owner->isValid() && m_index < m_owner->PartCount();
    }
    // A part has no QObject of its own.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return m_owner->window(); }
    QAccessibleInterface* parent() const override
    {
        // m_owner is stored as const, so returning it as the parent needs the const_cast.
        return const_cast<CPartedAccessible*>(m_owner);
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }

    QString text(QAccessible::Text t) const override
    {
        if (!isValid())
            return {};
        if (t == QAccessible::Name)
            return m_owner->PartName(m_index);
        if (t == QAccessible::Description)
            return m_owner->PartDescription(m_index);
        return {};
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override
    {
        if (!isValid())
            return {};
        // PartRect is in widget coordinates. The point is mapped to the screen, which is what
        // accessibility clients expect; the size is kept.
        const QRect r = m_owner->PartRect(m_index);
        const QWidget* w = m_owner->widget();
        return QRect(w->mapToGlobal(r.topLeft()), r.size());
    }
    QAccessible::Role role() const override
    {
        return isValid() ? m_owner->PartRole(m_index) : QAccessible::NoRole;
    }
    QAccessible::State state() const override
    {
        if (!isValid()) {
            QAccessible::State gone;
            gone.invisible = true;
            return gone;
        }
        return m_owner->PartState(m_index);
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::ActionInterface)
            return static_cast<QAccessibleActionInterface*>(this);
        return nullptr;
    }
    QStringList actionNames() const override
    {
        // Only parts the owner says can be pressed offer the press action. doAction checks the
        // same condition again before acting.
        if (isValid() && m_owner->CanPressPart(m_index))
            return {pressAction()};
        return {};
    }
    void doAction(const QString& name) override
    {
        if (name == pressAction() && isValid() && m_owner->CanPressPart(m_index))
            const_cast<CPartedAccessible*>(m_owner)->PressPart(m_index);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    const CPartedAccessible* m_owner;
    int m_index;
};

} // namespace

CPartedAccessible::CPartedAccessible(QWidget* widget, QAccessible::Role role)
    : QAccessibleWidget(widget, role)
{}

CPartedAccessible::~CPartedAccessible()
{
    // The registry owns the part interfaces, so they are freed through their ids rather than
    // deleted directly.
    for (const auto& [index, id] : m_parts)
        QAccessible::deleteAccessibleInterface(id);
}

QAccessible::State CPartedAccessible::PartState(int index) const
{
    QAccessible::State s;
    const QWidget* w = widget();
    // A part counts as invisible when its widget is hidden or its rectangle lies wholly outside
    // the widget.
    if (!w->isVisible() || !PartRect(index).intersects(w->rect()))
        s.invisible = true;
    if (!w->isEnabled())
        s.disabled = true;
    return s;
}

int CPartedAccessible::childCount() const
{
    return PartCount() + QAccessibleWidget::childCount();
}

int CPartedAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    // A cached part whose index is now past PartCount reports -1 rather than a stale position.
    for (const auto& [index, id] : m_parts)
        if (QAccessible::accessibleInterface(id) == child)
            return index < PartCount() ? index : -1;
    const int widgetIndex = QAccessibleWidget::indexOfChild(child);
    // Widget children come after the parts, hence the PartCount offset.
    return widgetIndex < 0 ? -1 : PartCount() + widgetIndex;
}

QAccessibleInterface* CPartedAccessible::child(int index) const
{
    if (index < 0)
        return nullptr;
    if (index < PartCount())
        return Part(index);
    return QAccessibleWidget::child(index - PartCount());
}

QAccessibleInterface* CPartedAccessible::childAt(int x, int y) const
{
    // The incoming point is global, so it is mapped into widget coordinates before PartRect is
    // tested. The first part containing it wins, and only then are child widgets tried.
    const QPoint local = widget()->mapFromGlobal(QPoint(x, y));
    for (int i = 0; i < PartCount(); ++i)
        if (PartRect(i).contains(local))
            return Part(i);
    return QAccessibleWidget::childAt(x, y);
}

QAccessibleInterface* CPartedAccessible::Part(int index) const
{
    if (index < 0 || index >= PartCount())
        return nullptr;
    // Created lazily and cached, so repeated calls for the same index return the same registered
    // interface.
    auto it = m_parts.find(index);
    if (it == m_parts.end()) {
        auto* part = new CAccessiblePart(this, index);
        it = m_parts.emplace(index, QAccessible::registerAccessibleInterface(part)).first;
    }
    return QAccessible::accessibleInterface(it->second);
}

void CPartedAccessible::NotifyPartFocus(int index)
{
    // Part returns null for an out-of-range index, so no event is sent in that case.
    if (QAccessibleInterface* part = Part(index)) {
        QAccessibleEvent event(part, QAccessible::Focus);
        QAccessible::updateAccessibility(&event);
    }
}

void NotifyAccessiblePartFocus(QWidget* widget, int index)
{
    // Returns early when no accessibility client is active, which avoids creating interfaces. The
    // cast succeeds only for widgets whose accessible interface is a CPartedAccessible.
    if (!widget || !QAccessible::isActive())
        return;
    if (auto* parted = dynamic_cast<CPartedAccessible*>(QAccessible::queryAccessibleInterface(widget)))
        parted->NotifyPartFocus(index);
}

} // namespace kf
