#pragma once

#include "game/game_context.h"
#include "game/trace.h"
#include "map/cal_path_manager.h"
#include "map/city_map.h"
#include "map/effect_range_id_data.h"
#include "map/effect_tool_v2.h"
#include "map/land_price_tool.h"
#include "map/map_hooks.h"
#include "map/map_view.h"
#include "map/reachability.h"
#include "map/tile_record_tool.h"
#include "state/game_data.h"
#include "state/game_scene_flags.h"
#include "state/system_data.h"
#include "tables/text_lookup.h"

#include <memory>
#include <optional>

namespace veltrane::simulation {

using state::GameSceneFlags;

// The running city of a game scene and the map tools made for it. The game-scene build makes it
// in the game context when the city is open and attaches the map tools once the tile objects and
// the neighbour table exist; every pass works through it.
class CityServices {
public:
    // The view may be null: the map then runs headless. Ranges and hooks are the context's own.
    CityServices(state::GameData& city, state::SystemData& settings, const tables::TextLookup& texts,
                 map::EffectRangeIDData& ranges, const map::EconomyQueries& economy,
                 const map::LandPriceHooks& landPriceHooks, map::MapView* view, const game::TraceSink& trace);
    CityServices(const CityServices&) = delete;
    CityServices& operator=(const CityServices&) = delete;

    // The city in the context, with the context's range table, economy queries and land-price hooks.
    static CityServices& Install(game::GameContext& context, state::GameData& city, state::SystemData& settings,
                                 const tables::TextLookup& texts, map::MapView* view = nullptr);

    // The context's city; throws std::logic_error when no game scene has installed one.
    static CityServices& Of(game::GameContext& context);

    // Makes the reach, flow, effect and land-price tools over the city's tiles.
    void AttachMap(map::CityMap grid);
    bool HasMap() const { return grid_.has_value(); }

    state::GameData& City() const { return city_; }
    state::SystemData& Settings() const { return settings_; }
    const tables::TextLookup& Texts() const { return texts_; }
    map::EffectRangeIDData& Ranges() const { return ranges_; }
    map::MapView& View() const { return *view_; }

    // The map tools; only once AttachMap ran.
    const map::CityMap& Grid() const { return *grid_; }
    map::TileRecordTool& Records() const { return *records_; }
    map::PathTool& Paths() const { return *paths_; }
    map::CalPathManager& ReachQueue() const { return *reachQueue_; }
    map::EffectTool_V2& Effects() const { return *effects_; }
    map::LandPriceTool& LandPrice() const { return *landPrice_; }

private:
    state::GameData& city_;
    state::SystemData& settings_;
    const tables::TextLookup& texts_;
    map::EffectRangeIDData& ranges_;
    const map::EconomyQueries& economy_;
    const map::LandPriceHooks& landPriceHooks_;
    map::MapView headless_;
    map::MapView* view_;
    const game::TraceSink& trace_;

    std::optional<map::CityMap> grid_;
    std::unique_ptr<map::TileRecordTool> records_;
    std::unique_ptr<map::PathTool> paths_;
    std::unique_ptr<map::CalPathManager> reachQueue_;
    std::unique_ptr<map::EffectTool_V2> effects_;
    std::unique_ptr<map::LandPriceTool> landPrice_;
};

}  // namespace veltrane::simulation
