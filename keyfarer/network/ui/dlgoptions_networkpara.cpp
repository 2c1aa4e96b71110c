/*
 * Builds and runs the connection page of the connection sheet: a type combo box, the direct
 * server's address and port, and four proxy fields, each under a skinned group box. The
 * constructor fills the widgets from LoadConnectionPage, and Show and State move a
 * ConnectionPageState in and out of them. Choosing a type rebuilds the state through
 * ChangeConnectionType and shows it again, which also hides or shows the proxy rows. When the page
 * is left, AcceptConnectionPage validates into a scratch copy of the settings, and only OnOK
 * copies that copy into the caller's settings.
 */
#include "network/ui/dlgoptions_networkpara.h"

#include "skin/ui/flatedit.h"
#include "skin/ui/kfcombox.h"
#include "skin/ui/skingroupbox.h"
#include "skin/ui/skinpixmaps.h"
#include "skin/ui/tavropropertysheet.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace kf {

namespace {

// Makes a label parented to parent; with a null look it keeps Qt's default font and palette,
// otherwise it takes the dialog font and dialog text colour of the look.
QLabel* Caption(const CControlAspect* look, const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    if (look) {
        label->setFont(LookQFont(*look, LookFont::Dialog));
        QPalette pal = label->palette();
        pal.setColor(QPalette::WindowText, LookQColor(*look, LookColor::DialogText));
        label->setPalette(pal);
    }
    return label;
}

} // namespace

CDlgOptions_NetworkPara::CDlgOptions_NetworkPara(const CControlAspect* look, TextLookup texts,
                                                 ConnectionSettings& settings,
                                                 ConnectionMessage message, QWidget* parent)
    : CTavroPropertyPage(look, texts, ToQString(LookupText(texts, u"IDS_WT_NETWORKPARA")), parent),
      m_settings(settings), m_message(std::move(message)), m_type(new CKFCombox(look, this)),
      m_serverAddress(new CFlatEdit(look, this)), m_serverPort(new CFlatEdit(look, this)),
      m_proxyAddress(new CFlatEdit(look, this)), m_proxyPort(new CFlatEdit(look, this)),
      m_proxyUser(new CFlatEdit(look, this)), m_proxyPassword(new CFlatEdit(look, this))
{
    // Adds one item per connection type, keyed "IDS_PROXY_TYPE_0", "IDS_PROXY_TYPE_1" and so on,
    // so the combo index equals ConnectionPageState::type.
    for (int i = 0; i < kConnectionTypes; ++i)
        m_type->addItem(Text(u"IDS_PROXY_TYPE_" + std::u16string(1, char16_t(u'0' + i))));
    m_serverAddress->setMaxLength(int(kMaxAddressLength));
    m_proxyAddress->setMaxLength(int(kMaxAddressLength));
    m_proxyUser->setMaxLength(int(kMaxProxyUserLength));
    m_proxyPassword->setMaxLength(int(kMaxProxyUserLength));
    m_proxyPassword->SetStarMask(true);
    // Port fields take at most five characters; their width is that of six zeros plus 20 pixels of
    // room for the frame.
    for (CFlatEdit* port : {m_serverPort, m_proxyPort}) {
        port->setMaxLength(5);
        port->setFixedWidth(port->fontMetrics().horizontalAdvance(QStringLiteral("000000")) + 20);
    }
    // Names used by Control to find the field that a refusal from AcceptConnectionPage points at.
    m_controls = {{"type", m_type},
                  {"serveraddress", m_serverAddress},
                  {"serverport", m_serverPort},
                  {"proxyaddress", m_proxyAddress},
                  {"proxyport", m_proxyPort},
                  {"proxyuser", m_proxyUser},
                  {"proxypassword", m_proxyPassword}};

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(4, 4, 4, 4);
    column->setSpacing(12);
    // Adds a titled group box to the column and hands back its grid through the reference, so each
    // block below fills the grid of the group made just before it.
    const auto group = [&](std::u16string_view key, QGridLayout*& grid) {
        auto* g = new CSkinGroupBox(look, Text(key), this);
        grid = new QGridLayout(g);
        grid->setHorizontalSpacing(10);
        grid->setVerticalSpacing(8);
        column->addWidget(g);
        return g;
    };
    QGridLayout* grid = nullptr;
    group(u"IDS_CT_KF_NP_OPTIONS", grid);
    grid->addWidget(m_type, 0, 0);
    // Column 1 is left empty and stretches, which keeps the combo box at its own width on the
    // left.
    grid->setColumnStretch(1, 1);

    group(u"IDS_CT_KF_NP_DIRECT", grid);
    grid->addWidget(Caption(look, Text(u"IDS_CT_KF_NP_ADDR"), this), 0, 0);
    grid->addWidget(m_serverAddress, 0, 1);
    grid->addWidget(Caption(look, Text(u"IDS_CT_KF_NP_PORT"), this), 0, 2);
    grid->addWidget(m_serverPort, 0, 3);
    grid->setColumnStretch(1, 1);

    group(u"IDS_CT_KF_NP_PROXY", grid);
    const std::pair<const char16_t*, CFlatEdit*> rows[] = {
        {u"IDS_CT_KF_NP_PROXY_ADDR", m_proxyAddress},
        {u"IDS_CT_KF_NP_PROXY_PORT", m_proxyPort},
        {u"IDS_CT_KF_NP_PROXY_USER", m_proxyUser},
        {u"IDS_CT_KF_NP_PROXY_PASS", m_proxyPassword}};
    int row = 0;
    // Each label and its edit share a row; both go into m_proxyRows so Show can hide or show the
    // whole proxy block together.
    for (const auto& [key, edit] : rows) {
        QLabel* label = Caption(look, Text(key), this);
        grid->addWidget(label, row, 0);
        grid->addWidget(edit, row++, 1, Qt::AlignLeft);
        m_proxyRows.push_back(label);
        m_proxyRows.push_back(edit);
    }
    for (CFlatEdit* e : {m_proxyAddress, m_proxyUser, m_proxyPassword})
        e->setMinimumWidth(260);
    grid->setColumnStretch(1, 1);
    // The group keeps its height while its rows are hidden, so the page does not jump.
    grid->setRowMinimumHeight(0, m_proxyAddress->sizeHint().height());
    // Every proxy row keeps at least an edit's height, so hidden rows still take up their space.
    for (int r = 0; r < row; ++r)
        grid->setRowMinimumHeight(r, m_proxyAddress->sizeHint().height());
    column->addStretch(1);

    // Fills the widgets and sets proxy visibility before the activated signal is connected.
    Show(LoadConnectionPage(settings));
    connect(m_type, &QComboBox::activated, this, &CDlgOptions_NetworkPara::TypeChosen);
}

