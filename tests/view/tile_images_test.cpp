/*
 * Checks the pictures a city's tiles get: their sprites, tints, cranes and markers, and the cached
 * layer that keeps the still map from being redrawn. Each test builds its own ViewedCity, changes
 * a tile record or a setting, then asks the view for a redraw or runs frames, and reads the tile's
 * cell. The record is the input and the cell the output, so a changed record shows nothing until
 * one of those steps runs. The cache tests instead rasterise the draw list and compare pixels and
 * the running count of regions drawn.
 */
#include "viewed_city.h"
#include "engine/engine.h"
#include "engine/object.h"
#include "engine/rasteriser.h"
#include "game/command.h"
#include "game/game_manager.h"
#include "startup/flat_map_switch.h"
#include "view/map_layer_cache.h"
#include "view/map_palette.h"
#include "view/two_d_map.h"
#include "view/view_hooks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace veltrane::view {
namespace {

// An inactive part and a part without a sprite both read as the empty string, so comparing with a
// sprite name also proves that the part is showing.
std::string SpriteOf(const MapCell& cell, Part part) {
    const SpritePart& p = cell[part];
    return p.active && p.sprite ? p.sprite->name : "";
}

TEST(TileImages, EveryTileHasItsCellAndTheGridCoversTheLargestMap) {
    testing::ViewedCity city(testing::ZonedCity(4, 7));
    ASSERT_TRUE(city.built);
    CityView& view = city.View();
    // The grid spans -47 to 47 across and -12 to 12 down: 95 times 25 is 2375 cells, though the
    // city asked for is of size 4.
    EXPECT_EQ(view.Cells().Size(), 2375u);
    const engine::Object* realMap = city.run.Engine().Find("World/MapFatherNode/RealMap");
    ASSERT_NE(realMap, nullptr);
    EXPECT_NE(realMap->Find("-47+-12"), nullptr);
    EXPECT_NE(realMap->Find("47+12"), nullptr);
    EXPECT_EQ(view.Cells().FindByCor({3, -2})->tile->CorX, 3);
    const GridMap& grid = view.Grid();
    EXPECT_EQ(grid.positions.size(), 2375u);
    // A name is both coordinates joined by a plus sign, each keeping its own minus sign. The list
    // runs from the lowest corner to the highest.
    EXPECT_EQ(grid.names.front(), "-47+-12");
    EXPECT_EQ(grid.names.back(), "47+12");
    EXPECT_EQ(grid.XMapSizeMax, 47);
    EXPECT_EQ(grid.YMapSizeMax, 12);
}

TEST(TileImages, ABuildingKeepsItsStyleAndFollowsItsDensityWealthAndChosenStyle) {
    testing::ViewedCity city(testing::ZonedCity(2, 0));
    ASSERT_TRUE(city.built);
    struct Case {
        std::string_view type, wealth, terrain, blockImage, prefix;
        int32_t level;
        float people;
        std::string_view building, ground;
    };
    // A building's name is type, wealth digit, underscore and level: Low, Mid and High give 1, 2
    // and 3, so a High Com at level 4 is Com3_4. A chosen prefix replaces type and digit, turning
    // 2Res2 at level 3 into 2Res2_3. A Res without people shows Gongdi, while an OilWell without
    // people still shows its own picture, picked by terrain.
    const Case cases[] = {
        {"Res", "Low", "Plain", "None", "None", 1, 0, "Building/Gongdi", "Map/BottomLevel1"},
        {"Res", "Low", "Plain", "None", "None", 1, 10, "Building/Res1_1", "Map/BottomLevel1"},
        {"Res", "Low", "Plain", "Res1_1", "None", 2, 10, "Building/Res1_2", "Map/BottomLevel1"},
        {"Res", "Mid", "Plain", "Res1_2", "None", 2, 10, "Building/Res2_2", "Map/BottomLevel2"},
        {"Res", "Mid", "Plain", "Res2_2", "2Res2", 3, 10, "Building/2Res2_3", "Map/BottomLevel2"},
        {"Com", "High", "Plain", "None", "None", 4, 10, "Building/Com3_4", "Map/BottomLevel3"},
        {"OilWell", "Low", "Seaside", "None", "None", 1, 0, "Building/SeaOilWell", "Map/BottomLevel0"},
        {"OilWell", "Low", "Plain", "None", "None", 1, 0, "Building/OilWell", "Map/BottomLevel1"},
    };
    state::TileData& tile = city.Tile(600);
    const MapCell& cell = *city.View().Cells().Of(tile);
    for (const Case& c : cases) {
        // Each row writes every field it depends on, because all rows reuse tile 600 and the
        // redraw before may have changed its BlockImage.
        tile.BlockType = c.type;
        tile.WealthLevel = c.wealth;
        tile.TerrainType = c.terrain;
        tile.BlockImage = c.blockImage;
        tile.BlockPrefix = c.prefix;
        tile.NowLevel = c.level;
        // Both counts get the same number, so one column serves the Res and the Com rows.
        tile.PopulationStatic = tile.LocalCom = c.people;
        city.View().ChangeBlockLandImage(tile);
        EXPECT_EQ(SpriteOf(cell, Part::Building), c.building) << c.type << " " << c.blockImage;
        EXPECT_EQ(SpriteOf(cell, Part::Ground), c.ground) << c.type << " " << c.terrain;
    }
}

TEST(TileImages, TheFlatMapTintsBuiltTilesAndTurnsBack) {
    testing::ViewedCity city(testing::ZonedCity(2, 5));
    ASSERT_TRUE(city.built);
    // A reference to the live settings, so the check after the second switch reads the current
    // value.
    state::SystemData& settings = game::GameManagerOf(city.run.Context()).SysData();
    // The switch is the settings' command, which writes them at once.
    std::vector<std::string> executed;
    // Records the description of each executed command; the exact one-entry list below also proves
    // that a switch runs no second command.
    city.run.Context().Get<game::CommandListeners>().executed = [&](const game::Command& c) { executed.push_back(c.Describe()); };
    startup::Switch2DMap(city.run.Context());
    EXPECT_EQ(executed, std::vector<std::string>{"setting Is2DMap on"});
    for (const MapCell& cell : city.View().Cells().All()) {
        // Tiles of type none are left out: the tint and the smaller building are expected of built
        // tiles only.
        if (cell.tile->BlockType == "none") continue;
        EXPECT_EQ(SpriteOf(cell, Part::Ground), "Map/WhiteMask");
        EXPECT_EQ(cell[Part::Ground].color, TwoDMap::GetTileColor(settings, *cell.tile));
        EXPECT_FLOAT_EQ(cell[Part::Building].scale, 0.35f);
    }
    // This record is on no map. GetTileColor needs just the settings and a record, so types the
    // town may lack can be tried by changing BlockType.
    state::TileData hall;
    hall.BlockType = "Gov";
    EXPECT_EQ(TwoDMap::GetTileColor(settings, hall), PaletteColour("Gold"));
    hall.BlockType = "SteelWorks";
    EXPECT_EQ(TwoDMap::GetTileColor(settings, hall), PaletteColour("TextRed"));
    hall.BlockType = "WindPowerStation";
    EXPECT_EQ(TwoDMap::GetTileColor(settings, hall), PaletteColour("Orange"));
    startup::Switch2DMap(city.run.Context());
    EXPECT_FALSE(settings.Is2DMap);
    for (const MapCell& cell : city.View().Cells().All()) {
        if (cell.tile->BlockType != "none") {
            EXPECT_NE(SpriteOf(cell, Part::Ground), "Map/WhiteMask");
        }
    }
}

TEST(TileImages, ACraneStandsWhileTheTileIsBuiltAndLeavesItsBuilding) {
    testing::ViewedCity city(testing::ZonedCity(2, 5));
    ASSERT_TRUE(city.built);
    MapCell* cell = nullptr;
    // The loop does not stop at the first match, so the last Res tile is the one used. The
    // assertion after it guards against a town that has none.
    for (std::size_t i = 0; i < city.View().Cells().Size(); ++i) {
        if (city.View().Cells().At(i).tile->BlockType == "Res") cell = &city.View().Cells().At(i);
    }
    ASSERT_NE(cell, nullptr);
    state::TileData& tile = *cell->tile;
    tile.NowLevel = 2;
    // The flag is set before the redraw, since the redraw reads the record to choose between crane
    // and building.
    tile.IsBuilding = true;
    city.View().RereshBuildingImage(tile, true);
    EXPECT_TRUE(cell->craneActive);
    EXPECT_FALSE((*cell)[Part::Building].active);
    EXPECT_GT(cell->buildTargetHeight, 0);
    // The construction's crane brings the building up and down while the clock runs.
    for (int i = 0; i < 6000 && tile.IsBuilding; ++i) city.run.Frame();
    EXPECT_FALSE(tile.IsBuilding);
    // One more frame lets the view follow the cleared flag before the cell is read.
    city.run.Frame();
    EXPECT_FALSE(cell->craneActive);
    EXPECT_TRUE((*cell)[Part::Building].active);
}

TEST(TileImages, ADensityRiseReplaysTheAppearAnimationAndAnUnchangedRedrawDoesNot) {
    testing::ViewedCity city(testing::ZonedCity(2, 0));
    ASSERT_TRUE(city.built);
    state::TileData& tile = city.Tile(600);
    tile.BlockType = "Res";
    tile.WealthLevel = "Low";
    tile.NowLevel = 1;
    tile.PopulationStatic = 10;
    tile.BlockImage = "Res1_1";
    // The still layer is asked by the cell's index, which is not the tile's id, so the id is
    // translated first.
    const std::size_t index = *city.View().Cells().IndexOfId(600);
    MapLayerCache& still = city.View().StillLayer();
    city.run.Context().Get<BlockManagerState>().FirstLoad = false;
    // Level 1 with Low wealth gives Res1_1, the name BlockImage already holds. Nothing changes, so
    // the building stays in the still layer and is not live.
    city.View().RereshBuildingImage(tile, false);
    EXPECT_FALSE(still.BuildingLive(index));
    // Level 2 gives Res1_2, which differs from the stored name. That starts the animation, and the
    // building is live until it ends, within the 40 frames run below.
    tile.NowLevel = 2;
    city.View().RereshBuildingImage(tile, false);
    EXPECT_EQ(tile.BlockImage.str(), "Res1_2");
    EXPECT_TRUE(still.BuildingLive(index));
    city.Frames(40);
    EXPECT_FALSE(still.BuildingLive(index));
}

// The map's marker only looks the upgrade icon up: with the officer employed, the raise is the
// clock's, so a city grows alike with a map view and without one.
TEST(TileImages, TheUpgradeMarkerShowsTheIconAndRaisesNothing) {
    testing::ViewedCity city(testing::ZonedCity(2, 0));
    ASSERT_TRUE(city.built);
    state::GameData& game = city.run.City();
    city.run.Manager().SysData().FreeUpgrade_V2 = true;
    game.AutoUpgradeDensity = true;
    game.LowPopAttr = 10;
    game.Date = 50;
    state::TileData& tile = city.Tile(600);
    tile.BlockType = "Res";
    tile.WealthLevel = "Low";
    // The tile is at its own ceiling, level 1 of 1, so the icon offers a higher MaxLevel, and a
    // raise made by the check would show in that field.
    tile.NowLevel = 1;
    tile.MaxLevel = 1;
    // No frame runs between this reading and the last check, so the clock cannot alter the money
    // and exact equality is right.
    const float money = game.Money;
    city.View().GantanhaoCheck(tile);
    const MapCell& cell = *city.View().Cells().FindById(600);
    EXPECT_EQ(SpriteOf(cell, Part::Gantanhao), "Icon/UI/UpCircle");
    EXPECT_EQ(tile.MaxLevel, 1);
    EXPECT_EQ(game.Money, money);
}

TEST(TileImages, TheStillMapIsDrawnOnceAndAgainOnlyWhereACellChanged) {
    testing::ViewedCity city(testing::ZonedCity(2, 5));
    ASSERT_TRUE(city.built);
    engine::Engine& engine = city.run.Engine();
    // The first rasterising fills the cache, and the count taken after it is the baseline for the
    // rest of the test.
    const std::optional<engine::Image> first = engine::Rasterise(engine.BuildDrawList());
    ASSERT_TRUE(first);
    MapLayerCache& still = city.View().StillLayer();
    const std::uint64_t drawn = still.RegionsDrawn();
    EXPECT_GT(drawn, 0u);
    const std::optional<engine::Image> again = engine::Rasterise(engine.BuildDrawList());
    EXPECT_EQ(still.RegionsDrawn(), drawn);
    EXPECT_EQ(again->pixels, first->pixels);
    MapCell& cell = city.View().Cells().At(600);
    // The colour is changed through Edit so that the cache learns which cell is stale. The next
    // rasterising must then draw at least one region again.
    city.View().Cells().Edit(cell, [](MapCell& c) { c[Part::Ground].color = {1, 0, 0, 1}; });
    (void)engine::Rasterise(engine.BuildDrawList());
    EXPECT_GT(still.RegionsDrawn(), drawn);
    // A cell's picture lying across a corner where regions meet touches four of them, so four is
    // the limit; a full redraw would exceed it.
    EXPECT_LE(still.RegionsDrawn(), drawn + 4);
}

// The darkened map shows at once, its plain twin darkened standing in for the regions not yet drawn
// darkened, a frame's share of them drawn a frame; once all are, the picture is the darkened map
// drawn from the sprites, and both maps stay kept.
TEST(TileImages, TheDarkenedMapIsCachedBesideThePlainOne) {
    testing::ViewedCity city(testing::ZonedCity(2, 5));
    ASSERT_TRUE(city.built);
    engine::Engine& engine = city.run.Engine();
    MapLayerCache& still = city.View().StillLayer();
    const std::optional<engine::Image> plain = engine::Rasterise(engine.BuildDrawList());
    const std::uint64_t plainRegions = still.RegionsDrawn();
    // If every region fitted into one frame's share, the count after the first dark frame could
    // not tell a gradual redraw from a complete one.
    ASSERT_GT(plainRegions, std::uint64_t(MapLayerCache::kRedrawsPerFrame)) << "the case spreads over frames";
    city.View().ShowBlackMask(true);
    const std::optional<engine::Image> dark = engine::Rasterise(engine.BuildDrawList());
    EXPECT_EQ(still.RegionsDrawn(), plainRegions + MapLayerCache::kRedrawsPerFrame);
    ASSERT_TRUE(plain && dark);
    // Every pixel of the map is darker or as dark (the clear colour around it stays).
    std::size_t darker = 0, lighter = 0;
    for (std::size_t p = 0; p < plain->pixels.size(); ++p) {
        // One byte of each pixel is enough to tell darker from lighter.
        const std::uint32_t before = plain->pixels[p] & 0xFF, after = dark->pixels[p] & 0xFF;
        darker += after < before ? 1 : 0;
        lighter += after > before ? 1 : 0;
    }
    EXPECT_EQ(lighter, 0u);
    // Without a lower bound, a mask that changed nothing would pass the check above.
    EXPECT_GT(darker, plain->pixels.size() / 4);
    std::optional<engine::Image> settled;
    // Ten frames must finish the remaining regions. The total then is exactly twice the plain
    // count: each region drawn once plain and once dark.
    for (int frame = 0; frame < 10; ++frame) settled = engine::Rasterise(engine.BuildDrawList());
    EXPECT_EQ(still.RegionsDrawn(), 2 * plainRegions);
    city.View().ShowBlackMask(false);
    // Switching back and forth must give the same pixels as before, and the unchanged count shows
    // that they came from the kept maps.
    EXPECT_EQ(engine::Rasterise(engine.BuildDrawList())->pixels, plain->pixels);
    city.View().ShowBlackMask(true);
    EXPECT_EQ(engine::Rasterise(engine.BuildDrawList())->pixels, settled->pixels);
    EXPECT_EQ(still.RegionsDrawn(), 2 * plainRegions) << "both kept: no region drawn again";
    // With no plain twin to stand in, the darkened map is drawn whole at once: as it settled.
    still.InvalidateAll();
    EXPECT_EQ(engine::Rasterise(engine.BuildDrawList())->pixels, settled->pixels);
}

}  // namespace
}  // namespace veltrane::view
