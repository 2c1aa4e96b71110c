/*
 * Builds the frame the choosers share: the constructor makes the vertical column, and AddList and
 * AddButtonRow append the list and the button row in the order they are called. Their signals go
 * to the subclass's OnOk, OnBack and UpdateButtons. showEvent sizes and places the window once, on
 * its first show.
 */
#include "content/ui/chooserdialog.h"

#include "content/ui/chooserlist.h"
#include "skin/ui/anibutton.h"
#include "skin/ui/skinpixmaps.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

namespace kf {

bool SameChooserName(std::u16string_view a, std::u16string_view b)
{
    // The comparison ignores case, so "Basics" and "BASICS" count as the same name.
    return QString::compare(ToQString(a), ToQString(b), Qt::CaseInsensitive) == 0;
}

CChooserDialog::CChooserDialog(const CControlAspect* look, TextLookup texts, QWidget* parent)
    : COwnerDrawDialog(look, std::move(texts), parent)
{
    m_column = new QVBoxLayout(this);
    m_column->setSpacing(8);
}

void CChooserDialog::AddList(int minimumHeight)
{
    m_list = new CChooserList(Look(), this);
    m_list->setMinimumSize(420, minimumHeight);
    // Stretch 1 gives the list all the spare height when the dialog grows.
    m_column->addWidget(m_list, 1);
    // A double click on an entry chooses it, as the OK button and Enter do.
    connect(m_list, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem*) { OnOk(); });
    // Each change of selection lets the subclass enable or disable its buttons.
    connect(m_list, &QListWidget::itemSelectionChanged, this, [this] { UpdateButtons(); });
}

QHBoxLayout* CChooserDialog::AddButtonRow(std::u16string_view leftKey, std::u16string_view okKey)
{
    auto* buttons = new QHBoxLayout();
    m_back = new CAniButton(Look(), Text(leftKey), this);
    m_ok = new CAniButton(Look(), Text(okKey), this);
    m_cancel = new CAniButton(Look(), Text(u"IDS_CT_CANCEL"), this);
    m_ok->SetDefault(true);
    buttons->addWidget(m_back);
    // The stretch keeps the left button at the left and pushes OK and Cancel to the right edge.
    buttons->addStretch(1);
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    m_column->addLayout(buttons);
    connect(m_ok, &QAbstractButton::clicked, this, [this] { OnOk(); });
    connect(m_back, &QAbstractButton::clicked, this, [this] { OnBack(); });
    // Cancel closes the dialog directly, with no subclass hook.
    connect(m_cancel, &QAbstractButton::clicked, this, &QDialog::reject);
    return buttons;
}

void CChooserDialog::StyleLabel(QLabel* label) const
{
    if (!Look())
        return;
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, LookQColor(*Look(), LookColor::DialogText));
    label->setPalette(pal);
    label->setFont(LookQFont(*Look(), LookFont::Dialog));
}

void CChooserDialog::showEvent(QShowEvent* event)
{
    COwnerDrawDialog::showEvent(event);
    // Later shows keep the dialog where it already is.
    if (m_placed)
        return;
    m_placed = true;
    // The size is taken before moving because the top-right placement subtracts the width: a
    // dialog 500 wide given the corner (900, 100) opens at (400, 100).
    adjustSize();
    if (m_topRight)
        move(m_topRight->x() - width(), m_topRight->y());
    else if (QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
}

} // namespace kf
