/*
 * Awake binds the button's click to Click, which picks a page by platform and hands it to openUrl.
 */
#include "windows/other_game.h"

#include "kit/kit.h"

namespace veltrane::windows {

const OtherGamesPages kOtherGamesPages{"https://www.taptap.cn/developer", "https://apps.apple.com/developer"};

std::optional<std::string_view> OtherGamesPage(const startup::PlatformManager& platform) {
    // Tested first, so the game store's page wins when both flags are set.
    if (platform.IsTapTapPlatform) return kOtherGamesPages.gameStore;
    if (platform.IsMobile) return kOtherGamesPages.mobileStore;
    return std::nullopt;
}

void OtherGameClass::Awake() {
    // Without a button of its own the owner takes the click.
    if (!ButtonRange) ButtonRange = &Owner();
    kit::OnClick(ButtonRange, [this] { Click(); });
}

void OtherGameClass::Click() {
    const std::optional<std::string_view> page = OtherGamesPage(context_.Get<startup::PlatformManager>());
    if (page && openUrl) openUrl(std::string(*page));
}

}  // namespace veltrane::windows
