#include "construction/simple_tile_tool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

namespace veltrane::construction {
namespace {

using Snapshot = std::vector<state::Ref<state::SimpleTileData>>;

// A snapshot told apart by its date.
Snapshot SnapshotOf(float date) {
    auto tile = std::make_shared<state::SimpleTileData>();
    tile->Date = date;
    return {tile};
}

// The snapshots' keys in key order, each with its first tile's date.
std::vector<std::pair<int32_t, float>> KeysAndDates(const state::GameData& city) {
    std::vector<std::pair<int32_t, float>> keys;
    for (const auto& [key, tiles] : *city.SimpleTileDataDict) {
        keys.emplace_back(key, tiles->empty() ? -1.0f : tiles->front()->Date);
    }
    std::sort(keys.begin(), keys.end());
    return keys;
}

// A snapshot goes under the key after the highest one; a damaged save's dict whose highest key
// leaves none above it is numbered again in its order, the new snapshot last.
TEST(SimpleTileTool, TheNextSnapshotGoesAfterTheHighestKeyEvenAtTheLargestKey) {
    constexpr int32_t kLargest = std::numeric_limits<int32_t>::max();
    struct Case {
        std::vector<std::pair<int32_t, float>> held;
        std::vector<std::pair<int32_t, float>> after;
    };
    const Case cases[] = {
        {{}, {{0, 9}}},
        {{{0, 1}, {1, 2}}, {{0, 1}, {1, 2}, {2, 9}}},
        {{{5, 1}}, {{5, 1}, {6, 9}}},
        {{{kLargest, 2}, {0, 1}}, {{0, 1}, {1, 2}, {2, 9}}},
    };
    for (const Case& c : cases) {
        state::GameData city;
        city.mapData->TileDataListInit(0);
        city.Date = 9;
        for (const auto& [key, date] : c.held) city.SimpleTileDataDict->insert_or_assign(key, SnapshotOf(date));
        SimpleTileTool::Record(city, {}, game::TraceSink());
        EXPECT_EQ(KeysAndDates(city), c.after) << c.held.size();
    }
}

}  // namespace
}  // namespace veltrane::construction
