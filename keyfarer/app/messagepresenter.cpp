/*
 * Shows the program's messages in a Qt message box titled Keyfarer. The style's icon part picks
 * the box icon, and its button part picks a fixed list of buttons. Each button is captioned from
 * the resource text of its key, or from an English fallback, and is tied to a dialog result. Show
 * returns the result of the button clicked.
 */
#include "messagepresenter.h"

#include "content/resstring.h"
#include "platform/codes.h"
#include "platform/qt/qtext.h"

#include <QMessageBox>
#include <QPushButton>

#include <vector>

namespace kf {

namespace {

struct ButtonSpec
{
    const char16_t* key;
    const char* fallback;
    int result;
};

// Button styles outside the five listed give a single OK.
std::vector<ButtonSpec> ButtonsFor(unsigned style)
{
    switch (MessageButtons(style)) {
    case kMbOkCancel: return {{u"IDS_CT_OK", "OK", kIdOk}, {u"IDS_CT_CANCEL", "Cancel", kIdCancel}};
    case kMbAbortRetryIgnore: return {{u"IDS_CT_ABORT", "Abort", kIdAbort}, {u"IDS_CT_RETRY", "Retry", kIdRetry}, {u"IDS_CT_IGNORE", "Ignore", kIdIgnore}};
    case kMbYesNoCancel: return {{u"IDS_CT_YES", "Yes", kIdYes}, {u"IDS_CT_NO", "No", kIdNo}, {u"IDS_CT_CANCEL", "Cancel", kIdCancel}};
    case kMbYesNo: return {{u"IDS_CT_YES", "Yes", kIdYes}, {u"IDS_CT_NO", "No", kIdNo}};
    case kMbRetryCancel: return {{u"IDS_CT_RETRY", "Retry", kIdRetry}, {u"IDS_CT_CANCEL", "Cancel", kIdCancel}};
    default: return {{u"IDS_CT_OK", "OK", kIdOk}};
    }
}

class StandardPresenter : public MessagePresenter
{
public:
    int Show(QWidget* owner, std::u16string_view text, unsigned style) override
    {
        QMessageBox box(owner);
        box.setWindowTitle(QStringLiteral("Keyfarer"));
        box.setText(ToQString(text));
        switch (MessageIcon(style)) {
        case kMbIconError: box.setIcon(QMessageBox::Critical); break;
        case kMbIconQuestion: box.setIcon(QMessageBox::Question); break;
        case kMbIconWarning: box.setIcon(QMessageBox::Warning); break;
        case kMbIconInformation: box.setIcon(QMessageBox::Information); break;
        default: break;
        }
        const auto specs = ButtonsFor(style);
        std::vector<std::pair<QAbstractButton*, int>> buttons;
        for (const auto& s : specs) {
            const QString caption = ToQString(GetResString(s.key, FromQString(QString::fromLatin1(s.fallback))));
            // The role does not decide the result; after exec each button is matched to its result
            // through the stored pointer.
            buttons.emplace_back(box.addButton(caption, QMessageBox::AcceptRole), s.result);
        }
        // Escape answers like the choice that changes nothing.
        box.setEscapeButton(buttons.back().first);
        box.exec();
        for (const auto& [button, result] : buttons) {
            if (box.clickedButton() == button)
                return result;
        }
        // When none of the listed buttons was clicked, the last one's result is returned, the same
        // answer as Escape: Cancel for OK/Cancel, and OK for a lone OK.
        return specs.back().result;
    }
};

} // namespace

std::unique_ptr<MessagePresenter> MakeStandardMessagePresenter()
{
    return std::make_unique<StandardPresenter>();
}

} // namespace kf
