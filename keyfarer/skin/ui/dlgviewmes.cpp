/*
 * Builds the skinned message box: an optional icon cut from the look's message icon strip, the
 * message text sized to its longest line, and one animated button per entry of Buttons(). Each
 * button ends the dialog with its own result. The first button is both default and focused, and
 * Escape and the close button go through reject to CloseResult. Showing the box raises an
 * accessibility alert. Show wraps construction and exec for the common modal call.
 */
#include "skin/ui/dlgviewmes.h"

#include "skin/ui/anibutton.h"
#include "skin/ui/skinpixmaps.h"

#include <QAccessible>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

namespace kf {

CDlgViewMes::CDlgViewMes(const CControlAspect* look, TextLookup texts, std::u16string_view text,
                         unsigned style, QWidget* parent, const QString& title)
    : COwnerDrawDialog(look, std::move(texts), parent), CViewMessage(text, style)
{
    setWindowTitle(title.isEmpty() ? QGuiApplication::applicationDisplayName() : title);
    setModal(true);

    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(18);
    auto* body = new QHBoxLayout;
    body->setSpacing(16);
    // A negative quarter means the style asks for no icon.
    const int quarter = IconQuarter(style);
    const QPixmap icons = look ? SkinPixmap(*look, skinbmp::kMessageIcons) : QPixmap();
    if (quarter >= 0 && !icons.isNull()) {
        // The strip holds four icons side by side. A 128-pixel-wide strip gives 32-pixel icons,
        // and quarter 2 starts at x 64.
        const int w = LogicalSize(icons).width() / 4;
        auto* icon = new QLabel(this);
        icon->setObjectName(QStringLiteral("icon"));
        icon->setPixmap(LogicalCopy(icons, QRect(quarter * w, 0, w, LogicalSize(icons).height())));
        icon->setAlignment(Qt::AlignTop);
        body->addWidget(icon, 0, Qt::AlignTop);
    }
    auto* label = new QLabel(ToQString(MessageText()), this);
    label->setObjectName(QStringLiteral("text"));
    label->setTextFormat(Qt::PlainText); // file names and user texts are never markup
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    if (look) {
        label->setFont(LookQFont(*look, LookFont::MessageText));
        QPalette pal = label->palette();
        pal.setColor(QPalette::WindowText, LookQColor(*look, LookColor::DialogText));
        label->setPalette(pal);
    }
    // The width of the longest line between 260 and 460 pixels, and the height the text takes
    // wrapped at that width: a fixed-size layout alone would give a long text too few lines.
    int widest = 0;
    for (const QString& line : label->text().split(QLatin1Char('\n')))
        widest = std::max(widest, label->fontMetrics().horizontalAdvance(line) + 2);
    // For example, a 600-pixel line is held to 460 and wraps, while a short 120-pixel text still
    // gets 260.
    const int width = std::clamp(widest, 260, 460);
    label->setFixedWidth(width);
    label->setMinimumHeight(label->heightForWidth(width));
    body->addWidget(label, 1, Qt::AlignVCenter);
    layout->addLayout(body);

    auto* row = new QHBoxLayout;
    row->setSpacing(20);
    row->addStretch(1);
    for (const Button& b : Buttons()) {
        auto* button = new CAniButton(look, ToQString(LookupText(Texts(), b.textKey)), this);
        const int result = b.result;
        // result is copied into the lambda, so each button ends the dialog with its own code.
        connect(button, &QAbstractButton::clicked, this, [this, result] { done(result); });
        row->addWidget(button);
        m_buttons.emplace_back(button, result);
    }
    row->addStretch(1);
    layout->addLayout(row);
    if (!m_buttons.empty()) {
        // Only the first button is marked default and takes the focus; with no buttons nothing is
        // focused.
        m_buttons.front().first->SetDefault(true);
        m_buttons.front().first->setFocus();
    }
    // The dialog takes the layout's size and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void CDlgViewMes::reject()
{
    done(CloseResult(Style()));
}

void CDlgViewMes::showEvent(QShowEvent* event)
{
    COwnerDrawDialog::showEvent(event);
    if (QAccessible::isActive()) {
        QAccessibleEvent alert(this, QAccessible::Alert);
        QAccessible::updateAccessibility(&alert);
    }
}

int CDlgViewMes::Show(const CControlAspect* look, const TextLookup& texts, std::u16string_view text,
                      unsigned style, QWidget* parent, const QString& title)
{
    // The box lives on the stack for the duration of exec, which returns the code passed to done.
    CDlgViewMes box(look, texts, text, style, parent, title);
    return box.exec();
}

} // namespace kf
