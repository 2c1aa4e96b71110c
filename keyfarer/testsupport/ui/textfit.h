#pragma once

// TextFit: finds the texts of a window that its controls cut or let run past their edge, the
// fault a longer translation (German runs about a third longer than English) brings. It looks
// at labels (one line or wrapped), buttons and boxes, drop-down lists (any entry may be the
// chosen one), the skinned group boxes' titles, the entries of item lists and the texts a
// widget paints itself (through a reader the test gives), and draws each window it checks
// into textfit/<name>.png in the working folder, to look at when a text is reported.

#include "skin/ui/skingroupbox.h"
#include "skin/ui/tavroheaderctrl.h"
#include "skin/ui/tavrosimplegrid.h"
#include "platform/qt/qtext.h"

#include <QAbstractButton>
#include <QListView>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTest>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace kf::test {

class TextFit
{
public:
    // How much of a list's width its entries' text may use, for a list that draws its entries
    // itself (marks, insets, a bold name): the room for a row's text, and the texts it shows.
    struct ListEntry
    {
        QString text;
        QFont font;
        int wrapHeight = 0; // set: the text wraps within the room into at most this height
    };
    using ListReader = std::function<bool(QListView*, int row, int& room,
                                          std::vector<ListEntry>& texts)>;

    // A list whose entries are read by reader instead of as plain rows with an inset of 12.
    void SetListReader(ListReader reader) { m_listReader = std::move(reader); }

    // The texts a widget paints itself (a chart's names and marks), each with the width it may
    // take; the reader returns false for a widget it does not know.
    struct PaintedText
    {
        QString text;
        QFont font;
        int room = 0;
    };
    using PaintedReader = std::function<bool(QWidget*, std::vector<PaintedText>& texts)>;
    void SetPaintedReader(PaintedReader reader) { m_paintedReader = std::move(reader); }

    void Check(QWidget* window, const QString& name)
    {
        window->show();
        for (int i = 0; i < 3; ++i) {
            QApplication::processEvents();
            QTest::qWait(10);
        }
        QDir().mkpath(QStringLiteral("textfit"));
        window->grab().save(QStringLiteral("textfit/%1.png").arg(name));
        for (QWidget* w : window->findChildren<QWidget*>()) {
            if (w->isVisibleTo(window) && w->width() > 0)
                CheckControl(w, name);
        }
    }
    const std::vector<std::string>& Misfits() const { return m_misfits; }

private:
    void Report(const QString& window, QWidget* w, const QString& text, int need, int room)
    {
        m_misfits.push_back(QStringLiteral("%1: %2 \"%3\" needs %4 px, has %5")
                                .arg(window, QString::fromLatin1(w->metaObject()->className()),
                                     text.left(60))
                                .arg(need)
                                .arg(room)
                                .toStdString());
    }

    void CheckControl(QWidget* w, const QString& window)
    {
        std::vector<PaintedText> painted;
        if (m_paintedReader && m_paintedReader(w, painted)) {
            for (const PaintedText& p : painted) {
                const int need = QFontMetrics(p.font).horizontalAdvance(p.text);
                if (need > p.room)
                    Report(window, w, p.text, need, p.room);
            }
            return;
        }
        const QFontMetrics fm(w->font());
        if (auto* label = qobject_cast<QLabel*>(w)) {
            const QString text = label->text();
            if (text.isEmpty() || Qt::mightBeRichText(text))
                return;
            const QRect room = label->contentsRect();
            if (label->wordWrap()) {
                const int need = label->heightForWidth(label->width());
                if (need > label->height() + 1)
                    Report(window, w, text, need, label->height());
            } else {
                int widest = 0;
                for (const QString& line : text.split(QLatin1Char('\n')))
                    widest = std::max(widest, fm.horizontalAdvance(line));
                if (widest > room.width() + 1)
                    Report(window, w, text, widest, room.width());
            }
        } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
            if (!button->text().isEmpty() && button->sizeHint().width() > button->width() + 1)
                Report(window, w, button->text(), button->sizeHint().width(), button->width());
        } else if (auto* list = qobject_cast<QComboBox*>(w)) {
            // The closed list shows the chosen entry; any entry may be the chosen one.
            int widest = 0;
            QString longest;
            for (int i = 0; i < list->count(); ++i)
                if (fm.horizontalAdvance(list->itemText(i)) > widest) {
                    widest = fm.horizontalAdvance(list->itemText(i));
                    longest = list->itemText(i);
                }
            QStyleOptionComboBox option;
            option.initFrom(list);
            const int need = list->style()
                                 ->sizeFromContents(QStyle::CT_ComboBox, &option,
                                                    QSize(widest, fm.height()), list)
                                 .width();
            if (widest > 0 && need > list->width() + 1)
                Report(window, w, longest, need, list->width());
        } else if (auto* group = qobject_cast<CSkinGroupBox*>(w)) {
            const int need = fm.horizontalAdvance(group->Title()) + 16;
            if (!group->Title().isEmpty() && need > group->width())
                Report(window, w, group->Title(), need, group->width());
        } else if (auto* view = qobject_cast<QListView*>(w)) {
            CheckEntries(view, window);
        } else if (auto* grid = qobject_cast<CTavroSimpleGrid*>(w)) {
            CheckGrid(grid, window);
        }
    }

    // Every entry of the list, not only those scrolled into view: the user scrolls to them.
    void CheckEntries(QListView* view, const QString& window)
    {
        if (!view->model())
            return;
        for (int row = 0; row < view->model()->rowCount(view->rootIndex()); ++row) {
            int room = view->viewport()->width() - 12;
            std::vector<ListEntry> texts;
            if (!m_listReader || !m_listReader(view, row, room, texts)) {
                room = view->viewport()->width() - 12;
                texts = {{view->model()->index(row, 0, view->rootIndex()).data().toString(), view->font()}};
            }
            for (const ListEntry& entry : texts) {
                const QFontMetrics fm(entry.font);
                if (entry.text.isEmpty())
                    continue;
                if (entry.wrapHeight > 0) {
                    const int need = fm.boundingRect(QRect(0, 0, room, 100000),
                                                     Qt::AlignTop | Qt::AlignLeft | Qt::TextWordWrap,
                                                     entry.text)
                                         .height();
                    if (need > entry.wrapHeight)
                        Report(window, view, entry.text, need, entry.wrapHeight);
                } else if (fm.horizontalAdvance(entry.text) > room) {
                    Report(window, view, entry.text, fm.horizontalAdvance(entry.text), room);
                }
            }
        }
    }

    // A grid's column titles and cells within their columns (8 pixels kept on either side).
    void CheckGrid(CTavroSimpleGrid* grid, const QString& window)
    {
        const CSimpleGridData& data = grid->Data();
        auto* header = grid->findChild<CTavroHeaderCtrl*>();
        const QFontMetrics titles(header ? header->font() : grid->font());
        const QFontMetrics cells(grid->font());
        for (int col = 0; col < data.ColumnCount(); ++col) {
            const GridColumn& column = data.Columns()[size_t(col)];
            const int room = column.width - 16;
            const QString title = ToQString(column.title);
            if (titles.horizontalAdvance(title) > room)
                Report(window, grid, title, titles.horizontalAdvance(title), room);
            for (int row = 0; row < data.RowCount(); ++row) {
                const QString text = ToQString(data.CellText(row, col));
                if (cells.horizontalAdvance(text) > room)
                    Report(window, grid, text, cells.horizontalAdvance(text), room);
            }
        }
    }

    std::vector<std::string> m_misfits;
    ListReader m_listReader;
    PaintedReader m_paintedReader;
};

} // namespace kf::test
