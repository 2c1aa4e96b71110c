#pragma once

// Accessible interfaces for widgets that paint several things a user can point at (the tabs
// of a tab strip, the rows of a grid, the tools of the desk's icon bar) without a widget for
// each. The widget's interface derives from CPartedAccessible and answers for its parts by
// index; each part is a child of that interface with its own name, role, state and
// rectangle, and a "press" action where the widget gives one. Part interfaces are made on
// the first request and live as long as the widget's interface; a part whose index has gone
// (fewer tabs, fewer icons) reports itself invalid.

#include <QAccessible>
#include <QAccessibleWidget>

#include <map>

namespace kf {

class CPartedAccessible : public QAccessibleWidget
{
public:
    CPartedAccessible(QWidget* widget, QAccessible::Role role);
    ~CPartedAccessible() override;

    // The parts come first among the children, then the widget's child widgets.
    virtual int PartCount() const = 0;
    virtual QAccessible::Role PartRole(int index) const = 0;
    virtual QString PartName(int index) const = 0;
    virtual QString PartDescription(int /*index*/) const { return {}; }
    // In the widget's coordinates.
    virtual QRect PartRect(int index) const = 0;
    virtual QAccessible::State PartState(int index) const;
    // False when the part has no action.
    virtual bool CanPressPart(int /*index*/) const { return false; }
    virtual void PressPart(int /*index*/) {}

    int childCount() const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* child(int index) const override;
    QAccessibleInterface* childAt(int x, int y) const override;

    // The interface of one part (made on the first request), or null when out of range.
    QAccessibleInterface* Part(int index) const;
    // Tells assistive technology that the part took the focus (the current tab or row).
    void NotifyPartFocus(int index);

    using QAccessibleWidget::widget;

private:
    mutable std::map<int, QAccessible::Id> m_parts;
};

// Sends the focus event of a part of `widget` when accessibility is on and the widget's
// interface is a CPartedAccessible (a no-op otherwise).
void NotifyAccessiblePartFocus(QWidget* widget, int index);

} // namespace kf
