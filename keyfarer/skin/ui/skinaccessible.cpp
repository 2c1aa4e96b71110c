/*
 * Gives the self-painted skinned widgets an accessible role, name, state and value, and names
 * unlabelled fields after nearby labels. SkinFactory is installed with Qt and matches a widget's
 * class name string, so unlisted classes fall through to other factories. The per-widget
 * interfaces query their widget on every call, so they always report its present state.
 * CCaptionLinker, an application-wide event filter, calls LinkFieldCaptions whenever a window is
 * shown. That function walks each unnamed field's parent layout to find a label to use as its name
 * and buddy.
 */
#include "skin/ui/skinaccessible.h"

#include "platform/qt/qtext.h"
#include "skin/ui/accessibleparts.h"
#include "skin/ui/dlgviewmes.h"
#include "skin/ui/kfsliderctrl.h"
#include "skin/ui/skingroupbox.h"
#include "skin/ui/tavropropertypage.h"
#include "skin/ui/tavrosimplegrid.h"
#include "skin/ui/tavrotabstrip.h"
#include "skin/ui/urlstatic.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>

namespace kf {

namespace {

// A widget known by a title of its own (group boxes, pages).
class CTitledAccessible : public QAccessibleWidget
{
public:
    CTitledAccessible(QWidget* widget, QAccessible::Role role, std::function<QString()> title)
        : QAccessibleWidget(widget, role), m_title(std::move(title))
    {}
    QString text(QAccessible::Text t) const override
    {
        // A name set explicitly on the widget takes priority. Otherwise the title function is
        // called on each query, so a changed title is reported at once.
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return m_title();
        return QAccessibleWidget::text(t);
    }

private:
    std::function<QString()> m_title;
};

class CSliderAccessible : public QAccessibleWidget, public QAccessibleValueInterface
{
public:
    explicit CSliderAccessible(CKFSliderCtrl* slider)
        : QAccessibleWidget(slider, QAccessible::Slider)
    {}
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return QString::number(Slider()->GetPos());
        return QAccessibleWidget::text(t);
    }
    QVariant currentValue() const override { return Slider()->GetPos(); }
    void setCurrentValue(const QVariant& value) override
    {
        // A disabled slider ignores value requests. An enabled one goes through MoveByUser, so
        // positionChanged is emitted as for a drag.
        if (Slider()->isEnabled())
            Slider()->MoveByUser(value.toInt());
    }
    QVariant maximumValue() const override { return Slider()->Maximum(); }
    QVariant minimumValue() const override { return Slider()->Minimum(); }
    QVariant minimumStepSize() const override { return 1; }

private:
    CKFSliderCtrl* Slider() const { return static_cast<CKFSliderCtrl*>(widget()); }
};

class CTabStripAccessible : public CPartedAccessible
{
public:
    explicit CTabStripAccessible(CTavroTabStrip* strip)
        : CPartedAccessible(strip, QAccessible::PageTabList)
    {}
    int PartCount() const override { return Strip()->Count(); }
    QAccessible::Role PartRole(int) const override { return QAccessible::PageTab; }
    QString PartName(int index) const override { return Strip()->TabTitle(index); }
    QRect PartRect(int index) const override { return Strip()->TabRect(index); }
    QAccessible::State PartState(int index) const override
    {
        QAccessible::State s = CPartedAccessible::PartState(index);
        s.selectable = true;
        // Exactly one tab, the strip's current one, reports itself selected.
        s.selected = index == Strip()->Current();
        return s;
    }
    bool CanPressPart(int) const override { return Strip()->isEnabled(); }
    // Pressing a tab asks the strip for it, which may be different from selecting it directly.
    void PressPart(int index) override { Strip()->RequestTab(index); }

private:
    CTavroTabStrip* Strip() const { return static_cast<CTavroTabStrip*>(widget()); }
};

// The grid's rows as list items, each read as "column: value" pairs, so a row makes sense
// without the header.
class CGridAccessible : public CPartedAccessible
{
public:
    explicit CGridAccessible(CTavroSimpleGrid* grid) : CPartedAccessible(grid, QAccessible::List) {}
    int PartCount() const override { return Grid()->Data().RowCount(); }
    QAccessible::Role PartRole(int) const override { return QAccessible::ListItem; }
    QString PartName(int row) const override
    {
        const CSimpleGridData& data = Grid()->Data();
        QStringList cells;
        for (int c = 0; c < data.ColumnCount(); ++c) {
            const QString value = ToQString(data.CellText(row, c));
            const QString title = ToQString(data.Columns()[size_t(c)].title);
            // Empty cells are skipped, and a column without a title contributes only its value.
            // For example, the pairs give "Name: a.txt, Size: 3".
            if (!value.isEmpty())
                cells << (title.isEmpty() ? value : title + QStringLiteral(": ") + value);
        }
        return cells.join(QStringLiteral(", "));
    }
    QRect PartRect(int row) const override
    {
        const QWidget* port = Grid()->viewport();
        const int h = Grid()->RowHeight();
        // Row positions are counted from the first visible row. Rows scrolled above the view get
        // negative offsets.
        return QRect(port->x(), port->y() + (row - Grid()->FirstVisibleRow()) * h, port->width(), h);
    }
    QAccessible::State PartState(int row) const override
    {
        QAccessible::State s = CPartedAccessible::PartState(row);
        s.selectable = true;
        s.focusable = true;
        s.selected = row == Grid()->CurrentRow();
        // A row reports focus only when it is the current row and the grid itself has focus.
        s.focused = s.selected && Grid()->hasFocus();
        return s;
    }
    bool CanPressPart(int) const override { return Grid()->isEnabled(); }
    void PressPart(int row) override { Grid()->SetCurrentRow(row); }

private:
    CTavroSimpleGrid* Grid() const { return static_cast<CTavroSimpleGrid*>(widget()); }
};

// The message box reads as an alert: its title as name and the message as description, so
// a screen reader speaks the whole message when the box appears.
class CMessageAccessible : public QAccessibleWidget
{
public:
    explicit CMessageAccessible(CDlgViewMes* box) : QAccessibleWidget(box, QAccessible::AlertMessage)
    {}
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Description)
            return ToQString(static_cast<CDlgViewMes*>(widget())->MessageText());
        return QAccessibleWidget::text(t);
    }
};

