/*
 * Shows a ConversionQueue as a flat two-column table of path and format, and registers itself as
 * the queue's listener. The queue's insert, remove and clear notifications come in pairs, one
 * before the change and one after. They map onto Qt's begin/end row and reset calls, so views see
 * the row count change only between the two. The destructor removes the listener so that the queue
 * stops calling a destroyed model.
 */
#include "ui/queuemodel.h"
#include "core/uitext.h"

#include <QFile>

namespace pw {

QueueModel::QueueModel(ConversionQueue& queue, QObject* parent)
    : QAbstractTableModel(parent), m_queue(queue)
{
    m_queue.SetListener(this);
}

QueueModel::~QueueModel()
{
    m_queue.SetListener(nullptr);
}

int QueueModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent would be a cell; the table has no child rows.
    return parent.isValid() ? 0 : m_queue.Count();
}

int QueueModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 2;
}

QVariant QueueModel::data(const QModelIndex& index, int role) const
{
    // Guards against a view asking for a row the queue no longer holds.
    if (!index.isValid() || index.row() >= m_queue.Count())
        return QVariant();
    const QueueEntry& entry = m_queue.At(index.row());
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole) {
        const std::string& text = index.column() == 0 ? entry.path : entry.format;
        // Both columns are turned from the local 8-bit file-name encoding into a QString.
        return QFile::decodeName(QByteArray::fromStdString(text));
    }
    if (role == Qt::TextAlignmentRole && index.column() == 1)
        return int(Qt::AlignCenter);
    return QVariant();
}

QVariant QueueModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QVariant();
    // Any section other than 0 is labelled Format.
    return QString::fromUtf8(Tr(section == 0 ? "FileName" : "Format"));
}

void QueueModel::QueueAboutToInsert(int position)
{
    // The queue reports one row at a time, so the first and last rows are the same.
    beginInsertRows(QModelIndex(), position, position);
}

void QueueModel::QueueInserted()
{
    endInsertRows();
}

void QueueModel::QueueAboutToRemove(int position)
{
    beginRemoveRows(QModelIndex(), position, position);
}

void QueueModel::QueueRemoved()
{
    endRemoveRows();
}

void QueueModel::QueueAboutToClear()
{
    beginResetModel();
}

void QueueModel::QueueCleared()
{
    endResetModel();
}

} // namespace pw
