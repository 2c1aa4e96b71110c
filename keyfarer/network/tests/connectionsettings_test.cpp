// The connection page's rules and the "Connect.ini" it writes.
#include "network/connectionsettings.h"
#include "platform/profile.h"
#include "platform/utf.h"
#include "testsupport/tempdir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace kf {
namespace {

// Each row is a page with the expected refusal. On a refusal the settings must equal their earlier
// copy; on acceptance they take the page's type and proxy address.
TEST(ConnectionPage, AcceptsOrRefusesByType)
{
    struct Case
    {
        int type;
        const char16_t *server, *serverPort, *proxy, *proxyPort;
        const char16_t* key; // nullptr: accepted
        const char* control;
    } cases[] = {
        {0, u"data.example", u"80", u"", u"", nullptr, ""},
        {0, u"", u"80", u"proxy", u"8080", u"IDS_ERR_NETPARA_ADDR", "serveraddress"},
        {0, u"data.example", u"0", u"", u"", u"IDS_ERR_NETPARA_PORT", "serverport"},
        {0, u"data.example", u"-3", u"", u"", u"IDS_ERR_NETPARA_PORT", "serverport"},
        {0, u"data.example", u"8o", u"", u"", u"IDS_ERR_NETPARA_PORT", "serverport"},
        // A proxy needs its own address even when the server's is there.
        {3, u"data.example", u"80", u"", u"1080", u"IDS_ERR_NETPARA_ADDR", "proxyaddress"},
        {4, u"", u"", u"proxy", u"", u"IDS_ERR_NETPARA_PORT", "proxyport"},
        {1, u"", u"", u"proxy", u"1080", nullptr, ""},
    };
    for (const Case& c : cases) {
        ConnectionPageState page;
        page.type = c.type;
        page.serverAddress = c.server;
        page.serverPort = c.serverPort;
        page.proxyAddress = c.proxy;
        page.proxyPort = c.proxyPort;
        ConnectionSettings settings;
        // Gives the settings a non-default field, so the equality check after a refusal means
        // something. An accepted page overwrites proxyUser with the page's empty text, but a
        // refused one must not.
        settings.proxyUser = u"kept";
        const ConnectionSettings before = settings;
        const auto refusal = AcceptConnectionPage(page, settings);
        // The streamed type and server address name the failing row.
        ASSERT_EQ(refusal.has_value(), c.key != nullptr) << c.type << ToUtf8(c.server);
        if (refusal) {
            EXPECT_EQ(refusal->key, c.key);
            EXPECT_EQ(refusal->control, c.control);
            EXPECT_EQ(settings, before);
        } else {
            EXPECT_EQ(settings.type, c.type);
            EXPECT_EQ(settings.proxyAddress, c.proxy);
        }
    }
}

// Loading turns a stored port of 0 into an empty edit. A type change fills only that edit with
// "5000" and keeps "3128". Accepting a direct page keeps the hidden proxy values and cuts overlong
// text: 300 characters become 259 and 200 become 129.
TEST(ConnectionPage, SwitchingTypeFillsEmptyPortsAndKeepsHiddenValues)
{
    ConnectionSettings s;
    s.proxyAddress = u"old-proxy";
    s.proxyPort = 3128;
    ConnectionPageState page = LoadConnectionPage(s);
    EXPECT_EQ(page.serverPort, u"");
    EXPECT_FALSE(ShowsProxyFields(page.type));
    ChangeConnectionType(page, 2);
    EXPECT_EQ(page.serverPort, u"5000");
    EXPECT_EQ(page.proxyPort, u"3128");
    EXPECT_TRUE(ShowsProxyFields(page.type));
    ChangeConnectionType(page, 0);
    page.serverAddress = u"data.example";
    // An empty optional means the page was accepted.
    ASSERT_FALSE(AcceptConnectionPage(page, s));
    EXPECT_EQ(s.serverPort, 5000);
    EXPECT_EQ(s.proxyAddress, u"old-proxy"); // hidden, unchanged, still written
    EXPECT_EQ(s.proxyPort, 3128);

    page.serverAddress = std::u16string(300, u'a');
    page.proxyPassword = std::u16string(200, u'p');
    ASSERT_FALSE(AcceptConnectionPage(page, s));
    EXPECT_EQ(s.serverAddress.size(), kMaxAddressLength);
    EXPECT_EQ(s.proxyPassword.size(), kMaxProxyUserLength);
}

// Each key is searched for from where the previous one was found, so the keys must follow
// "[Connection]" in this order. The password's spaces, '=' and ';' must read back as written.
TEST(ConnectionPage, WritesTheEightKeysInOrder)
{
    test::TempDir dir;
    const std::u16string ini = FromUtf8(dir.Native("Connect.ini"));
    ConnectionSettings s;
    s.type = 3;
    s.serverAddress = u"data.example";
    s.serverPort = 7000;
    s.proxyAddress = u"10.0.0.1";
    s.proxyPort = 1080;
    s.proxyUser = u"me";
    s.proxyPassword = u"p a=ss;word";
    ASSERT_TRUE(WriteConnectionSettings(s, ini));
    std::ifstream in(dir.Native("Connect.ini"));
    const std::string text{std::istreambuf_iterator<char>(in), {}};
    const char* keys[] = {
        "ConnectType=3",     "Timeout=0",       "RemoteIP=data.example", "RemotePort=7000",
        "Proxy_IP=10.0.0.1", "Proxy_Port=1080", "Proxy_User=me",         "Proxy_Pass=p a=ss;word"};
    size_t at = text.find("[Connection]");
    ASSERT_NE(at, std::string::npos) << text;
    for (const char* key : keys) {
        const size_t next = text.find(key, at);
        ASSERT_NE(next, std::string::npos) << key << "\n" << text;
        at = next;
    }
    // A second write replaces the values in place.
    s.proxyPassword = u"new";
    ASSERT_TRUE(WriteConnectionSettings(s, ini));
    // The rewrite is checked by reading the key back through the profile call, which also shows
    // that the new value replaced the old one.
    EXPECT_EQ(GetPrivateProfileString(u"Connection", u"Proxy_Pass", u"", 130, ini), u"new");
}

} // namespace
} // namespace kf
