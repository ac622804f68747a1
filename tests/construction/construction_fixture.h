#pragma once

#include "construction/construction_services.h"
#include "construction/ui_hooks.h"
#include "construction/worksite.h"
#include "economy/research_manager.h"
#include "game/command.h"
#include "game/game_context.h"
#include "map/city_fixture.h"
#include "map/map_objects.h"
#include "state/save_codec.h"
#include "state/system_data.h"
#include "tables/area_land_price_static_data.h"
#include "tables/block_static_data.h"
#include "support/parts_under_test.h"

#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace veltrane::construction::testing {

// The simulation's and the economy's answers as simple stand-ins that write down what they
// were asked: money through one floored ledger, effects counted per tile, research by name.
struct FakeCity {
    std::vector<float> charges;
    std::map<int32_t, int> effects;
    bool effectWithdrawnUnpushed = false;
    std::set<std::string> finishedResearch;
    std::vector<std::string> calls;
};

// Whether the effect tool has anything to push for the tile: the city hall and catalogue
// buildings carry effects; zones and empty tiles none.
inline bool CarriesEffects(const state::TileData& tile) {
    return tile.BlockType == "Gov" || tables::BlockStaticData::IsCatalogueBuilding(tile.BlockType.view());
}

// The land price a type needs at a density level: zones by the land-price table, income
// buildings a hundredth of their income.
inline float NeededLandPrice(std::string_view type, int32_t level) {
    for (const std::string_view base : {"Res", "Com", "Office"}) {
        for (const std::string_view wealth : {"Low", "Mid", "High"}) {
            if (type == std::string(wealth) + std::string(base)) {
                return tables::AreaLandPriceStaticData::Find(std::string(base) + std::string(wealth) + std::to_string(level))
                    .value_or(0.0f);
            }
        }
    }
    if (tables::BlockStaticData::IsUniqueBuilding(type)) {
        return tables::BlockStaticData::FindBigBuildingData(type).Float32("Income") / 100.0f;
    }
    return 0.0f;
}

// The city as its save encodes it, to compare byte for byte.
inline std::vector<uint8_t> Encoded(const state::GameData& city) {
    const state::ByteBuffer bytes = state::EncodeCity(city);
    return {bytes.view().begin(), bytes.view().end()};
}

// What is wrong with the flow records of the map: every entry of a tile's record must stand,
// with the same amount, in the paired record of the tile it names. "" when all pairs stand.
inline std::string FlowPairFaults(const map::CityMap& grid) {
    std::string faults;
    for (std::size_t i = 0; i < grid.TileCount(); ++i) {
        state::TileData& tile = grid.Tile(i);
        const auto records = tile.GetAllRecordList();
        for (std::size_t r = 0; r < records.size(); ++r) {
            for (const auto& [key, amount] : records[r]->Get()) {
                state::TileData* other = grid.TileById(key);
                const float* twin = other ? other->GetAllRecordList()[map::PairedRecord(r)]->Get().find(tile.ID) : nullptr;
                if (!twin || *twin != amount) {
                    faults += "tile " + std::to_string(tile.ID) + " record " + std::to_string(r) + " names " +
                              std::to_string(key) + " without its twin; ";
                }
            }
        }
    }
    return faults;
}

// What is wrong with the block-type registry: every tile but a blueprint stands in the list of
// its own block type and in no other. "" when the registry matches the tiles.
inline std::string RegistryFaults(const state::GameData& city) {
    std::string faults;
    std::map<int32_t, int> seen;
    for (const auto& [type, ids] : city.BlockTypeRecordDict.Get()) {
        for (const int32_t id : ids.Get()) {
            const state::Ref<state::TileData> tile = city.mapData->ReturnTileByID(id);
            ++seen[id];
            if (!tile || tile->BlockType != type) faults += "tile " + std::to_string(id) + " listed under " + type + "; ";
        }
    }
    for (const auto& tile : city.mapData->TileDataList.Get()) {
        const int expected = tile->IsBlueprint ? 0 : 1;
        if (seen[tile->ID] != expected) faults += "tile " + std::to_string(tile->ID) + " listed " + std::to_string(seen[tile->ID]) + " times; ";
    }
    return faults;
}

