#pragma once

// How the program would reach a data server: a direct connection or one of four proxy kinds,
// the server's address and port, the proxy's address, port, user and password. The settings
// live in the application object for the run and are written, never read, to the user's copy
// of "Connect.ini" (section "Connection"). No part of the program opens a connection with
// them.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kf {

inline constexpr int kConnectionTypes = 5; // 0 direct; 1 to 4 the proxy kinds
inline constexpr size_t kMaxAddressLength = 259;
inline constexpr size_t kMaxProxyUserLength = 129;
inline constexpr char16_t kDefaultPortText[] = u"5000";
inline constexpr char16_t kConnectIniName[] = u"Connect.ini";

struct ConnectionSettings
{
    int32_t type = 0;
    int32_t timeout = 0; // no page sets it
    std::u16string serverAddress;
    std::u16string proxyAddress;
    int32_t serverPort = 0;
    int32_t proxyPort = 0;
    std::u16string proxyUser;
    std::u16string proxyPassword;
    bool operator==(const ConnectionSettings&) const = default;
};

// The connection page's controls as the user sees them (ports as their edit text).
struct ConnectionPageState
{
    int type = 0;
    std::u16string serverAddress;
    std::u16string serverPort;
    std::u16string proxyAddress;
    std::u16string proxyPort;
    std::u16string proxyUser;
    std::u16string proxyPassword;
};

ConnectionPageState LoadConnectionPage(const ConnectionSettings& settings);

// Choosing a connection type: an empty port edit receives "5000".
void ChangeConnectionType(ConnectionPageState& state, int type);

// Whether the proxy's four fields are shown.
inline bool ShowsProxyFields(int type)
{
    return type != 0;
}

// A refused page: the message key and the field that gets the focus ("serveraddress",
// "serverport", "proxyaddress", "proxyport").
struct ConnectionRefusal
{
    std::u16string key;
    std::string control;
};

// OK: the values of the page, or the refusal. A direct connection needs a server address and
// a port above 0 ("IDS_ERR_NETPARA_ADDR", "IDS_ERR_NETPARA_PORT"); a proxy needs the proxy's
// address and port, and the server's are taken as they are. The port edits take whole
// numbers only; texts keep at most what their fields hold.
std::optional<ConnectionRefusal> AcceptConnectionPage(const ConnectionPageState& state,
                                                      ConnectionSettings& out);

// Writes the eight keys of section "Connection" ("ConnectType", "Timeout", "RemoteIP",
// "RemotePort", "Proxy_IP", "Proxy_Port", "Proxy_User", "Proxy_Pass") into the INI file.
// False with the last error set when the file cannot be written.
bool WriteConnectionSettings(const ConnectionSettings& settings, std::u16string_view file);

} // namespace kf
