/*
 * Adapts the application object to the LoginHost interface that the login dialogs use. Each
 * override forwards to the CTrainTypingApp held by reference, so the application must outlive the
 * host.
 */
#pragma once

// The login dialogs' view of the application object.

#include "users/ui/loginhost.h"

namespace kf {

class CTrainTypingApp;

class AppLoginHost : public LoginHost
{
public:
    // Only the reference is kept; nothing is read from the application until a call is made.
    explicit AppLoginHost(CTrainTypingApp& app) : m_app(app) {}

    const CControlAspect& Look() const override;
    const TextLookup& Texts() const override;
    std::u16string InstallFolder() const override;
    // A default argument is taken from the static type of the call, so a call through LoginHost
    // uses that class's default, not this one.
    int ShowMessage(std::u16string_view key, QWidget* owner, unsigned style,
                    const std::vector<FormatArg>& args = {}) override;
    int ShowErrorWithSystemText(uint32_t code, std::u16string_view key, QWidget* owner) override;
    void BeginBusy(std::u16string_view statusKey) override;
    void EndBusy() override;
    CPump_TypingData& Supplier() override;
    const CPrivileges& Privileges() const override;
    CUserProfile& UserOptions() override;
    std::u16string StraightLoginId() const override;
    std::u16string LastUserId() const override;
    void SetStraightLoginId(std::u16string_view id) override;
    void SetLastUserId(std::u16string_view id) override;
    ConnectionSettings& Connection() override;
    std::u16string ConnectIniPath() override;

private:
    CTrainTypingApp& m_app;
};

} // namespace kf