QWidget* CDlgOptions_NetworkPara::Control(const std::string& name) const
{
    const auto it = m_controls.find(name);
    return it == m_controls.end() ? nullptr : it->second;
}

bool CDlgOptions_NetworkPara::ProxyFieldsShown() const
{
    // Uses isHidden rather than isVisible, so the answer follows Show even before the page itself
    // is on screen.
    return !m_proxyAddress->isHidden();
}

void CDlgOptions_NetworkPara::Show(const ConnectionPageState& s)
{
    m_type->setCurrentIndex(s.type);
    m_serverAddress->setText(ToQString(s.serverAddress));
    m_serverPort->setText(ToQString(s.serverPort));
    m_proxyAddress->setText(ToQString(s.proxyAddress));
    m_proxyPort->setText(ToQString(s.proxyPort));
    m_proxyUser->setText(ToQString(s.proxyUser));
    m_proxyPassword->setText(ToQString(s.proxyPassword));
    // Every proxy label and edit follows ShowsProxyFields for the chosen type.
    for (QWidget* w : m_proxyRows)
        w->setVisible(ShowsProxyFields(s.type));
}

ConnectionPageState CDlgOptions_NetworkPara::State() const
{
    ConnectionPageState s;
    s.type = m_type->currentIndex();
    s.serverAddress = FromQString(m_serverAddress->text());
    s.serverPort = FromQString(m_serverPort->text());
    s.proxyAddress = FromQString(m_proxyAddress->text());
    s.proxyPort = FromQString(m_proxyPort->text());
    s.proxyUser = FromQString(m_proxyUser->text());
    s.proxyPassword = FromQString(m_proxyPassword->text());
    return s;
}

// Takes the fields as typed, lets ChangeConnectionType adjust them for the new type, then writes
// them back, so switching types keeps what was entered.
void CDlgOptions_NetworkPara::TypeChosen(int type)
{
    ConnectionPageState s = State();
    ChangeConnectionType(s, type);
    Show(s);
}

bool CDlgOptions_NetworkPara::OnKillActive()
{
    // Starts again from the caller's settings each time, so values from an earlier refused attempt
    // never reach m_accepted.
    m_accepted = m_settings;
    const auto refusal = AcceptConnectionPage(State(), m_accepted);
    if (!refusal)
        return true;
    if (m_message)
        m_message(refusal->key, this);
    // Moves focus to the named field; an unknown name gives null and focus stays where it is.
    if (QWidget* control = Control(refusal->control))
        control->setFocus(Qt::OtherFocusReason);
    return false;
}

void CDlgOptions_NetworkPara::OnOK()
{
    // Runs only after OnKillActive accepted, so cancelling the sheet leaves the caller's settings
    // unchanged.
    m_settings = m_accepted;
}

bool RunConnectionSheet(const CControlAspect* look, TextLookup texts, ConnectionSettings& settings,
                        ConnectionMessage message, QWidget* parent)
{
    CTavroPropertySheet sheet(look, texts, ToQString(LookupText(texts, u"IDS_WT_NETWORKPARA")),
                              parent);
    sheet.AddPage(new CDlgOptions_NetworkPara(look, texts, settings, std::move(message)));
    // The caller's settings are written only through OnOK, so they change only when this returns
    // true.
    return sheet.exec() == QDialog::Accepted;
}

} // namespace kf