// A small city drawn as text (see map::testing::FixtureCity) with its services in a game
// context, ready for tile commands.
class ConstructionFixture {
public:
    explicit ConstructionFixture(std::vector<std::string> picture) : world(std::move(picture)) { Attach(); }
    // The same picture over a city read back from its save.
    ConstructionFixture(state::GameData loaded, std::vector<std::string> picture) : world(std::move(loaded), std::move(picture)) {
        Attach();
    }

    std::optional<game::Refusal> Run(std::unique_ptr<game::Command> command) { return game::RunCommand(context, *command).refusal; }
    // The refusal's text key, or "" when the command was carried out.
    std::string RefusalOf(std::unique_ptr<game::Command> command) {
        const std::optional<game::Refusal> refusal = Run(std::move(command));
        return refusal ? refusal->alertKey : std::string();
    }

    Worksite Site() { return *Worksite::Open(context); }
    ConstructionServices& Services() { return context.Get<ConstructionServices>(); }
    state::GameData& City() { return world.city; }
    state::TileData& At(int32_t x, int32_t y) { return world.At(x, y); }
    int32_t Id(int32_t x, int32_t y) const { return world.Id(x, y); }
    state::TileData& ById(int32_t id) { return world.ById(id); }

    map::testing::FixtureCity world;
    game::GameContext context{veltrane::testing::PartsUnderTest()};
    // The context's own settings, which its language reads too.
    state::SystemData& settings = context.Get<state::SystemData>();
    FakeCity fake;
    economy::ResearchState research;

private:
    void Attach() {
        map::GeneraTerrainEffect(*world.grid);
        // As the repair of an opened city does: every tile under its block type.
        for (const auto& tile : *world.city.mapData->TileDataList) {
            world.city.ChangeBlockTypeRecordDict(tile->BlockType.view(), tile->ID, true);
        }
        context.Emplace<CityParts>(CityParts{&world.city, &settings, world.grid.get(), &world.ranges, world.records.get(),
                                             world.paths.get(), &world.view});
        ConstructionServices& services = context.Get<ConstructionServices>();
        services.MoneyChange = [this](float amount) {
            const float floored = std::floor(amount);
            fake.charges.push_back(floored);
            world.city.Money += floored;
        };
        // The command runner charges through the same ledger.
        context.Emplace<game::CommandPurse>(game::CommandPurse{[this] { return world.city.Money; },
                                                               [&services](float amount) { services.MoneyChange(amount); }});
        services.CalEffect = [this](state::TileData& tile, bool add) {
            if (!CarriesEffects(tile)) return;
            int& count = fake.effects[tile.ID];
            count += add ? 1 : -1;
            if (count < 0) fake.effectWithdrawnUnpushed = true;
        };
        services.ResearchFinishCheck = [this](std::string_view name) { return fake.finishedResearch.count(std::string(name)) > 0; };
        services.OriginBlockTypeToLandPrice = NeededLandPrice;
        economy::ResearchManager::InitResearch(world.city, research);
        services.TechsOf = [this](std::string_view type) {
            const std::vector<std::string>* techs = research.BlockTypeResearchDict.find(type);
            return techs ? *techs : std::vector<std::string>();
        };
        services.ClearTradeContract = [this] { fake.calls.push_back("contracts cleared"); };
        services.GameResume = [] { return true; };
        UiHooks& hooks = context.Get<UiHooks>();
        hooks.CloseAllWindows = [this] { fake.calls.push_back("windows closed"); };
        hooks.AddSplashIcon = [this](const state::TileData& tile, std::string_view icon) {
            fake.calls.push_back("mark " + std::to_string(tile.ID) + " " + std::string(icon));
        };
        hooks.RemoveSplashIcon = [this](const state::TileData& tile, std::string_view icon) {
            fake.calls.push_back("unmark " + std::to_string(tile.ID) + " " + std::string(icon));
        };
    }
};

}  // namespace veltrane::construction::testing
