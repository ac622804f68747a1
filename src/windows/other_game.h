#pragma once

#include "engine/component.h"
#include "engine/object.h"
#include "game/game_context.h"
#include "startup/platform_manager.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace veltrane::windows {

// Where the other-games button leads: the maker's developer pages on the game store and on the
// mobile app store.
struct OtherGamesPages {
    std::string_view gameStore;
    std::string_view mobileStore;
};
extern const OtherGamesPages kOtherGamesPages;

// The page the button opens on this platform: the game store's on the store build, the mobile
// store's on a phone, none on the desktop.
std::optional<std::string_view> OtherGamesPage(const startup::PlatformManager& platform);

// The other-games button (OtherGameClass): opens the maker's page through the platform's URL
// service; does nothing on the desktop, where the HUD does not place it.
class OtherGameClass final : public engine::Component {
public:
    explicit OtherGameClass(game::GameContext& context) : context_(context) {}

    engine::Object* ButtonRange = nullptr;
    // The platform's URL service.
    std::function<bool(const std::string& url)> openUrl;

    void Click();

protected:
    void Awake() override;

private:
    game::GameContext& context_;
};

}  // namespace veltrane::windows
