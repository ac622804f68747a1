/*
 * Takes a player from start-up to the cover scene through the store's account and compliance
 * checks. Start sets up the SDK once, then either goes on to the compliance check for a known
 * account or shows the login button, whose click leads to the same check. The result comes back as
 * a code to ComplianceCallback, and only code 500 loads the cover. TestStoreSdk answers logins and
 * compliance checks within the call, so a step must have its state ready before it calls the SDK.
 */
#include "startup/store_login.h"

#include <algorithm>
#include <utility>

namespace veltrane::startup {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLower(char c) { return c >= 'a' && c <= 'z'; }
bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }

}  // namespace

// Exactly 18 digits or lower-case letters; an empty setting fails on its length.
bool IsStoreClientId(std::string_view id) {
    return id.size() == 18 && std::all_of(id.begin(), id.end(), [](char c) { return IsDigit(c) || IsLower(c); });
}

bool IsStoreClientToken(std::string_view token) {
    return token.size() == 40 &&
           std::all_of(token.begin(), token.end(), [](char c) { return IsDigit(c) || IsLower(c) || IsUpper(c); });
}

void TestStoreSdk::Init(std::string_view, std::string_view, bool, bool,
                        std::function<void(int32_t, std::string)> complianceCallback) {
    ++inits;
    compliance_ = std::move(complianceCallback);
}

void TestStoreSdk::Login(std::vector<std::string> asked, AccountAnswer answer) {
    scopes = std::move(asked);
    if (!loginSucceeds) return answer(std::nullopt, "login cancelled");
    // Set before the answer, which in TapLoginFlow asks for the current account at once.
    account = StoreAccount{"test-union-id"};
    answer(account, "");
}

void TestStoreSdk::Logout() {
    ++logouts;
    account.reset();
}

void TestStoreSdk::StartCompliance(std::string_view userIdentifier) {
    complianceChecks.emplace_back(userIdentifier);
    if (compliance_) compliance_(complianceCode, "");
}

TapLoginFlow::TapLoginFlow(StoreSdk& sdk, PlatformServiceSettings settings, Hooks hooks)
    : sdk_(sdk), settings_(std::move(settings)), hooks_(std::move(hooks)) {}

bool TapLoginFlow::InitSDK() {
    // A second call must not start the SDK again. After a failed check of the settings hasInit
    // stays false, so the next call tests them anew.
    if (hasInit) return true;
    // Without the store's id and token of this build there is no store to talk to.
    if (!IsStoreClientId(settings_.storeClientId) || !IsStoreClientToken(settings_.storeClientToken)) {
        hooks_.log("the store's client id or token is missing or malformed in the settings");
        return false;
    }
    sdk_.Init(settings_.storeClientId, settings_.storeClientToken, false, true,
              [this](int32_t code, const std::string&) { ComplianceCallback(code); });
    hasInit = true;
    return true;
}

void TapLoginFlow::Start() {
    if (!InitSDK()) {
        hooks_.showLoginButton(false);
        return;
    }
    hooks_.trace("初始化完成");
    sdk_.GetCurrentAccount([this](std::optional<StoreAccount> account, const std::string& error) {
        // No account with an empty error is the ordinary case of nobody being logged in, so only a
        // real error is logged.
        if (!account && !error.empty()) hooks_.log("本地无有效用户信息 " + error);
        if (account) {
            hooks_.showLoginButton(false);
            hooks_.trace("本地已存在有效用户信息，进行合规认证检查");
            if (!hasCheckedCompliance) StartCheckCompliance();
        } else {
            hooks_.trace("本地无有效用户信息，显示登录按钮");
            hooks_.showLoginButton(true);
        }
    });
}

void TapLoginFlow::OnTapLoginButtonClick() {
    hooks_.trace("点击了登录按钮");
    hooks_.trace("发起 Tap 登录并获取用户信息");
    sdk_.Login({"public_profile"}, [this](std::optional<StoreAccount> account, const std::string& error) {
        if (!account) {
            hooks_.trace("登录出现异常：" + error);
            hooks_.log("用户登录取消或错误");
            return;
        }
        hooks_.trace("登录成功，获取到用户信息");
        StartCheckCompliance();
    });
}

void TapLoginFlow::StartCheckCompliance() {
    hooks_.trace("开始合规认证检查");
    sdk_.GetCurrentAccount([this](std::optional<StoreAccount> account, const std::string& error) {
        if (!account && !error.empty()) hooks_.log("获取用户信息出现异常：" + error);
        if (!account) {
            sdk_.Logout();
            return;
        }
        // Cleared before the check starts, because the SDK may answer inside StartCompliance;
        // clearing it afterwards would wipe the true set for code 500.
        hasCheckedCompliance = false;
        sdk_.StartCompliance(account->unionId);
    });
}

void TapLoginFlow::ComplianceCallback(int32_t code) {
    switch (code) {
        case 500:
            hooks_.trace("玩家未受限制，可正常进入");
            hasCheckedCompliance = true;
            hooks_.loadCover();
            return;
        case 1000: return hooks_.trace("防沉迷认证凭证无效时触发");
        case 1001: return hooks_.trace("当玩家触发时长限制时，点击了拦截窗口中「切换账号」按钮");
        case 1100: return hooks_.trace("当前用户因触发应用设置的年龄限制无法进入游戏");
        case 1200: return hooks_.trace("数据请求失败，应用信息错误或网络连接异常");
        // Unlike the codes above, this one also drops the account, so the player has to log in
        // again.
        case 9002:
            hooks_.trace("实名认证过程中玩家关闭了实名窗口");
            sdk_.Logout();
            return;
        default: {
            const std::string line = "其他可选回调" + std::to_string(code);
            hooks_.trace(line);
            hooks_.log(line);
        }
    }
}

}  // namespace veltrane::startup
