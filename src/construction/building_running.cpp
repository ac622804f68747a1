#include "construction/building_running.h"

#include "construction/build_limits.h"
#include "construction/construction_texts.h"
#include "construction/placement_rules.h"
#include "construction/refusals.h"
#include "construction/tile_setup.h"
#include "economy/maintenance.h"
#include "simulation/edu_manager.h"
#include "tables/block_static_data.h"

#include <string>

namespace veltrane::construction {
namespace {

using tables::BlockStaticData;

// A tile action on the context's worksite: the rule, then the action with the context at hand.
class RunningCommand final : public state::Command {
public:
    using CheckStep = std::optional<state::Refusal> (*)(const Worksite&, int32_t);
    using ExecuteStep = void (*)(state::GameContext&, Worksite&, state::TileData&);

    RunningCommand(std::string verb, int32_t tile, CheckStep check, ExecuteStep execute)
        : verb_(std::move(verb)), tile_(tile), check_(check), execute_(execute) {}

    std::string Describe() const override { return verb_ + " " + std::to_string(tile_); }
    std::optional<state::Refusal> Check(state::GameContext& context) const override {
        const std::optional<Worksite> site = Worksite::Open(context);
        if (!site) return RefuseSilently("no city is running");
        return check_(*site, tile_);
    }
    void Execute(state::GameContext& context) override {
        if (std::optional<Worksite> site = Worksite::Open(context)) execute_(context, *site, *site->Tile(tile_));
    }

private:
    std::string verb_;
    int32_t tile_;
    CheckStep check_;
    ExecuteStep execute_;
};

}  // namespace

std::optional<state::Refusal> BuildingRunning::SwitchRefusal(const Worksite& site, int32_t tileId) {
    if (std::optional<state::Refusal> refusal = PlacementRules::TileActionRefusal(site, tileId)) return refusal;
    const state::TileData& tile = *site.Tile(tileId);
    if (!BlockStaticData::IsCatalogueBuilding(tile.BlockType.view())) return RefuseSilently("the tile holds no building");
    if (tile.IsBlueprint) return RefuseSilently("a blueprint is neither open nor closed");
    return std::nullopt;
}

void BuildingRunning::SwitchOpen(state::GameContext& context, Worksite& site, state::TileData& tile) {
    state::GameData& city = site.City();
    const std::string type = tile.BlockType.str();
    tile.IsClose = !tile.IsClose;
    if (tile.IsClose) {
        site.CalEffect(tile, false);
        site.Records().ClearAllIDLink(tile);
        simulation::EduManager::ClearEduRest(tile);
    } else {
        site.CalEffect(tile, true);
    }
    city.ChangeBlockTypeRecordDict_Close(type, tile.ID, tile.IsClose);
    if (type == "ResearchLab") city.PauseResearch = tile.IsClose;
    economy::MaintainManager::CalClosingCount(type, city, context.Get<economy::MaintainState>());
}

float BuildingRunning::BlueprintCost(const Worksite& site, const state::TileData& tile) {
    if (site.Settings().BigBuildingFree_V2) return 0.0f;
    return BlockStaticData::GetBuildingCost(tile.BlockType_WithWealthLevel(), site.City());
}

std::optional<state::Refusal> BuildingRunning::BlueprintRefusal(const Worksite& site, int32_t tileId) {
    if (std::optional<state::Refusal> refusal = PlacementRules::TileActionRefusal(site, tileId)) return refusal;
    const state::TileData& tile = *site.Tile(tileId);
    if (!tile.IsBlueprint) return RefuseSilently("the tile is no blueprint");
    const state::GameData& city = site.City();
    const std::string kind = tile.BlockType_WithWealthLevel();
    if (static_cast<float>(city.GetBlockTypeRecordCount_All(kind)) >= BuildLimitManager::GetBuildLimit(kind, city)) {
        return Refuse(texts::kBuildLimitReached, "the city has as many " + kind + " as it may");
    }
    const float cost = BlueprintCost(site, tile);
    if (cost > city.Money) {
        return Refuse(texts::kLackOfMoney, "costs " + std::to_string(cost) + ", the city has " + std::to_string(city.Money));
    }
    return std::nullopt;
}

void BuildingRunning::BuildBlueprint(Worksite& site, state::TileData& tile) {
    site.MoneyChange(-BlueprintCost(site, tile));
    tile.IsBlueprint = false;
    site.View().RereshBuildingImage(tile, true);
    RegisterContent(site, tile);
    BuildFinish(site, tile);
}

std::unique_ptr<state::Command> OpenCloseCommand(int32_t tile) {
    return std::make_unique<RunningCommand>("open-close", tile, BuildingRunning::SwitchRefusal, BuildingRunning::SwitchOpen);
}

std::unique_ptr<state::Command> BuildBlueprintCommand(int32_t tile) {
    return std::make_unique<RunningCommand>(
        "build-blueprint", tile, BuildingRunning::BlueprintRefusal,
        [](state::GameContext&, Worksite& site, state::TileData& tile) { BuildingRunning::BuildBlueprint(site, tile); });
}

}  // namespace veltrane::construction
