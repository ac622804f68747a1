#pragma once

#include "economy/economy_city.h"
#include "economy/economy_services.h"
#include "economy/money_tool.h"
#include "game/command.h"
#include "game/game_context.h"
#include "state/game_data.h"
#include "state/save_codec.h"
#include "state/system_data.h"
#include "support/parts_under_test.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace veltrane::economy::testing {

// The words of a command-file line.
inline std::vector<std::string> Words(const std::string& line) {
    std::vector<std::string> words;
    for (size_t start = 0; start < line.size();) {
        const size_t end = std::min(line.find(' ', start), line.size());
        words.push_back(line.substr(start, end - start));
        start = end + 1;
    }
    return words;
}

// Opens a research lab as building it does: level 1, running, and its first build recorded.
inline void OpenResearchLab(state::GameData& city, int32_t tile) {
    state::TileData& lab = *city.mapData->ReturnTileByID(tile);
    lab.BlockType = "ResearchLab";
    city.ChangeBlockTypeRecordDict("ResearchLab", tile, true);
    city.ResearchLabLevel = 1;
    city.PauseResearch = false;
    city.FirstBuildBlockTypeList->emplace_back("ResearchLab");
}

// A city opened into its own game context, with every money change written down.
class EconomyFixture {
public:
    explicit EconomyFixture(int32_t size = 0) {
        city.mapData->TileDataListInit(size);
        city.mapData->GeneraQuickData();
        OpenCity(context, city, settings);
        context.Get<MoneyState>().hooks.ledger = [this](float amount) { ledger.push_back(amount); };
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

    std::optional<game::Refusal> Run(game::Command& command) { return game::RunCommand(context, command).refusal; }

    std::vector<uint8_t> Encoded() const {
        const state::ByteBuffer bytes = state::EncodeCity(city);
        return std::vector<uint8_t>(bytes.data(), bytes.data() + bytes.size());
    }

    game::GameContext context{veltrane::testing::PartsUnderTest()};
    state::GameData city;
    state::SystemData settings;
    std::vector<float> ledger;
    std::vector<std::string> alerts;
};

}  // namespace veltrane::economy::testing
