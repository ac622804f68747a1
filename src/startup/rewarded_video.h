#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace veltrane::game {
class GameContext;
}  // namespace veltrane::game

namespace veltrane::startup {

// The advertising slot every load asks for.
struct AdSlot {
    std::string codeId;
    bool vertical = true;
    std::string rewardName = "100万资金";
    int32_t rewardAmount = 1;
};

// What the advertising service tells about one load and one showing of a rewarded video.
class RewardedVideoListener {
public:
    virtual ~RewardedVideoListener() = default;
    virtual void OnError(int32_t code, std::string_view message) = 0;
    virtual void OnRewardVideoAdLoad(int32_t video) = 0;
    virtual void OnRewardVideoCached() = 0;
    virtual void OnAdShow() = 0;
    virtual void OnAdVideoBarClick() = 0;
    virtual void OnAdClose() = 0;
    virtual void OnVideoComplete() = 0;
    virtual void OnVideoSkip() = 0;
    virtual void OnVideoError() = 0;
    virtual void OnRewardArrived(bool isRewardValid, int32_t rewardType) = 0;
};

// A rewarded-video advertising service: it loads a video for a slot and shows a loaded one, and
// answers on the main thread through the listener.
class RewardedVideoAds {
public:
    virtual ~RewardedVideoAds() = default;
    virtual void LoadRewardVideoAd(const AdSlot& slot, RewardedVideoListener& listener) = 0;
    virtual void ShowRewardVideoAd(int32_t video, RewardedVideoListener& listener) = 0;
    virtual void RequestPermissionIfNecessary() = 0;
};

// A desktop build's service: there is no advertising, and nothing goes to the network; every
// load fails at once.
class DesktopRewardedVideoAds final : public RewardedVideoAds {
public:
    void LoadRewardVideoAd(const AdSlot& slot, RewardedVideoListener& listener) override;
    void ShowRewardVideoAd(int32_t video, RewardedVideoListener& listener) override;
    void RequestPermissionIfNecessary() override {}
};

// The service of tests and maintainers: loads succeed at the next Step, and a video shown plays
// to its end and reports a reward of the validity set here.
class TestRewardedVideoAds final : public RewardedVideoAds {
public:
    bool rewardValid = true;
    int32_t loads = 0;

    void LoadRewardVideoAd(const AdSlot& slot, RewardedVideoListener& listener) override;
    void ShowRewardVideoAd(int32_t video, RewardedVideoListener& listener) override;
    void RequestPermissionIfNecessary() override {}
    // Answers the loads asked for so far.
    void Step();

    AdSlot lastSlot;

private:
    std::deque<RewardedVideoListener*> pending_;
    int32_t nextVideo_ = 1;
};

// The money-grant window's advertising (MoneyGrantWindowClass): it keeps one video loaded, shows
// it when asked (as soon as it has loaded if it has not) and pays the grant of a valid reward
// through the money-grant command. Its lines go to `log`.
class MoneyGrantAds final : public RewardedVideoListener {
public:
    using LoadCallback = std::function<void(bool success, std::string message)>;
    using RewardCallback = std::function<void(bool isRewardValid)>;

    // `ads` none: the window has no advertising to show.
    MoneyGrantAds(game::GameContext& context, RewardedVideoAds* ads, std::string codeId,
                  std::function<void(const std::string&)> log);

    void ViewAd();
    void LoadRewardVideoAd(LoadCallback callback);
    void ShowRewardVideoAd(RewardCallback callback);
    void RequestPermissions();

    bool IsLoaded() const { return isRewardVideoAdLoaded; }

    void OnError(int32_t code, std::string_view message) override;
    void OnRewardVideoAdLoad(int32_t video) override;
    void OnRewardVideoCached() override;
    void OnAdShow() override;
    void OnAdVideoBarClick() override;
    void OnAdClose() override;
    void OnVideoComplete() override;
    void OnVideoSkip() override;
    void OnVideoError() override;
    void OnRewardArrived(bool isRewardValid, int32_t rewardType) override;

private:
    game::GameContext& context_;
    RewardedVideoAds* adNative;
    std::string codeId_;
    std::function<void(const std::string&)> log_;
    std::optional<int32_t> rewardVideoAd;
    bool isRewardVideoAdLoaded = false;
    LoadCallback rewardVideoAdLoadCallback;
    RewardCallback rewardVideoAdRewardCallback;
};

}  // namespace veltrane::startup
