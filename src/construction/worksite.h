#pragma once

#include "construction/construction_services.h"
#include "construction/construction_state.h"
#include "construction/ui_hooks.h"
#include "game/game_context.h"
#include "game/trace.h"
#include "localisation/text_context.h"
#include "map/city_map.h"
#include "map/effect_range_id_data.h"
#include "map/map_view.h"
#include "map/reachability.h"
#include "map/tile_record_tool.h"
#include "state/game_data.h"
#include "state/system_data.h"
#include "tables/block_static_data.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace veltrane::construction {

// The running city and the map services the tile actions work on, as the game scene made them.
// The scene puts one in the game context; tile commands are refused while it is missing.
struct CityParts {
    state::GameData* city = nullptr;
    state::SystemData* settings = nullptr;
    const map::CityMap* grid = nullptr;
    const map::EffectRangeIDData* ranges = nullptr;
    map::TileRecordTool* records = nullptr;
    map::PathTool* paths = nullptr;
    map::MapView* view = nullptr;
};

// The context's parts while their city still runs: the scene's objects outlive the city by a frame
// when the title lets it go, and a city the game manager no longer holds is freed.
const CityParts* LiveCityParts(game::GameContext& context);

// Everything one tile action works with, in the game context it was opened from (the block-type
// registry, the language, the cover sets are that context's). Checks see it const, and through it
// only a const city, so a check cannot change what it looks at.
class Worksite {
public:
    Worksite(game::GameContext& context, const CityParts& parts);

    // The worksite of the context's city, or nothing while no city runs in it.
    static std::optional<Worksite> Open(game::GameContext& context);

    state::GameData& City() { return *city_; }
    const state::GameData& City() const { return *city_; }
    state::MapData& Map() { return *city_->mapData; }
    const state::MapData& Map() const { return *city_->mapData; }
    const state::SystemData& Settings() const { return *settings_; }
    // For the player's choices kept with the settings; the caller has the settings file written.
    state::SystemData& MutableSettings() { return *settings_; }
    const map::CityMap& Grid() const { return *grid_; }
    const map::EffectRangeIDData& Ranges() const { return *ranges_; }
    map::TileRecordTool& Records() { return *records_; }
    map::PathTool& Paths() { return *paths_; }
    map::MapView& View() { return *view_; }
    const ConstructionServices& Services() const { return *services_; }
    const UiHooks& Hooks() const { return *hooks_; }
    ConstructionState& Running() { return *running_; }
    const ConstructionState& Running() const { return *running_; }
    const localisation::TextContext& Texts() const { return texts_; }
    const tables::BlockRegistry& Registry() const { return context_->Get<tables::BlockRegistry>(); }

    // Records or removes the tile under the type in the city's registry, the cover set that the
    // type feeds following once the game scene stands.
    void ChangeBlockTypeRecordDict(std::string_view type, int32_t id, bool add);

    // The map's tile with the id, or null.
    state::TileData* Tile(int32_t id) { return grid_->TileById(id); }
    const state::TileData* Tile(int32_t id) const { return grid_->TileById(id); }

    std::string T(std::string_view key) const { return texts_.T(key); }
    // A line of the developer trace of the worksite's context.
    void Trace(std::string_view line) const { game::Trace(*context_, line); }
    // A number as the player reads it (NumTool.ShortNum).
    std::string ShortNum(float value, int32_t decimals) const;

    // The services, each answering as a city without it would while it is not filled in.
    void CalEffect(state::TileData& tile, bool add) const;
    void TileEffectUpdate(state::TileData& tile) const;
    float OriginBlockTypeToLandPrice(std::string_view type, int32_t level) const;
    std::string ReturnWealthLevelMAX(const state::TileData& tile) const;
    void MoneyChange(float amount) const;
    bool ResearchFinishCheck(std::string_view name) const;
    bool GameResume() const;
    bool TimeStands() const;

    // The hooks, each doing nothing while it is not filled in.
    void CloseAllWindows() const;
    void AddSplashIcon(const state::TileData& tile, std::string_view icon) const;
    void RemoveSplashIcon(const state::TileData& tile, std::string_view icon) const;

private:
    game::GameContext* context_;
    state::GameData* city_;
    state::SystemData* settings_;
    const map::CityMap* grid_;
    const map::EffectRangeIDData* ranges_;
    map::TileRecordTool* records_;
    map::PathTool* paths_;
    map::MapView* view_;
    const ConstructionServices* services_;
    const UiHooks* hooks_;
    ConstructionState* running_;
    localisation::TextContext texts_;
};

}  // namespace veltrane::construction
