/*
 * Checks that a choice on the build page and the marks on the city map agree, over a scripted city
 * with its view and windows. The test builds a city hall, opens the grid window on an empty tile
 * some way off and clicks rows there. After each choice it runs a few frames, then collects the
 * tiles whose copies show a pollution icon and compares them with the ring computed for the same
 * spot and building.
 */
#include "../../bench/scripted_city.h"
#include "construction/construction_verbs.h"
#include "construction/tile_commands.h"
#include "construction/worksite.h"
#include "engine/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "view/city_view.h"
#include "view/copy_nodes.h"
#include "windows/game_windows.h"
#include "windows/grid_window_class.h"
#include "windows/placement_preview.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using namespace veltrane;

// Choosing a polluting building on the build page of an empty tile marks on the map exactly the
// tiles its pollution ring covers; a type without pollution takes the marks down again.
TEST(PlacementPreview, ChoosingAPollutingBuildingMarksExactlyItsPollutionRing) {
    std::string error;
    auto city = scripted::ScriptedCity::OnSystemMap("System_Map1", error, view::BuildCityView);
    ASSERT_TRUE(city) << error;
    engine::Engine& engine = city->run.Engine();
    game::GameContext& context = city->run.Context();
    engine::Object& canvas = engine.CreateObject("UICanvas");
    canvas.AddComponent<engine::ui::RectTransform>();
    canvas.AddComponent<engine::ui::Canvas>();
    const windows::GameWindows opened = windows::BuildGameWindows(engine, context, canvas);
    int32_t hall = -1;
    int32_t spot = -1;
    // The first plain tile without a resource takes the city hall; the first later one more than 3
    // away in PosX becomes the spot. With the hall at PosX 10, a tile at 13 is passed over and one
    // at 14 is taken.
    for (const auto& tile : *city->City().mapData->TileDataList) {
        if (tile->TerrainType != "Plain" || tile->ResourceType != "None") continue;
        if (hall == -1) {
            hall = tile->ID;
        } else if (spot == -1 && std::abs(tile->PosX - city->City().mapData->ReturnTileByID(hall)->PosX) > 3) {
            spot = tile->ID;
        }
    }
    ASSERT_TRUE(game::RunCommand(context, *construction::CityHallCommand(hall)).Succeeded());
    opened.gridWindow->ShowFor(spot);
    city->run.Frame();
    opened.gridWindow->ChooseCategoryButton("Energy");
    opened.gridWindow->ClickRow("ThermalPowSta");
    for (int i = 0; i < 3; ++i) city->run.Frame();
    view::CityView* shown = view::CityView::Of(context);
    ASSERT_TRUE(shown);
    const auto marked = [&] {
        std::set<int32_t> ids;
        for (const view::CopyTile& copy : shown->Copies().Copies()) {
            // A tile counts as marked only when both its copy and its Pollution icon are active.
            const bool pollution = std::any_of(copy.cell.icons.begin(), copy.cell.icons.end(),
                                               [](const view::SmallIcon& icon) { return icon.name == "Pollution" && icon.active; });
            if (copy.active && pollution) ids.insert(copy.cell.tileId);
        }
        return ids;
    };
    const std::vector<int32_t> ring = windows::PollutionPreviewTiles(construction::Worksite::Open(context)->Ranges(), spot, "ThermalPowSta");
    // An empty ring would equal an empty set of marks, and the comparison below would prove
    // nothing.
    ASSERT_FALSE(ring.empty());
    EXPECT_EQ(marked(), std::set<int32_t>(ring.begin(), ring.end()));
    opened.gridWindow->ClickRow("WaterTower");
    for (int i = 0; i < 3; ++i) city->run.Frame();
    EXPECT_TRUE(marked().empty());
}

}  // namespace
