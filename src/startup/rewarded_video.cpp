/*
 * Keeps one rewarded video ready, shows it and pays for a valid reward. MoneyGrantAds asks a
 * RewardedVideoAds service for a load or a showing and passes itself as the listener; the service
 * answers through the listener's methods, possibly before the call returns. A successful load sets
 * the video number and the loaded flag; closing or a video error clears both and asks for the next
 * video.
 */
#include "startup/rewarded_video.h"

#include "economy/economy_commands.h"
#include "game/command.h"

#include <utility>

namespace veltrane::startup {

void DesktopRewardedVideoAds::LoadRewardVideoAd(const AdSlot&, RewardedVideoListener& listener) {
    listener.OnError(-1, "no advertising in a desktop build");
}

// MoneyGrantAds answers this with another load, which ends in OnError, so the two do not loop.
void DesktopRewardedVideoAds::ShowRewardVideoAd(int32_t, RewardedVideoListener& listener) { listener.OnVideoError(); }

void TestRewardedVideoAds::LoadRewardVideoAd(const AdSlot& slot, RewardedVideoListener& listener) {
    lastSlot = slot;
    ++loads;
    pending_.push_back(&listener);
}

void TestRewardedVideoAds::Step() {
    // The queue is taken out first, so a load asked for by a listener while it is being answered
    // waits for the next Step.
    std::deque<RewardedVideoListener*> answering = std::move(pending_);
    pending_.clear();
    for (RewardedVideoListener* listener : answering) {
        listener->OnRewardVideoAdLoad(nextVideo_++);
        listener->OnRewardVideoCached();
    }
}

void TestRewardedVideoAds::ShowRewardVideoAd(int32_t, RewardedVideoListener& listener) {
    listener.OnAdShow();
    listener.OnVideoComplete();
    listener.OnRewardArrived(rewardValid, 0);
    listener.OnAdClose();
}

MoneyGrantAds::MoneyGrantAds(game::GameContext& context, RewardedVideoAds* ads, std::string codeId,
                             std::function<void(const std::string&)> log)
    : context_(context), adNative(ads), codeId_(std::move(codeId)), log_(std::move(log)) {
    // The log must be callable already, since a missing service is logged at once. The service may
    // hold this object's address until it answers, as TestRewardedVideoAds does, so the object
    // must outlive a pending load.
    LoadRewardVideoAd(nullptr);
}

void MoneyGrantAds::ViewAd() {
    ShowRewardVideoAd([this](bool valid) { log_(valid ? "用户完成观看，给予奖励" : "用户未完成观看，不给予奖励"); });
}

void MoneyGrantAds::LoadRewardVideoAd(LoadCallback callback) {
    if (!adNative) {
        log_("广告原生对象未初始化");
        if (callback) callback(false, "广告原生对象未初始化");
        return;
    }
    if (isRewardVideoAdLoaded) {
        log_("激励视频广告已加载");
        if (callback) callback(true, "激励视频广告已加载");
        return;
    }
    // Stored before the request, because DesktopRewardedVideoAds answers inside the call.
    rewardVideoAdLoadCallback = std::move(callback);
    adNative->LoadRewardVideoAd(AdSlot{codeId_}, *this);
}

void MoneyGrantAds::ShowRewardVideoAd(RewardCallback callback) {
    if (isRewardVideoAdLoaded && rewardVideoAd && adNative) {
        rewardVideoAdRewardCallback = std::move(callback);
        adNative->ShowRewardVideoAd(*rewardVideoAd, *this);
        return;
    }
    log_("激励视频广告未加载");
    // The caller hears false now and, if the load brings a video, hears again from that showing.
    if (callback) callback(false);
    // Shown as soon as the next video has loaded.
    LoadRewardVideoAd([this, callback](bool success, const std::string&) {
        if (success) ShowRewardVideoAd(callback);
    });
}

void MoneyGrantAds::RequestPermissions() {
    if (adNative) adNative->RequestPermissionIfNecessary();
}

void MoneyGrantAds::OnError(int32_t code, std::string_view message) {
    const std::string detail = "错误码=" + std::to_string(code) + ", 错误信息=" + std::string(message);
    log_("激励视频广告加载失败: " + detail);
    isRewardVideoAdLoaded = false;
    // Emptied before it is called, so a load the callback starts can store its own without being
    // wiped.
    if (LoadCallback callback = std::exchange(rewardVideoAdLoadCallback, nullptr)) callback(false, detail);
}

void MoneyGrantAds::OnRewardVideoAdLoad(int32_t video) {
    log_("激励视频广告加载成功");
    rewardVideoAd = video;
    isRewardVideoAdLoaded = true;
    // The number and the flag are set first, since a waiting ShowRewardVideoAd runs inside this
    // callback and tests them.
    if (LoadCallback callback = std::exchange(rewardVideoAdLoadCallback, nullptr)) callback(true, "激励视频广告加载成功");
}

void MoneyGrantAds::OnRewardVideoCached() { log_("激励视频广告缓存完成"); }
void MoneyGrantAds::OnAdShow() { log_("激励视频广告显示"); }
void MoneyGrantAds::OnAdVideoBarClick() { log_("激励视频广告视频栏点击"); }

void MoneyGrantAds::OnAdClose() {
    log_("激励视频广告关闭");
    isRewardVideoAdLoaded = false;
    rewardVideoAd.reset();
    LoadRewardVideoAd(nullptr);
}

void MoneyGrantAds::OnVideoComplete() { log_("激励视频广告视频播放完成"); }
void MoneyGrantAds::OnVideoSkip() { log_("激励视频广告视频跳过"); }

void MoneyGrantAds::OnVideoError() {
    log_("激励视频广告视频错误");
    isRewardVideoAdLoaded = false;
    rewardVideoAd.reset();
    LoadRewardVideoAd(nullptr);
}

void MoneyGrantAds::OnRewardArrived(bool isRewardValid, int32_t rewardType) {
    log_(std::string("激励视频广告奖励到达: 奖励是否有效=") + (isRewardValid ? "True" : "False") +
         ", 奖励类型=" + std::to_string(rewardType));
    if (rewardVideoAdRewardCallback) rewardVideoAdRewardCallback(isRewardValid);
    // An invalid reward reaches the callback but pays nothing; the type is only logged.
    if (!isRewardValid) return;
    economy::MoneyGrantCommand grant;
    game::RunCommand(context_, grant);
}

}  // namespace veltrane::startup
