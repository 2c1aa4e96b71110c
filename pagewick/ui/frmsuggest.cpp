/*
 * Collects a name, an email address and a comment in a modal skinned dialog and sends them as one
 * GET request, whose address BuildFeedbackAddress builds from the context's feedback endpoint.
 * Send checks the three fields in order. At the first empty one it shows a prompt in the status
 * label and moves focus to that field. Otherwise it disables Send and starts the request. Finished
 * receives every reply from this dialog's network manager. It shows the outcome, turns Send back
 * on only after a failure, and emits Answered either way.
 */
#include "ui/frmsuggest.h"
#include "core/uitext.h"

#include "core/feedbackaddress.h"
#include "ui/imagebutton.h"
#include "ui/skin.h"

#include <QLabel>
#include <QLineEdit>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QUrl>

namespace pw {

namespace {
// Thirty seconds. Qt aborts a transfer that stalls this long, and Finished then receives it as an
// error.
constexpr int kTransferTimeoutMs = 30000;
}

frmSuggest::frmSuggest(const AppContext& context, QWidget* parent)
    : SkinnedWindow(*context.skin, QStringLiteral("suggest_bg"), parent), m_context(context),
      m_network(new QNetworkAccessManager(this))
{
    setObjectName(QStringLiteral("frmSuggest"));
    setWindowTitle(QString::fromUtf8(Tr("Feedback")));
    setStyleSheet(Skin::StyleSheet());
    setModal(true);
    const Skin& skin = WindowSkin();

    m_txtName = new QLineEdit(this);
    m_txtName->setObjectName(QStringLiteral("txtName"));
    // setMaxLength limits the line edits. QPlainTextEdit has no such limit, so LimitComment caps
    // the comment instead.
    m_txtName->setMaxLength(kNameLimit);
    m_txtName->setGeometry(24, 80, 392, 30);
    m_txtEMail = new QLineEdit(this);
    m_txtEMail->setObjectName(QStringLiteral("txtEMail"));
    m_txtEMail->setMaxLength(kEMailLimit);
    m_txtEMail->setGeometry(24, 136, 392, 30);
    m_txtComment = new QPlainTextEdit(this);
    m_txtComment->setObjectName(QStringLiteral("txtComment"));
    m_txtComment->setGeometry(24, 192, 392, 150);
    // Tab moves to the next control instead of putting a tab into the comment.
    m_txtComment->setTabChangesFocus(true);
    connect(m_txtComment, &QPlainTextEdit::textChanged, this, &frmSuggest::LimitComment);

    m_lblSending = new QLabel(this);
    m_lblSending->setObjectName(QStringLiteral("lblSending"));
    m_lblSending->setGeometry(24, 352, 392, 24);
    // Stays hidden until the first Status call.
    m_lblSending->hide();

    m_imgSend = new ImageButton(skin, QStringLiteral("btn_send"), QString::fromUtf8(Tr("Send")), this);
    m_imgSend->setObjectName(QStringLiteral("imgSend"));
    m_imgSend->setToolTip(QString::fromUtf8(Tr("Send your feedback now")));
    m_imgSend->move(312, 408);
    connect(m_imgSend, &QAbstractButton::clicked, this, &frmSuggest::Send);
    auto* back = new ImageButton(skin, QStringLiteral("btn_back"), QString::fromUtf8(Tr("Back")), this);
    back->setObjectName(QStringLiteral("imgBack"));
    back->setToolTip(QString::fromUtf8(Tr("back to main")));
    back->move(200, 408);
    connect(back, &QAbstractButton::clicked, this, &QDialog::reject);
    auto* exit = new ImageButton(skin, QStringLiteral("btn_close"), QString::fromUtf8(Tr("Exit")), this);
    exit->setObjectName(QStringLiteral("imgExit"));
    exit->setToolTip(QString::fromUtf8(Tr("Exit")));
    exit->move(400, 8);
    connect(exit, &QAbstractButton::clicked, this, &QDialog::reject);

    // One slot handles every reply, since the dialog keeps no pointer to the reply it started.
    connect(m_network, &QNetworkAccessManager::finished, this, &frmSuggest::Finished);
}

// Cuts the comment to kCommentLimit characters after each change, so a paste of kCommentLimit + 10
// characters keeps the first kCommentLimit. setPlainText fires textChanged again, but that call
// returns at once because the text is now within the limit.
void frmSuggest::LimitComment()
{
    const QString text = m_txtComment->toPlainText();
    if (text.size() <= kCommentLimit)
        return;
    m_txtComment->setPlainText(text.left(kCommentLimit));
    // Puts the caret at the end of the kept text, so typing goes on from there.
    m_txtComment->moveCursor(QTextCursor::End);
}

void frmSuggest::Status(const QString& text, QWidget* focus)
{
    m_lblSending->setText(text);
    m_lblSending->show();
    // With a null focus, the keyboard focus stays where it is.
    if (focus)
        focus->setFocus();
}

void frmSuggest::Send()
{
    if (m_txtName->text().isEmpty())
        return Status(QString::fromUtf8(Tr("Your Name?")), m_txtName);
    if (m_txtEMail->text().isEmpty())
        return Status(QString::fromUtf8(Tr("Your Email?")), m_txtEMail);
    if (m_txtComment->toPlainText().isEmpty())
        return Status(QString::fromUtf8(Tr("Comment?")), m_txtComment);
    Status(QString::fromUtf8(Tr("Sending...")), nullptr);
    // Disabled so that further clicks cannot start another request. Only a failed reply turns it
    // back on, so after a success it stays off.
    m_imgSend->setEnabled(false);

    const std::string address = BuildFeedbackAddress(
        m_context.feedbackEndpoint.toStdString(), m_txtName->text().toStdString(),
        m_txtEMail->text().toStdString(), m_txtComment->toPlainText().toStdString());
    // The address is parsed as text that is already percent-encoded, and StrictMode does not
    // repair characters that are not allowed there.
    QNetworkRequest request(QUrl::fromEncoded(QByteArray::fromStdString(address), QUrl::StrictMode));
    request.setTransferTimeout(kTransferTimeoutMs);
    m_network->get(request);
}

void frmSuggest::Finished(QNetworkReply* reply)
{
    // deleteLater keeps the reply alive while its error is read below.
    reply->deleteLater();
    if (reply->error() == QNetworkReply::NoError) {
        Status(QString::fromUtf8(Tr("Finished.")), nullptr);
    } else {
        Status(QString::fromUtf8(Tr("Not sent: %1")).arg(reply->errorString()), nullptr);
        m_imgSend->setEnabled(true);
    }
    // Emitted after success and failure alike.
    emit Answered();
}

} // namespace pw
