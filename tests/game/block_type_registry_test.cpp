/*
 * Drives ChangeBlockTypeRecordDict on one city and logs which covers it asks to have recalculated.
 * The record is written in every call, while the recalculation depends on GameSceneInit and on a
 * CoverRecalculation attached to the context. The order of the steps therefore matters: flag off,
 * flag on with nothing attached, then flag on with the recorder attached.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/block_type_registry.h"
#include "state/game_data.h"
#include "support/parts_under_test.h"

namespace veltrane::game {
namespace {

using state::CoverKind;
using state::GameData;

class RecordedCovers final : public CoverRecalculation {
public:
    void Recalculate(state::GameData&, state::CoverKind kind) override { recomputed.push_back(kind); }
    std::vector<state::CoverKind> recomputed;
};

TEST(BlockTypeRegistry, RecomputesTheCoverOfTheTypeOnlyOnceTheGameSceneIsReady) {
    GameContext context{veltrane::testing::PartsUnderTest()};
    state::GameData city;
    RecordedCovers covers;
    // While the scene builds its city (the repair among its steps) no recalculation is needed.
    ChangeBlockTypeRecordDict(context, city, "BusStop", 1, true);
    context.Get<state::GameSceneFlags>().GameSceneInit = true;
    // The throw comes after the record is stored: the list for "Police" still holds 9 at the end.
    EXPECT_THROW(ChangeBlockTypeRecordDict(context, city, "Police", 9, true), MissingPart)
        << "a ready scene without the map's recalculation is a fault of the set-up, not a silent no-op";
    context.Attach<CoverRecalculation>(covers);
    ChangeBlockTypeRecordDict(context, city, "SubwayStation", 2, true);
    // A repeated id asks for a second Transport recalculation, yet the list keeps a single 2.
    ChangeBlockTypeRecordDict(context, city, "SubwayStation", 2, true);
    ChangeBlockTypeRecordDict(context, city, "University", 3, true);
    ChangeBlockTypeRecordDict(context, city, "HugeMiddleSchool", 4, true);
    ChangeBlockTypeRecordDict(context, city, "MonumentTower", 5, true);
    // Five calls follow the attachment but only four entries are expected, so a type may be
    // recorded without touching a cover.
    EXPECT_EQ(covers.recomputed,
              (std::vector<state::CoverKind>{state::CoverKind::Transport, state::CoverKind::Transport, state::CoverKind::School, state::CoverKind::Park}));
    EXPECT_EQ(city.GetBlockTypeRecordList("BusStop"), std::vector<int32_t>{1});
    EXPECT_EQ(city.GetBlockTypeRecordList("Police"), std::vector<int32_t>{9});
    EXPECT_EQ(city.GetBlockTypeRecordList("SubwayStation"), std::vector<int32_t>{2});
}

}  // namespace
}  // namespace veltrane::game
