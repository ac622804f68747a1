#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace veltrane::startup {

// The settings of a store build's services. A build or a maintainer's run fills them; the code
// holds no account of its own, and a desktop build leaves them empty.
struct PlatformServiceSettings {
    std::string storeClientId;     // 18 lower-case letters and digits
    std::string storeClientToken;  // 40 letters and digits
    std::string rewardVideoCodeId;  // the advertising slot, nine digits
};

// Whether the store's client id and token have the store's forms.
bool IsStoreClientId(std::string_view id);
bool IsStoreClientToken(std::string_view token);

struct StoreAccount {
    std::string unionId;
};

// A game store's login and age-compliance service. Its answers come on the main thread.
class StoreSdk {
public:
    using AccountAnswer = std::function<void(std::optional<StoreAccount> account, std::string error)>;
    virtual ~StoreSdk() = default;
    // With the compliance options: no offer to switch accounts, age ranges on.
    virtual void Init(std::string_view clientId, std::string_view clientToken, bool switchAccount, bool ageRange,
                      std::function<void(int32_t code, std::string message)> complianceCallback) = 0;
    virtual void GetCurrentAccount(AccountAnswer answer) = 0;
    virtual void Login(std::vector<std::string> scopes, AccountAnswer answer) = 0;
    virtual void Logout() = 0;
    virtual void StartCompliance(std::string_view userIdentifier) = 0;
};

// A desktop build has no store: no account, every login refused, nothing sent anywhere.
class DesktopStoreSdk final : public StoreSdk {
public:
    void Init(std::string_view, std::string_view, bool, bool, std::function<void(int32_t, std::string)>) override {}
    void GetCurrentAccount(AccountAnswer answer) override { answer(std::nullopt, ""); }
    void Login(std::vector<std::string>, AccountAnswer answer) override {
        answer(std::nullopt, "no store in a desktop build");
    }
    void Logout() override {}
    void StartCompliance(std::string_view) override {}
};

// The store of tests and maintainers: an account or none, a login that succeeds or is cancelled,
// and the compliance code to report for the next check, all at once.
class TestStoreSdk final : public StoreSdk {
public:
    std::optional<StoreAccount> account;
    bool loginSucceeds = true;
    int32_t complianceCode = 500;
    // What was asked of it.
    int32_t inits = 0;
    std::vector<std::string> scopes;
    std::vector<std::string> complianceChecks;
    int32_t logouts = 0;

    void Init(std::string_view clientId, std::string_view clientToken, bool switchAccount, bool ageRange,
              std::function<void(int32_t, std::string)> complianceCallback) override;
    void GetCurrentAccount(AccountAnswer answer) override { answer(account, account ? "" : "no account"); }
    void Login(std::vector<std::string> scopes, AccountAnswer answer) override;
    void Logout() override;
    void StartCompliance(std::string_view userIdentifier) override;

private:
    std::function<void(int32_t, std::string)> compliance_;
};

// The store's login and compliance of the scene "Taptap" (TapSDKManager and TapLoginManager):
// the service is set up once a run, a player with an account goes straight to the compliance
// check, others get the login button; only the code 500 lets the player on to the title.
class TapLoginFlow {
public:
    struct Hooks {
        std::function<void(bool shown)> showLoginButton;
        std::function<void()> loadCover;
        // The on-screen developer lines and the engine's log.
        std::function<void(const std::string&)> trace;
        std::function<void(const std::string&)> log;
    };

    TapLoginFlow(StoreSdk& sdk, PlatformServiceSettings settings, Hooks hooks);

    // TapSDKManager.InitSDK: false, with a line, when the settings hold no valid id or token.
    bool InitSDK();
    // When the scene starts.
    void Start();
    void OnTapLoginButtonClick();
    void StartCheckCompliance();
    void ComplianceCallback(int32_t code);

    bool hasInit = false;
    bool hasCheckedCompliance = false;

private:
    StoreSdk& sdk_;
    PlatformServiceSettings settings_;
    Hooks hooks_;
};

}  // namespace veltrane::startup