class CLinkAccessible : public QAccessibleWidget
{
public:
    explicit CLinkAccessible(CURLStatic* link) : QAccessibleWidget(link, QAccessible::Link) {}
    QString text(QAccessible::Text t) const override
    {
        auto* link = static_cast<CURLStatic*>(widget());
        if (t == QAccessible::Name && link->accessibleName().isEmpty())
            return link->text().remove(QLatin1Char('&'));
        if (t == QAccessible::Description || t == QAccessible::Value)
            return link->Url();
        return QAccessibleWidget::text(t);
    }
    QStringList actionNames() const override
    {
        return QStringList{pressAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& name) override
    {
        // The press action clicks the link, as the mouse would. Other actions go to the base
        // class.
        if (name == pressAction())
            static_cast<CURLStatic*>(widget())->click();
        else
            QAccessibleWidget::doAction(name);
    }
};

QAccessibleInterface* SkinFactory(const QString& className, QObject* object)
{
    // Non-widgets and unmatched classes get nullptr, which leaves them to other factories or to
    // Qt's default.
    if (!object || !object->isWidgetType())
        return nullptr;
    QWidget* w = static_cast<QWidget*>(object);
    // The names carry the namespace prefix, as they appear in the meta-object.
    if (className == QLatin1String("kf::CKFSliderCtrl"))
        return new CSliderAccessible(static_cast<CKFSliderCtrl*>(w));
    if (className == QLatin1String("kf::CTavroTabStrip"))
        return new CTabStripAccessible(static_cast<CTavroTabStrip*>(w));
    if (className == QLatin1String("kf::CTavroSimpleGrid"))
        return new CGridAccessible(static_cast<CTavroSimpleGrid*>(w));
    if (className == QLatin1String("kf::CDlgViewMes"))
        return new CMessageAccessible(static_cast<CDlgViewMes*>(w));
    if (className == QLatin1String("kf::CURLStatic"))
        return new CLinkAccessible(static_cast<CURLStatic*>(w));
    if (className == QLatin1String("kf::CSkinGroupBox")) {
        auto* box = static_cast<CSkinGroupBox*>(w);
        return new CTitledAccessible(w, QAccessible::Grouping, [box] { return box->Title(); });
    }
    if (className == QLatin1String("kf::CTavroPropertyPage")) {
        auto* page = static_cast<CTavroPropertyPage*>(w);
        return new CTitledAccessible(w, QAccessible::PropertyPage,
                                     [page] { return page->Title(); });
    }
    if (className == QLatin1String("kf::CSkinPreviewCtrl"))
        return new QAccessibleWidget(w, QAccessible::Graphic);
    return nullptr;
}

// Fields that show a value but carry no text of their own to be named by.
bool IsField(const QWidget* w)
{
    // An item view whose parent is a combo box is the pop-up list, so it is skipped.
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w) ||
           qobject_cast<const QAbstractSpinBox*>(w) ||
           (qobject_cast<const QAbstractItemView*>(w) && !w->parentWidget()->inherits("QComboBox")) ||
           w->inherits("kf::CKFSliderCtrl") || w->inherits("kf::CTavroSimpleGrid") ||
           w->inherits("kf::CSkinPreviewCtrl");
}

