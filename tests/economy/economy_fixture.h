#pragma once

#include "economy/economy_city.h"
#include "economy/economy_services.h"
#include "economy/money_tool.h"
#include "state/command.h"
#include "state/game_context.h"
#include "state/game_data.h"
#include "state/save_codec.h"
#include "state/system_data.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace veltrane::economy::testing {

// A city opened into its own game context, with every money change written down.
class EconomyFixture {
public:
    explicit EconomyFixture(int32_t size = 0) {
        city.mapData->TileDataListInit(size);
        city.mapData->GeneraQuickData();
        OpenCity(context, city, settings);
        context.Get<MoneyState>().ledger = [this](float amount) { ledger.push_back(amount); };
        context.Get<EconomyServices>().hooks.alert = [this](std::string_view key) { alerts.emplace_back(key); };
    }

    state::TileData& Tile(int32_t id) { return *city.mapData->ReturnTileByID(id); }

    // Puts a block on the tile and registers it as placement does (zones under their base type).
    state::TileData& Build(int32_t id, std::string_view type, std::string_view wealth = "") {
        state::TileData& tile = Tile(id);
        tile.TerrainType = "Plain";
        tile.BlockType = type;
        tile.WealthLevel = wealth;
        tile.NowLevel = 1;
        tile.MaxLevel = 1;
        city.ChangeBlockTypeRecordDict(type, id, true);
        return tile;
    }

    std::optional<state::Refusal> Run(state::Command& command) { return state::RunCommand(context, command); }

    std::vector<uint8_t> Encoded() const {
        const state::ByteBuffer bytes = state::EncodeCity(city);
        return std::vector<uint8_t>(bytes.data(), bytes.data() + bytes.size());
    }

    state::GameContext context;
    state::GameData city;
    state::SystemData settings;
    std::vector<float> ledger;
    std::vector<std::string> alerts;
};

}  // namespace veltrane::economy::testing
