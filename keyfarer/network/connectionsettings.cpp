/*
 * Converts connection settings to and from the page's edit texts, checks a page before its values
 * are kept, and writes the settings as INI keys. Ports are numbers in the settings and text on the
 * page. The type is clamped to 0..kConnectionTypes-1 wherever it is read, so a stored 7 shows as 4
 * and -1 as 0.
 */
#include "connectionsettings.h"

#include "platform/profile.h"
#include "platform/utf.h"

#include <algorithm>

namespace kf {

namespace {

// Port 0 means unset and shows as an empty edit, which ChangeConnectionType later fills with
// "5000".
std::u16string PortText(int32_t port)
{
    return port == 0 ? std::u16string() : FromUtf8(std::to_string(port));
}

// A port edit holds digits only; anything else, or nothing, reads as 0.
int32_t ReadPort(std::u16string_view text)
{
    text = TrimBlanks(text);
    if (text.empty())
        return 0;
    int64_t v = 0;
    for (char16_t c : text) {
        if (c < u'0' || c > u'9')
            return 0;
        // The value is clamped after each digit, so long input cannot overflow: "99999999999"
        // reads as INT32_MAX. A sign is not a digit, so "-3" gives 0.
        v = std::min<int64_t>(v * 10 + (c - u'0'), INT32_MAX);
    }
    return int32_t(v);
}

std::u16string Cut(std::u16string_view text, size_t max)
{
    // Counts UTF-16 code units; shorter text is kept whole.
    return std::u16string(text.substr(0, max));
}

} // namespace

ConnectionPageState LoadConnectionPage(const ConnectionSettings& s)
{
    ConnectionPageState p;
    p.type = std::clamp(int(s.type), 0, kConnectionTypes - 1);
    p.serverAddress = s.serverAddress;
    p.serverPort = PortText(s.serverPort);
    p.proxyAddress = s.proxyAddress;
    p.proxyPort = PortText(s.proxyPort);
    p.proxyUser = s.proxyUser;
    p.proxyPassword = s.proxyPassword;
    return p;
}

void ChangeConnectionType(ConnectionPageState& p, int type)
{
    if (TrimBlanks(p.proxyPort).empty())
        p.proxyPort = kDefaultPortText;
    if (TrimBlanks(p.serverPort).empty())
        p.serverPort = kDefaultPortText;
    p.type = std::clamp(type, 0, kConnectionTypes - 1);
}

std::optional<ConnectionRefusal> AcceptConnectionPage(const ConnectionPageState& p,
                                                      ConnectionSettings& out)
{
    // Works on a copy so that a refused page leaves out untouched; timeout is not on the page and
    // is carried over from out.
    ConnectionSettings s = out;
    s.type = std::clamp(p.type, 0, kConnectionTypes - 1);
    s.serverAddress = Cut(p.serverAddress, kMaxAddressLength);
    s.serverPort = ReadPort(p.serverPort);
    s.proxyAddress = Cut(p.proxyAddress, kMaxAddressLength);
    s.proxyPort = ReadPort(p.proxyPort);
    s.proxyUser = Cut(p.proxyUser, kMaxProxyUserLength);
    s.proxyPassword = Cut(p.proxyPassword, kMaxProxyUserLength);
    const bool direct = s.type == 0;
    // Only the chosen route's address and port are checked; with a proxy type, any server address
    // and port pass, even empty ones.
    if (direct ? s.serverAddress.empty() : s.proxyAddress.empty())
        return ConnectionRefusal{u"IDS_ERR_NETPARA_ADDR",
                                 direct ? "serveraddress" : "proxyaddress"};
    // ReadPort never gives a negative, so this refuses exactly an empty, non-numeric or zero port.
    if ((direct ? s.serverPort : s.proxyPort) <= 0)
        return ConnectionRefusal{u"IDS_ERR_NETPARA_PORT", direct ? "serverport" : "proxyport"};
    out = s;
    return std::nullopt;
}

bool WriteConnectionSettings(const ConnectionSettings& s, std::u16string_view file)
{
    const auto number = [](int32_t v) { return FromUtf8(std::to_string(v)); };
    const std::pair<const char16_t*, std::u16string> keys[] = {
        {u"ConnectType", number(s.type)}, {u"Timeout", number(s.timeout)},
        {u"RemoteIP", s.serverAddress},   {u"RemotePort", number(s.serverPort)},
        {u"Proxy_IP", s.proxyAddress},    {u"Proxy_Port", number(s.proxyPort)},
        {u"Proxy_User", s.proxyUser},     {u"Proxy_Pass", s.proxyPassword},
    };
    // Keys are written in the array's order; the first failed write ends the loop, and the keys
    // before it stay written.
    for (const auto& [key, value] : keys)
        if (!WritePrivateProfileString(u"Connection", key, value, file))
            return false;
    return true;
}

} // namespace kf
