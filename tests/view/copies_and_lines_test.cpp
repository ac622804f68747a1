#include "viewed_city.h"
#include "game/game_manager.h"
#include "view/copy_nodes.h"
#include "view/small_icons.h"
#include "view/view_hooks.h"

#include <gtest/gtest.h>

namespace veltrane::view {
namespace {

using testing::Trip;

// The selected tile's trips over a plain map.
class CopiesAndLines : public ::testing::Test {
protected:
    CopiesAndLines() : city(testing::ZonedCity(2, 3)) {
        EXPECT_TRUE(city.built);
        city.run.Context().Get<ViewHooks>().GridWindowClass.NewSelectTileData = [this] { return &city.Tile(selected); };
    }
    DrawTrafficFlowLine& Lines() { return city.View().Copies(); }
    std::size_t Lifted() const {
        std::size_t n = 0;
        for (const CopyTile& copy : const_cast<CopiesAndLines*>(this)->Lines().Copies()) n += copy.active ? 1 : 0;
        return n;
    }

    testing::ViewedCity city;
    int32_t selected = 600;
};

TEST_F(CopiesAndLines, EveryTileHasAHiddenCopyFromTheMapBuild) {
    EXPECT_EQ(Lines().Copies().size(), city.View().Cells().Size());
    EXPECT_EQ(Lifted(), 0u);
    CopyTile* copy = Lines().GeneraNewCopyTile(600, 2, true, true, true, true, true);
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->active);
    EXPECT_EQ(copy->layer, 2);
    EXPECT_FLOAT_EQ(copy->cell[Part::Ground].color.a, 0);
    EXPECT_FALSE(copy->cell[Part::Building].active);
    Lines().SetUnActiveAllNode(false);
    EXPECT_EQ(Lifted(), 0u);
    EXPECT_EQ(Lines().Copies().size(), city.View().Cells().Size());
}

TEST_F(CopiesAndLines, ATripIsDrawnOnceAlongItsPathWithOnlyItsEndsLifted) {
    const std::vector<state::TextIdsPair> record{Trip("Work", {600, 601, 602, 619}), Trip("Work", {600}),
                                                 Trip("Com", {10, 600, 11}), Trip("Hotel", {600, 601})};
    Lines().Draw(record);
    ASSERT_EQ(Lines().Lines().size(), 1u);
    const TripLine& line = Lines().Lines().front();
    EXPECT_EQ(line.name, "Work600601602619True");
    EXPECT_EQ(line.points.size(), 4u);
    EXPECT_FLOAT_EQ(line.textureScale, 12);
    EXPECT_FLOAT_EQ(line.Offset, -0.3f);
    EXPECT_EQ(Lifted(), 2u);
    Lines().Draw(record);
    EXPECT_EQ(Lines().Lines().size(), 1u);
    // Only the trips of the selected tile count until that switch is off.
    game::GameManagerOf(city.run.Context()).PlayerGameData().OnlySelfTrafficToggle = false;
    Lines().Draw(record);
    EXPECT_EQ(Lines().Lines().size(), 2u);
}

TEST_F(CopiesAndLines, InEndModeALineRunsStraightBetweenItsEndsAndItsTextureScrolls) {
    game::GameManagerOf(city.run.Context()).PlayerGameData().PathLineTrafficToggle = false;
    Lines().Draw({Trip("Man", {600, 601, 602, 619})});
    ASSERT_EQ(Lines().Lines().size(), 1u);
    const TripLine& line = Lines().Lines().front();
    EXPECT_EQ(line.name, "Man600619False");
    EXPECT_EQ(line.points.size(), 2u);
    EXPECT_FLOAT_EQ(line.textureScale, 12);
    EXPECT_FLOAT_EQ(line.Offset, -0.6f);
    city.Frames(2);
    EXPECT_FLOAT_EQ(Lines().Lines().front().Offset, -0.64f);
    Lines().SetUnActiveAllNode(false);
    EXPECT_TRUE(Lines().Lines().empty());
}

TEST_F(CopiesAndLines, SmallIconsOpenedAndClosedInOneFrameEndHidden) {
    MapCell& cell = *city.View().Cells().FindById(600);
    SmallIconManager& icons = city.View().SmallIcons();
    icons.GeneraIcon(cell, "Police", false);
    ASSERT_EQ(cell.icons.size(), 1u);
    EXPECT_TRUE(cell.icons[0].active);
    icons.UnActiveAllIcon(cell);
    city.Frames(1);
    EXPECT_FALSE(cell.icons[0].active);
    icons.GeneraIcon(cell, "Police", false);
    icons.UnActiveAllIcon(cell);
    EXPECT_FALSE(cell.icons[0].active);
    city.Frames(1);
    EXPECT_FALSE(cell.icons[0].active);
    icons.GeneraIcon(cell, "Police", false);
    city.Frames(1);
    EXPECT_TRUE(cell.icons[0].active);
}

TEST_F(CopiesAndLines, TheFacilityIconShowsTheFirstFacility) {
    state::TileData& tile = city.Tile(600);
    *tile.HaveFacilities = {"BusStop"};
    city.View().GeneraSmallIcon(tile);
    const SpritePart& icon = (*city.View().Cells().FindById(600))[Part::TransportIcon];
    ASSERT_TRUE(icon.active);
    EXPECT_NE(icon.sprite, nullptr);
    tile.HaveFacilities->clear();
    city.View().GeneraSmallIcon(tile);
    EXPECT_FALSE((*city.View().Cells().FindById(600))[Part::TransportIcon].active);
}

}  // namespace
}  // namespace veltrane::view
