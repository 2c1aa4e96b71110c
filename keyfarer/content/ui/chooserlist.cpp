/*
 * Shows the choosers' entries as a list with custom-painted rows. CChooserList stores each entry's
 * description, style and payload in item data roles, and ChooserItemDelegate reads those roles to
 * paint each row and to size it, using fixed colours when there is no look. Separators are items
 * flagged with kSeparatorRole, with payload -1 and no item flags, so they cannot be selected.
 * Counting, payload lookup and the selection helpers all skip separators, and a click on a
 * separator or on empty space only gives the list focus.
 */
#include "content/ui/chooserlist.h"

#include "skin/ui/skinpixmaps.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyledItemDelegate>

namespace kf {
namespace {

class ChooserItemDelegate : public QStyledItemDelegate
{
public:
    ChooserItemDelegate(const CControlAspect* look, QObject* parent)
        : QStyledItemDelegate(parent), m_look(look)
    {}

    void paint(QPainter* p, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override
    {
        // The painter state is saved so the pen, brush, font and antialiasing set below do not
        // carry over to the next row. The separator branch restores it before returning early.
        p->save();
        p->setRenderHint(QPainter::Antialiasing);
        const QColor line =
            m_look ? LookQColor(*m_look, LookColor::GridLine) : QColor(200, 200, 200);
        // A separator is only a one-pixel line across the middle of the row, inset 10 pixels at
        // each end.
        if (index.data(CChooserList::kSeparatorRole).toBool()) {
            const int y = option.rect.center().y();
            p->setPen(QPen(line, 1));
            p->drawLine(option.rect.left() + 10, y, option.rect.right() - 10, y);
            p->restore();
            return;
        }
        const bool selected = option.state & QStyle::State_Selected;
        const bool hot = option.state & QStyle::State_MouseOver;
        // This 2-pixel inset on each side is why sizeHint subtracts 4 from the viewport width.
        const QRect r = option.rect.adjusted(2, 1, -2, -1);
        if (selected) {
            // The selection background comes from the lower half of the skin's list pieces image.
            // When that image is missing, a flat selection colour is used instead.
            const QPixmap pieces = m_look ? SkinPixmap(*m_look, skinbmp::kListPieces) : QPixmap();
            if (!pieces.isNull())
                DrawThreeSlice(*p, pieces,
                               QRect(0, LogicalSize(pieces).height() / 2,
                                     LogicalSize(pieces).width(), LogicalSize(pieces).height() / 2),
                               r, 6);
            else
                p->fillRect(r,
                            m_look ? LookQColor(*m_look, LookColor::Selection) : QColor(Qt::blue));
        } else if (hot && m_look) {
            // Hover is marked only when there is a look.
            p->fillRect(r, LookQColor(*m_look, LookColor::GridAltRow));
        }
        // Selected rows use the selection text colour for both the name and the description, so
        // both stay readable on the selection background.
        const QColor ink = !m_look    ? QColor(Qt::black)
                           : selected ? LookQColor(*m_look, LookColor::SelectionText)
                                      : LookQColor(*m_look, LookColor::ControlText);
        const QColor dim = !m_look    ? QColor(Qt::darkGray)
                           : selected ? LookQColor(*m_look, LookColor::SelectionText)
                                      : LookQColor(*m_look, LookColor::DisabledText);
        const QColor accent =
            m_look ? LookQColor(*m_look, LookColor::Accent) : QColor(Qt::darkBlue);

        // The style mark: a key cap, a keypad of four, a slide, a folder or a pen.
        const int style = index.data(CChooserList::kStyleRole).toInt();
        // The mark is 16 by 16, placed 8 pixels from the row's left and centred vertically: in a
        // row 40 high, its top is 12 pixels below the row's top.
        const QRect mark(r.left() + 8, r.top() + (r.height() - 16) / 2, 16, 16);
        p->setPen(QPen(selected ? ink : accent, 1.4));
        p->setBrush(Qt::NoBrush);
        switch (style) {
        case CChooserList::Keypad:
            // Four squares sit on an 8-pixel grid; i = 3 gives column 1 and row 1, so that square
            // starts at (8.5, 8.5) within the mark.
            for (int i = 0; i < 4; ++i)
                p->drawRoundedRect(QRectF(mark.left() + (i % 2) * 8 + 0.5,
                                          mark.top() + (i / 2) * 8 + 0.5, 6.5, 6.5),
                                   1.5, 1.5);
            break;
        case CChooserList::Slides:
            p->drawRect(QRectF(mark).adjusted(0.5, 2.5, -0.5, -2.5));
            p->drawLine(mark.left() + 4, mark.center().y(), mark.right() - 4, mark.center().y());
            break;
        case CChooserList::Folder: {
            QPainterPath path;
            path.moveTo(mark.left() + 0.5, mark.top() + 3.5);
            path.lineTo(mark.left() + 6.5, mark.top() + 3.5);
            path.lineTo(mark.left() + 8.5, mark.top() + 5.5);
            path.lineTo(mark.right() + 0.5, mark.top() + 5.5);
            path.lineTo(mark.right() + 0.5, mark.bottom() - 1.5);
            path.lineTo(mark.left() + 0.5, mark.bottom() - 1.5);
            path.closeSubpath();
            p->drawPath(path);
            break;
        }
        case CChooserList::FreeTyping:
            p->drawLine(mark.left() + 2, mark.bottom() - 2, mark.right() - 3, mark.top() + 3);
            p->drawLine(mark.left() + 2, mark.bottom() - 1, mark.left() + 6, mark.bottom() - 1);
            break;
        case CChooserList::Text:
            p->drawRect(QRectF(mark).adjusted(2.5, 0.5, -2.5, -0.5));
            for (int i = 0; i < 3; ++i)
                p->drawLine(mark.left() + 5, mark.top() + 5 + i * 3, mark.right() - 5,
                            mark.top() + 5 + i * 3);
            break;
        // Any other style value gets a plain rounded square.
        default:
            p->drawRoundedRect(QRectF(mark).adjusted(1.5, 1.5, -1.5, -1.5), 3, 3);
            break;
        }

        // The left inset of 32 clears the mark, which ends 24 pixels in (8 + 16).
        const QRect text = r.adjusted(kTextLeft, 3, -kTextRight, -3);
        const QString name = index.data(Qt::DisplayRole).toString();
        const QString description = index.data(CChooserList::kDescriptionRole).toString();
        QFont nameFont = option.font;
        nameFont.setBold(true);
        const QFont small = m_look ? LookQFont(*m_look, LookFont::Small) : option.font;
        const QFontMetrics nm(nameFont), sm(small);
        p->setFont(nameFont);
        p->setPen(ink);
        // With no description, the name alone is centred vertically. Otherwise the name takes one
        // line at the top and the wrapped description fills the rest of the row.
        if (description.isEmpty()) {
            p->drawText(text, Qt::AlignVCenter | Qt::AlignLeft,
                        nm.elidedText(name, Qt::ElideRight, text.width()));
        } else {
            p->drawText(QRect(text.left(), text.top(), text.width(), nm.height()),
                        Qt::AlignTop | Qt::AlignLeft,
                        nm.elidedText(name, Qt::ElideRight, text.width()));
            // The description wraps: a translated one is often longer than a line.
            p->setFont(small);
            p->setPen(dim);
            p->drawText(QRect(text.left(), text.top() + nm.height(), text.width(),
                              text.height() - nm.height()),
                        Qt::AlignTop | Qt::AlignLeft | Qt::TextWordWrap, description);
        }
        p->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // A separator row is always 9 pixels high.
        if (index.data(CChooserList::kSeparatorRole).toBool())
            return QSize(40, 9);
        QFont nameFont = option.font;
        nameFont.setBold(true);
        const QFont small = m_look ? LookQFont(*m_look, LookFont::Small) : option.font;
        // As many lines as the description takes across the list's width (one at least).
        const auto* view = qobject_cast<const QAbstractItemView*>(parent());
        // The wrap width matches the text rect that paint uses: a viewport 400 wide gives 400 - 4
        // - 32 - 6 = 358. The width is never less than 80, and 240 is assumed when there is no
        // view.
        const int width = std::max(80, (view ? view->viewport()->width() : 240) - 4 - kTextLeft - kTextRight);
        const QString description = index.data(CChooserList::kDescriptionRole).toString();
        const QFontMetrics sm(small);
        // The measuring rect is 100000 high so the height is never clipped. An empty description
        // counts as one small line.
        const int lines = description.isEmpty()
                              ? sm.height()
                              : sm.boundingRect(QRect(0, 0, width, 100000),
                                                Qt::AlignTop | Qt::AlignLeft | Qt::TextWordWrap,
                                                description)
                                    .height();
        // A 16-pixel name and two 13-pixel description lines give 16 + 26 + 10 = 52; no row is
        // shorter than 30.
        const int h = QFontMetrics(nameFont).height() + std::max(lines, sm.height()) + 10;
        return QSize(200, std::max(h, 30));
    }

    // The text's insets in a row: the mark on the left, a margin on the right.
    static constexpr int kTextLeft = 32;
    static constexpr int kTextRight = 6;

private:
    const CControlAspect* m_look;
};

} // namespace

CChooserList::CChooserList(const CControlAspect* look, QWidget* parent) : CFlatListbox(look, parent)
{
    setItemDelegate(new ChooserItemDelegate(look, this));
    // Rows differ in height with their descriptions, so each one must be sized on its own.
    setUniformItemSizes(false);
    // The descriptions wrap anew when the width changes; a list lays its rows out again on a
    // change of width (a scroll bar coming or going) only when it wraps its texts.
    setResizeMode(QListView::Adjust);
    setWordWrap(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
}

void CChooserList::AddEntry(const QString& name, const QString& description, int style, int payload)
{
    // The name is the display text, and the description also serves as the tooltip.
    auto* item = new QListWidgetItem(name);
    item->setData(kDescriptionRole, description);
    item->setData(kStyleRole, style);
    item->setData(kPayloadRole, payload);
    item->setToolTip(description);
    // Screen readers speak the description after the name, as the second line shows it.
    item->setData(Qt::AccessibleDescriptionRole, description);
    addItem(item);
}

void CChooserList::AddSeparator()
{
    auto* item = new QListWidgetItem();
    item->setData(kSeparatorRole, true);
    // Payload -1 together with no flags keeps a separator unselectable and out of CurrentPayload.
    item->setData(kPayloadRole, -1);
    item->setFlags(Qt::NoItemFlags);
    addItem(item);
}

void CChooserList::ClearEntries()
{
    clear();
}

int CChooserList::EntryCount() const
{
    int n = 0;
    for (int i = 0; i < count(); ++i)
        if (!item(i)->data(kSeparatorRole).toBool())
            ++n;
    return n;
}

int CChooserList::CurrentPayload() const
{
    const QList<QListWidgetItem*> chosen = selectedItems();
    // The result is -1 when nothing is selected, the same value separators carry.
    if (chosen.isEmpty())
        return -1;
    return chosen.front()->data(kPayloadRole).toInt();
}

int CChooserList::RowOfPayload(int payload) const
{
    for (int i = 0; i < count(); ++i)
        if (!item(i)->data(kSeparatorRole).toBool() &&
            item(i)->data(kPayloadRole).toInt() == payload)
            return i;
    return -1;
}

bool CChooserList::SelectPayload(int payload)
{
    const int row = RowOfPayload(payload);
    if (row < 0)
        return false;
    // In single selection mode, setting the current row also selects it, which fires the selection
    // signal that the dialogs connect to.
    setCurrentRow(row);
    scrollToItem(item(row));
    return true;
}

bool CChooserList::SelectFirst()
{
    // Leading separators are passed over; the result is false when the list holds no entries.
    for (int i = 0; i < count(); ++i)
        if (!item(i)->data(kSeparatorRole).toBool()) {
            setCurrentRow(i);
            scrollToItem(item(i));
            return true;
        }
    return false;
}

void CChooserList::mousePressEvent(QMouseEvent* event)
{
    const QModelIndex at = indexAt(event->position().toPoint());
    // A press on empty space or on an unselectable row is accepted here, so the base class neither
    // clears nor moves the selection.
    if (!at.isValid() || !(at.flags() & Qt::ItemIsSelectable)) {
        setFocus(Qt::MouseFocusReason);
        event->accept();
        return;
    }
    CFlatListbox::mousePressEvent(event);
}

void CChooserList::RemovePayload(int payload)
{
    const int row = RowOfPayload(payload);
    if (row < 0)
        return;
    // takeItem gives up ownership, so the item is deleted here, and the row now holds the item
    // that followed it.
    delete takeItem(row);
    // A separator that now ends the list or stands before another separator is dropped.
    if (row < count() && item(row)->data(kSeparatorRole).toBool() &&
        (row + 1 >= count() || item(row + 1)->data(kSeparatorRole).toBool()))
        delete takeItem(row);
}

} // namespace kf