bool HasCaption(const QWidget* field)
{
    // A field without a parent counts as captioned, so no layout search is tried.
    if (!field->accessibleName().isEmpty())
        return true;
    const QWidget* parent = field->parentWidget();
    if (!parent)
        return true;
    // Only the field's siblings are checked, so a label elsewhere that names the field is not
    // seen.
    for (const QObject* o : parent->children())
        if (auto* label = qobject_cast<const QLabel*>(o); label && label->buddy() == field)
            return true;
    return false;
}

// A label that may name a field: plain text, not yet a buddy, in the field's parent (where Qt
// looks for it).
QLabel* FreeLabel(QLayoutItem* item, const QWidget* field)
{
    auto* label = item ? qobject_cast<QLabel*>(item->widget()) : nullptr;
    // A label is rejected if it already has a buddy, has empty text, shows a pixmap, or has a
    // different parent from the field.
    if (!label || label->buddy() || label->text().trimmed().isEmpty() || !label->pixmap().isNull() ||
        label->parentWidget() != field->parentWidget())
        return nullptr;
    return label;
}

// The label to the left of the field in its grid row, or just before it in its box; searched
// through the nested layouts of the field's parent.
QLabel* CaptionInLayout(QLayout* layout, const QWidget* field)
{
    if (!layout)
        return nullptr;
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (item->widget() == field) {
            // In a grid, the cell to the left is used first. A field in column 0 falls back to the
            // cell above. An empty cell gives a null item, which FreeLabel rejects.
            if (auto* grid = qobject_cast<QGridLayout*>(layout)) {
                int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
                grid->getItemPosition(i, &row, &column, &rowSpan, &columnSpan);
                if (column > 0)
                    return FreeLabel(grid->itemAtPosition(row, column - 1), field);
                return row > 0 ? FreeLabel(grid->itemAtPosition(row - 1, column), field) : nullptr;
            }
            // In a box layout, the item just before the field is used, whether it lies to the left
            // or above.
            return i > 0 ? FreeLabel(layout->itemAt(i - 1), field) : nullptr;
        }
        // The search goes into nested layouts depth first, and the first match wins.
        if (QLabel* found = CaptionInLayout(item->layout(), field))
            return found;
    }
    return nullptr;
}

class CCaptionLinker : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Only window shows trigger linking. Returning false lets every event go on to its target.
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            auto* w = static_cast<QWidget*>(watched);
            if (w->isWindow())
                LinkFieldCaptions(w);
        }
        return false;
    }
};

} // namespace

void LinkFieldCaptions(QWidget* window)
{
    if (!window)
        return;
    // findChildren searches all descendants, so fields inside nested pages are covered too. Fields
    // that were already linked are skipped on later shows because they now have a name.
    for (QWidget* field : window->findChildren<QWidget*>()) {
        if (!IsField(field) || HasCaption(field))
            continue;
        QLabel* label = CaptionInLayout(field->parentWidget()->layout(), field);
        if (!label)
            continue;
        // Lists and combo boxes read their name from the widget alone (a combo box would say
        // its current entry), so the caption is set as the name; the buddy also gives the
        // "labelled by" relation. A buddy turns "&" into a mnemonic: such captions are not
        // made buddies.
        field->setAccessibleName(label->text());
        if (!label->text().contains(QLatin1Char('&')))
            label->setBuddy(field);
    }
}

void InstallSkinAccessibility()
{
    static bool installed = false;
    // The static flag makes repeated calls do nothing. Calls made before the application object
    // exists install nothing, and a later call can still install.
    if (installed || !qApp)
        return;
    installed = true;
    QAccessible::installFactory(SkinFactory);
    // The filter's parent is the application, so it is deleted with it.
    qApp->installEventFilter(new CCaptionLinker(qApp));
}

} // namespace kf
