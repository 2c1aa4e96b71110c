#include "ui/optiongridview.h"
#include "core/uitext.h"

#include "core/conversionoptions.h"
#include "core/pagenumbers.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QToolTip>
#include <QTreeWidget>
#include <QValidator>

namespace pw {

namespace {

// The words the grid keeps ("ALL PAGES", "YES", "NO") as the user reads them; the grid itself,
// the settings file and the converter keep the English words. A password is shown as typed.
QString Shown(int row, const std::string& value)
{
    if (row != OptionGrid::Password && (value == kAllPages || value == "YES" || value == "NO"))
        return QString::fromUtf8(Tr(value.c_str()));
    return QString::fromStdString(value);
}

// Keeps a page number the converter cannot take out of the text box: the keystroke (or the
// paste) that would make one is not taken, and the box says why.
class PageFieldValidator : public QValidator
{
public:
    PageFieldValidator(QLineEdit* box, const int& row) : QValidator(box), m_box(box), m_row(row) {}

    State validate(QString& input, int&) const override
    {
        if (!OptionGrid::Refuses(m_row, input.toStdString()))
            return Acceptable;
        QToolTip::showText(m_box->mapToGlobal(QPoint(0, m_box->height())),
                           QString::fromStdString(Fill(Tr("The %1."), {PageNumberTooLargeText(input.toStdString())})),
                           m_box);
        return Invalid;
    }

private:
    QLineEdit* m_box;
    const int& m_row;
};

} // namespace

OptionGridView::OptionGridView(QWidget* window, const QRect& area) : QObject(window), m_window(window)
{
    m_LV2 = new QTreeWidget(window);
    m_LV2->setObjectName(QStringLiteral("LV2"));
    m_LV2->setGeometry(area);
    m_LV2->setColumnCount(2);
    m_LV2->setHeaderLabels({QString::fromUtf8(Tr("Option")), QString::fromUtf8(Tr("Value"))});
    m_LV2->setRootIsDecorated(false);
    m_LV2->setUniformRowHeights(true);
    m_LV2->setFrameShape(QFrame::NoFrame);
    m_LV2->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_LV2->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_LV2->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_LV2->header()->setSectionsMovable(false);
    // The value column takes exactly what the option column leaves, so that the cells and
    // the editors over them end at the grid's edge.
    m_LV2->header()->setStretchLastSection(false);
    m_LV2->header()->setSectionResizeMode(0, QHeaderView::Fixed);
    m_LV2->header()->setSectionResizeMode(1, QHeaderView::Stretch);
    m_LV2->header()->resizeSection(0, 142);
    for (int row = 0; row < OptionGrid::kRows; ++row)
        new QTreeWidgetItem(m_LV2, {QString::fromUtf8(Tr(OptionGrid::Label(row).c_str())), QString()});
    connect(m_LV2, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item, int) {
        OpenEditor(m_LV2->indexOfTopLevelItem(item));
    });

    m_txtValue = new QLineEdit(window);
    m_txtValue->setObjectName(QStringLiteral("txtValue"));
    m_txtValue->hide();
    connect(m_txtValue, &QLineEdit::textChanged, this, &OptionGridView::ValueTextChanged);
    m_txtValue->setValidator(new PageFieldValidator(m_txtValue, m_editRow));

    m_cmbYesNo = new QComboBox(window);
    m_cmbYesNo->setObjectName(QStringLiteral("cmbYesNo"));
    for (const std::string& choice : OptionGrid::Choices())
        m_cmbYesNo->addItem(Shown(OptionGrid::PageBreaks, choice), QString::fromStdString(choice));
    m_cmbYesNo->hide();
    connect(m_cmbYesNo, &QComboBox::activated, this, &OptionGridView::ValueChosen);

    m_grid.Fill();
    for (int row = 0; row < OptionGrid::kRows; ++row)
        RefreshGridRow(row);
}

void OptionGridView::RefreshGridRow(int row)
{
    if (QTreeWidgetItem* item = m_LV2->topLevelItem(row))
        item->setText(1, Shown(row, m_grid.Value(row)));
}

void OptionGridView::OpenEditor(int row)
{
    if (row < 0 || row >= OptionGrid::kRows)
        return;
    m_editRow = row;
    QTreeWidgetItem* item = m_LV2->topLevelItem(row);
    const QRect cell = m_LV2->visualItemRect(item);
    const int left = m_LV2->header()->sectionPosition(1);
    const QPoint topLeft = m_LV2->viewport()->mapTo(m_window, QPoint(left, cell.top()));
    const QRect area(topLeft.x(), topLeft.y() - 1, m_LV2->header()->sectionSize(1),
                     cell.height() + 2);
    if (OptionGrid::EditorFor(row) == OptionGrid::Editor::Choice) {
        m_txtValue->hide();
        m_cmbYesNo->setGeometry(area);
        m_cmbYesNo->setCurrentIndex(m_cmbYesNo->findData(QString::fromStdString(m_grid.Value(row))));
        m_cmbYesNo->show();
        m_cmbYesNo->raise();
        m_cmbYesNo->setFocus();
        return;
    }
    m_cmbYesNo->hide();
    m_txtValue->setGeometry(area);
    m_txtValue->show();
    m_txtValue->raise();
    m_txtValue->setText(Shown(row, m_grid.EditorText(row)));
    // setText above reports no change when the text box already held that text.
    ValueTextChanged(m_txtValue->text());
    m_txtValue->setFocus();
    m_txtValue->selectAll();
}

void OptionGridView::HideEditors()
{
    m_txtValue->hide();
    m_cmbYesNo->hide();
}

void OptionGridView::ValueTextChanged(const QString& text)
{
    if (m_txtValue->isHidden() || m_editRow < 0)
        return;
    m_grid.TextChanged(m_editRow, text.toStdString());
    RefreshGridRow(m_editRow);
}

void OptionGridView::ValueChosen(int index)
{
    if (m_editRow < 0)
        return;
    m_grid.Choose(m_editRow, m_cmbYesNo->itemData(index).toString().toStdString());
    RefreshGridRow(m_editRow);
}

} // namespace pw
