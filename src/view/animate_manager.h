#pragma once

#include "engine/image.h"
#include "engine/math.h"
#include "game/game_context.h"
#include "state/tile_data.h"
#include "view/image_cache.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace veltrane::view {

// One floating icon over a tile: a rise or a fall that plays once, a slow star, or a marker that
// stays until its owner removes it.
struct FloatingIcon {
    enum class Kind : std::uint8_t { Up, Down, Slow, Splash };
    Kind kind = Kind::Up;
    int32_t tileId = 0;
    std::string name;
    const engine::Sprite* sprite = nullptr;
    engine::Vec2 position;
    // The amount shown beside it ("" for none).
    std::string text;
    double started = 0;
};

// The floating icons of the map (AnimateManager): rises and falls above a tile with their
// amounts, limited by the player's animation setting, slow stars and persistent markers. A tile
// shows one rise and one fall at a time; what cannot be shown is dropped, never queued.
class AnimateManager {
public:
    static constexpr std::size_t MaxAnimateNumLimit_Less = 10;
    static constexpr std::size_t MaxAnimateNumLimit_More = 50;
    // How long a rise or a fall plays, and a slow star.
    static constexpr double kClipSeconds = 1.5;
    static constexpr double kSlowClipSeconds = 3.0;

    struct Environment {
        // Whether a world point is on screen.
        std::function<bool(engine::Vec2)> IsVisible;
        // The clock the clips play by, seconds.
        std::function<double()> Now;
        // A number as the player reads it (NumTool.ShortNum with two decimals).
        std::function<std::string(float)> ShortNum;
        // A star rose: its sound plays.
        std::function<void()> PlayStar;
    };

    AnimateManager(game::GameContext& context, ImageCache& images, Environment environment)
        : context_(context), images_(images), env_(std::move(environment)) {}

    void SetEnvironment(Environment environment) { env_ = std::move(environment); }

    void AddAniUpIcon(const state::TileData& tile, std::string_view icon, float Num);
    void AddAniDownIcon(const state::TileData& tile, std::string_view icon, float Num);
    void AddAniUpIcon_Slow(const state::TileData& tile, std::string_view icon);
    void AddAniIcon_Splash(const state::TileData& tile, std::string_view icon, bool SkipFirstLoadCheck);
    void RemoveAniIcon_Splash(const state::TileData& tile, std::string_view icon);
    // False during the map's first drawing and during a demolish-all run.
    bool CheckAllowAni() const;

    // Ends the clips that have played through.
    void Advance();
    // The rises and falls playing (RunningAnimateNode), in the order they started.
    const std::vector<FloatingIcon>& Running() const { return running_; }
    // Slow stars and markers, by tile.
    const std::map<int32_t, std::vector<FloatingIcon>>& Markers() const { return markers_; }
    // Forgets everything (a new game scene).
    void Clear();

private:
    bool Add(const state::TileData& tile, std::string_view icon, FloatingIcon::Kind kind, bool limited);
    double Now() const { return env_.Now ? env_.Now() : 0; }

    game::GameContext& context_;
    ImageCache& images_;
    Environment env_;
    std::vector<FloatingIcon> running_;
    std::map<int32_t, std::vector<FloatingIcon>> markers_;
};

}  // namespace veltrane::view
