#pragma once

#include "game/trace.h"
#include "map/city_map.h"
#include "map/effect_range_id_data.h"
#include "map/map_view.h"
#include "map/range_table.h"
#include "map/reachability.h"
#include "map/tile_record_tool.h"
#include "state/game_data.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace veltrane::map::testing {

// A view that writes down what it was asked, one line per call.
class RecordingView : public MapView {
public:
    std::vector<std::string> calls;

    void AddAniUpIcon(const state::TileData& tile, std::string_view icon, float num) override {
        calls.push_back("up " + std::to_string(tile.ID) + " " + std::string(icon) + " " + std::to_string(static_cast<int>(num)));
    }
    void AddAniDownIcon(const state::TileData& tile, std::string_view icon, float num) override {
        calls.push_back("down " + std::to_string(tile.ID) + " " + std::string(icon) + " " + std::to_string(static_cast<int>(num)));
    }
    void GantanhaoCheck(const state::TileData& tile) override { calls.push_back("mark " + std::to_string(tile.ID)); }
    void RedrawPublicLines() override { calls.push_back("lines"); }
};

// What one character of a fixture picture puts on its cell: a terrain and a block type.
struct CellCode {
    char code;
    std::string_view terrain;
    std::string_view block;
};
inline constexpr CellCode kCellCodes[] = {
    {'.', "Plain", "none"},    {'~', "Sea", "none"},        {',', "Seaside", "none"},    {'^', "Mountain3", "none"},
    {'T', "Mountain", "Tunnel"}, {'P', "Sea", "Matou"},     {'B', "Sea", "Buoy"},        {'#', "None", "none"},
    {'R', "Plain", "Res"},     {'I', "Plain", "Man"},       {'C', "Plain", "Com"},       {'O', "Plain", "Office"},
    {'H', "Plain", "SmallHotel"}, {'S', "Plain", "BusStop"}, {'U', "Plain", "SubwayStation"}, {'L', "Plain", "LogisTransSta"},
    {'G', "Plain", "Gov"},
};

// A small city drawn as text: one character per cell, the top line the highest row, the first
// character of a line column 0. A cell's neighbours are two characters left and right on its
// line, and the characters one column left and right on its line and on the line above (even
// columns) or below (odd columns). Ids run column by column, rows upwards, as on a new map.
class FixtureCity {
public:
    explicit FixtureCity(std::vector<std::string> picture) : picture_(std::move(picture)) {
        const int32_t rows = static_cast<int32_t>(picture_.size());
        const int32_t columns = static_cast<int32_t>(picture_.front().size());
        state::MapData& map = *city.mapData;
        for (int32_t x = 0; x < columns; ++x) {
            for (int32_t y = 0; y < rows; ++y) {
                auto tile = std::make_shared<state::TileData>();
                tile->ID = static_cast<int32_t>(map.TileDataList->size());
                tile->CorX = static_cast<float>(x);
                tile->CorY = static_cast<float>(y);
                const engine::Vec2 position = TilePosition({x, y});
                tile->PosX = position.x;
                tile->PosY = position.y;
                const char code = picture_[static_cast<size_t>(rows - 1 - y)][static_cast<size_t>(x)];
                bool known = false;
                for (const CellCode& cell : kCellCodes) {
                    if (cell.code != code) continue;
                    tile->TerrainType = cell.terrain;
                    tile->BlockType = cell.block;
                    known = true;
                }
                EXPECT_TRUE(known) << "unknown fixture character '" << code << "'";
                map.TileDataList->push_back(tile);
            }
        }
        Attach();
    }

    // The same picture over a city read back from its save.
    FixtureCity(state::GameData loaded, std::vector<std::string> picture) : city(std::move(loaded)), picture_(std::move(picture)) {
        Attach();
    }

    int32_t Id(int32_t x, int32_t y) const { return *grid->Grid().IdAt({x, y}); }
    state::TileData& At(int32_t x, int32_t y) const { return *grid->TileById(Id(x, y)); }
    state::TileData& ById(int32_t id) const { return *grid->TileById(id); }

    // The ids of every cell showing the character, in id order.
    std::vector<int32_t> IdsOf(char code) const {
        std::vector<int32_t> ids;
        const auto rows = static_cast<int32_t>(picture_.size());
        for (int32_t x = 0; x < static_cast<int32_t>(picture_.front().size()); ++x) {
            for (int32_t y = 0; y < rows; ++y) {
                if (picture_[static_cast<size_t>(rows - 1 - y)][static_cast<size_t>(x)] == code) ids.push_back(Id(x, y));
            }
        }
        return ids;
    }

    // The picture with every cell outside `ids` shown as '-'.
    std::vector<std::string> Picture(const std::vector<int32_t>& ids) const {
        std::vector<std::string> shown = picture_;
        const auto rows = static_cast<int32_t>(picture_.size());
        for (int32_t x = 0; x < static_cast<int32_t>(picture_.front().size()); ++x) {
            for (int32_t y = 0; y < rows; ++y) {
                if (std::find(ids.begin(), ids.end(), Id(x, y)) == ids.end()) {
                    shown[static_cast<size_t>(rows - 1 - y)][static_cast<size_t>(x)] = '-';
                }
            }
        }
        return shown;
    }

    state::GameData city;
    RecordingView view;
    game::TraceSink trace;
    EffectRangeIDData ranges;
    std::unique_ptr<CityMap> grid;
    std::unique_ptr<TileRecordTool> records;
    std::unique_ptr<PathTool> paths;

private:
    void Attach() {
        state::MapData& map = *city.mapData;
        map.GeneraQuickData();
        CityMapBuild built = CityMap::Build(map);
        EXPECT_TRUE(built.map) << built.error;
        grid = std::make_unique<CityMap>(std::move(*built.map));
        ranges.Install(std::make_shared<const RangeTable>(*RangeTable::FromGrid(grid->Grid())), {});
        records = std::make_unique<TileRecordTool>(*grid, trace);
        paths = std::make_unique<PathTool>(*grid, city, ranges, view, *records, trace);
    }

    std::vector<std::string> picture_;
};

inline std::vector<int32_t> Sorted(std::vector<int32_t> ids) {
    std::sort(ids.begin(), ids.end());
    return ids;
}

}  // namespace veltrane::map::testing
