/*
 * Paints list rows in the look. A selected row gets the lower half of the list-pieces picture
 * stretched across it, or the flat selection colour when the skin lacks that picture. A hovered
 * row gets the alternate grid colour. The text is then drawn left-aligned and elided. Without a
 * look, painting falls back to the stock delegate, while sizeHint pads the stock size either way.
 */
#include "skin/ui/skinitemdelegate.h"

#include "skin/ui/skinpixmaps.h"

#include <QPainter>

namespace kf {

void CSkinItemDelegate::paint(QPainter* p, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const
{
    if (!m_look)
        return QStyledItemDelegate::paint(p, option, index);
    const bool selected = option.state & QStyle::State_Selected;
    const bool hot = option.state & QStyle::State_MouseOver;
    // Inset 2 pixels at the sides and 1 at the top and bottom, so neighbouring rows' highlights do
    // not touch.
    const QRect r = option.rect.adjusted(2, 1, -2, -1);
    if (selected) {
        // The lower half of the list-pieces picture is the selection strip; the header uses the
        // upper half. Its 6-pixel ends are kept, and the middle is stretched.
        const QPixmap pieces = SkinPixmap(*m_look, skinbmp::kListPieces);
        if (!pieces.isNull())
            DrawThreeSlice(*p, pieces,
                           QRect(0, LogicalSize(pieces).height() / 2, LogicalSize(pieces).width(),
                                 LogicalSize(pieces).height() / 2), r,
                           6);
        else
            p->fillRect(r, LookQColor(*m_look, LookColor::Selection));
    } else if (hot) {
        p->fillRect(r, LookQColor(*m_look, LookColor::GridAltRow));
    }
    p->setFont(option.font);
    p->setPen(selected ? LookQColor(*m_look, LookColor::SelectionText)
              : (option.state & QStyle::State_Enabled)
                  ? LookQColor(*m_look, LookColor::ControlText)
                  : LookQColor(*m_look, LookColor::DisabledText));
    const QString text = index.data(Qt::DisplayRole).toString();
    // The text is inset 8 pixels on the left and 4 on the right, so it is elided to the row width
    // minus those 12.
    p->drawText(r.adjusted(8, 0, -4, 0), Qt::AlignVCenter | Qt::AlignLeft,
                option.fontMetrics.elidedText(text, Qt::ElideRight, r.width() - 12));
}

QSize CSkinItemDelegate::sizeHint(const QStyleOptionViewItem& option,
                                  const QModelIndex& index) const
{
    const QSize base = QStyledItemDelegate::sizeHint(option, index);
    // For example, a stock size of 100×16 becomes 116×24, because 16 + 6 = 22 is raised to the
    // 24-pixel minimum.
    return QSize(base.width() + 16, std::max(base.height() + 6, 24));
}

} // namespace kf
