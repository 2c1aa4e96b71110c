#pragma once

// CDlgOptions_NetworkPara: the connection page ("IDS_WT_NETWORKPARA") of the login dialog's
// connection sheet: the connection type, the server's address and port and, for the four
// proxy kinds, the proxy's address, port, user and password (masked). Rules in
// network/connectionsettings.h. Accepting copies the values into the settings given; a
// missing address or port keeps the page open with the focus on that field.
//
// RunConnectionSheet opens the sheet with this one page; after its OK the caller writes the
// settings to the user's "Connect.ini" (WriteConnectionSettings).

#include "network/connectionsettings.h"
#include "skin/textlookup.h"
#include "skin/ui/tavropropertypage.h"

#include <functional>
#include <map>

class QLabel;

namespace kf {

class CFlatEdit;
class CKFCombox;

// Shows a message key with the stop icon over the page (the program's message box).
using ConnectionMessage = std::function<void(std::u16string_view key, QWidget* owner)>;

class CDlgOptions_NetworkPara : public CTavroPropertyPage
{
    Q_OBJECT
public:
    CDlgOptions_NetworkPara(const CControlAspect* look, TextLookup texts,
                            ConnectionSettings& settings, ConnectionMessage message,
                            QWidget* parent = nullptr);

    bool OnKillActive() override;
    void OnOK() override;

    ConnectionPageState State() const;
    QWidget* Control(const std::string& name) const;
    bool ProxyFieldsShown() const;

private:
    void TypeChosen(int type);
    void Show(const ConnectionPageState& state);

    ConnectionSettings& m_settings;
    ConnectionSettings m_accepted;
    ConnectionMessage m_message;
    CKFCombox* m_type;
    CFlatEdit *m_serverAddress, *m_serverPort, *m_proxyAddress, *m_proxyPort, *m_proxyUser,
        *m_proxyPassword;
    std::vector<QWidget*> m_proxyRows;
    std::map<std::string, QWidget*> m_controls;
};

// True when the sheet closed with OK; the settings then hold the page's values.
bool RunConnectionSheet(const CControlAspect* look, TextLookup texts, ConnectionSettings& settings,
                        ConnectionMessage message, QWidget* parent);

} // namespace kf
