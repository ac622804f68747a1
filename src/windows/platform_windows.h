#pragma once

#include "engine/component.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "game/game_context.h"
#include "startup/rewarded_video.h"

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace veltrane::engine {
class Engine;
}  // namespace veltrane::engine
namespace veltrane::startup {
class LoadMapManager;
}  // namespace veltrane::startup

// The windows of the platform services: the rewarded video's money grant and the player ranking.
namespace veltrane::windows {


// The money-grant window "MoneyGrantWindow": its button shows a rewarded video through the
// context's advertising service (a desktop build's has none) and a valid reward pays the grant.
class MoneyGrantWindowClass final : public engine::Component {
public:
    void ViewAd();
    void RequestPermissions();
    startup::MoneyGrantAds* Ads() { return ads_.get(); }

protected:
    void Awake() override;

private:
    startup::DesktopRewardedVideoAds desktop_;
    std::unique_ptr<startup::MoneyGrantAds> ads_;
};

// What the ranking window keeps across its openings and scenes.
struct PlayerRankState {
    std::string MapSizeSelect = "All";     // "All", "Mid", "Large", "Huge"
    std::string MapBelongSelect = "System";  // "All", "System", "Player"
    std::string GameVersion = "V2";
};

// One line of the board list: the board's key and its label (a text key, or a map's name).
struct RankBoardLine {
    std::string key;
    std::string label;
    bool currentMap = false;
};

// The boards the filters list: the summary boards of the size filter first, then the maps of that
// size ("All": mid, large, huge) whose file name holds the origin filter.
std::vector<RankBoardLine> RankBoardLines(const startup::LoadMapManager& maps, const PlayerRankState& state,
                                          std::string_view runningMap);

// The player-ranking window "PlayerRankWindow": the boards by map, size and origin, the value
// type and the game version; the ranking stays empty, the store service being out of reach.
class PlayerRankWindowClass final : public engine::Component {
public:
    std::string SelectType = "Score";
    std::string SelectObj;
    std::string LastRankName;

    // The selected board's name: its key, "_", the value type and the version suffix.
    std::string GetRankName() const;
    void SwitchMapSize(std::string name);
    void SwitchMapBelong(std::string name);
    void OnGameVersionChange(int option);
    void ClertAll();
    void RefreshRank();

protected:
    void OnEnable() override;
    void Update() override;

private:
    engine::Routine Build();
    bool built_ = false;
};

// The windows under the game scene's window root.
void BuildPlatformWindows(engine::Engine& engine, game::GameContext& context, engine::Object& windowRoot);


}  // namespace veltrane::windows
