/*
 * Checks how the layer panel picks, switches and hides map layers. Requests come from the input
 * hooks, from clicks on the group buttons, from selected tiles and from the build page, and they
 * all meet in the panel's shared fields: ThisLayerName for the group, ThisLayerName_Detail for the
 * variant and IsInLayer for whether one is on. PlayerClickLayer separates a layer the player chose
 * from one shown automatically, and so decides whether a tile selection may replace it.
 */
#include "construction/tile_commands.h"
#include "game_windows_rig.h"
#include "startup/game_scene_input.h"
#include "state/game_scene_flags.h"
#include "windows/layer_father_node.h"
#include "windows/layer_values.h"

#include <gtest/gtest.h>

namespace veltrane::windows {
namespace {

class LayerPanelTest : public ::testing::Test {
protected:
    // The scene flag is set and two frames are run before the panel is fetched, so that the tests
    // get it in its built state. The panel is only borrowed.
    LayerPanelTest() {
        EXPECT_EQ(rig.f.RefusalOf(construction::CityHallCommand(rig.f.Id(0, 1))), "");
        rig.f.context.Get<state::GameSceneFlags>().GameSceneInit = true;
        engine::testing::Frames(rig.engine, 2);
        panel = LayerFatherNodeClass::Of(rig.f.context);
    }
    // Acts as a toggle: the key of the layer on show hides it, while another key switches to that
    // layer.
    void Key(std::string_view layer) {
        rig.f.context.Get<startup::GameSceneInputHooks>().SwitchDisplayLayerInfo(layer);
        engine::testing::Frames(rig.engine, 2);
    }
    static constexpr const char* kPanel = "HUD/LayerFatherNode";

    testing::GameWindowsRig rig;
    LayerFatherNodeClass* panel = nullptr;
};

TEST_F(LayerPanelTest, BuiltHiddenWithTheGroupButtonsOfThePlayer) {
    ASSERT_TRUE(panel);
    EXPECT_TRUE(panel->Built());
    EXPECT_FALSE(rig.Shown(kPanel));
    engine::Object* content = rig.canvas->Find(std::string(kPanel) + "/Content");
    ASSERT_TRUE(content);
    // Outside developer mode the tile ids have no button.
    EXPECT_EQ(content->Children().size(), 23u);
    EXPECT_FALSE(content->Find("ID"));
    // One entry for each of the sixteen products of the trade list.
    EXPECT_EQ(rig.canvas->Find(std::string(kPanel) + "/IndustryContainer")->Children().size(), 16u);
}

TEST_F(LayerPanelTest, TheLandPriceKeyShowsAndHidesAndTheMayorScoreSwitches) {
    Key("LandPrice");
    EXPECT_TRUE(panel->IsInLayer);
    EXPECT_EQ(panel->ThisLayerName_Detail, "LandPrice");
    EXPECT_TRUE(rig.Shown(std::string(kPanel) + "/Title"));
    EXPECT_TRUE(rig.Shown(std::string(kPanel) + "/ButtonGroup"));
    EXPECT_EQ(rig.canvas->Find(std::string(kPanel) + "/ButtonGroup")->Children().size(), 5u);
    EXPECT_TRUE(rig.f.City().ClickLandPriceInfo);
    rig.f.context.Get<startup::GameSceneInputHooks>().OpenMayorScoreLayer();
    engine::testing::Frames(rig.engine, 2);
    EXPECT_EQ(panel->ThisLayerName_Detail, "MayorScore");
    // The mayor score has no variants to choose from here, so the buttons of the land price group
    // must go.
    EXPECT_FALSE(rig.Shown(std::string(kPanel) + "/ButtonGroup"));
    // The mayor score is on show at this point, so the first press switches back to the land price
    // and only the second one hides it.
    Key("LandPrice");
    EXPECT_EQ(panel->ThisLayerName_Detail, "LandPrice");
    Key("LandPrice");
    EXPECT_FALSE(panel->IsInLayer);
    EXPECT_EQ(panel->LastLayerName, "");
    EXPECT_FALSE(rig.Shown(std::string(kPanel) + "/Title"));
}

TEST_F(LayerPanelTest, AVariantKeyShowsItsGroupWithThatVariantChosen) {
    Key("OfficeLandPrice");
    EXPECT_EQ(panel->ThisLayerName, "LandPrice");
    EXPECT_EQ(panel->ThisLayerName_Detail, "OfficeLandPrice");
    // The choice is kept per group as an index counted from 0, so 1 means the second variant and
    // not the default.
    EXPECT_EQ(panel->LayerDictChooseValue["LandPrice"], 1);
}

TEST_F(LayerPanelTest, EveryGroupButtonShowsItsLayerAndASecondClickHidesIt) {
    rig.f.context.Get<startup::GameSceneInputHooks>().SwitchCityView();
    engine::testing::Frames(rig.engine, 2);
    ASSERT_TRUE(rig.Shown(kPanel));
    // The information-layer button brings back the layer shown last: industry at first.
    EXPECT_EQ(panel->ThisLayerName_Detail, "Industry");
    EXPECT_TRUE(rig.Shown(std::string(kPanel) + "/IndustryContainer"));
    for (const LayerGroup& group : LayerGroups()) {
        // The tile ids have no button outside developer mode, and industry is already on show, so
        // a click on it would hide it instead.
        if (group.key == "ID" || group.key == "Industry") continue;
        rig.ClickOn(std::string(kPanel) + "/Content/" + std::string(group.key));
        EXPECT_TRUE(panel->IsInLayer) << group.key;
        EXPECT_EQ(panel->ThisLayerName, group.key);
        EXPECT_EQ(panel->ThisLayerName_Detail, group.variants[0]) << group.key;
        EXPECT_TRUE(panel->PlayerClickLayer);
    }
    // This is the second click only while GDP is the last group the loop visits. If another group
    // came after it, the click would switch to GDP and the layer would stay on.
    rig.ClickOn(std::string(kPanel) + "/Content/GDP");
    EXPECT_FALSE(panel->IsInLayer);
    EXPECT_EQ(panel->LastLayerName, "");
}

TEST_F(LayerPanelTest, AChosenLayerStaysWhileTilesAreSelected) {
    Key("Pollution");
    // With the flag set, selecting a police tile leaves the pollution layer alone. Once it is
    // cleared, the same call switches to Safe, and an empty tile's type, none, hides the layer.
    panel->PlayerClickLayer = true;
    LayerFatherNodeClass::OutterDisplay_ByBlockType(rig.f.context, "Police", false, false, false);
    EXPECT_EQ(panel->ThisLayerName_Detail, "Pollution");
    panel->PlayerClickLayer = false;
    LayerFatherNodeClass::OutterDisplay_ByBlockType(rig.f.context, "Police", false, false, false);
    EXPECT_EQ(panel->ThisLayerName_Detail, "Safe");
    LayerFatherNodeClass::OutterDisplay_ByBlockType(rig.f.context, "none", false, false, false);
    EXPECT_FALSE(panel->IsInLayer);
}

TEST_F(LayerPanelTest, TheBuildPageShowsTheLayerThatSuitsTheChosenTypeWhenTheSettingSaysSo) {
    state::TileData& tile = rig.f.At(3, 1);
    tile.LandPrice = 0;
    // With the setting off the call does nothing, although the tile's land price of 0 is already
    // too low for the type.
    rig.f.settings.ShowBuildInfo = false;
    ShowBuildInfo(rig.f.context, tile, "HighRes");
    EXPECT_FALSE(panel->IsInLayer);
    rig.f.settings.ShowBuildInfo = true;
    // Too little land price for the type: the land price shows.
    ShowBuildInfo(rig.f.context, tile, "HighRes");
    EXPECT_TRUE(panel->IsInLayer);
    EXPECT_EQ(panel->ThisLayerName_Detail, "LandPrice");
    // The flag must stay false for a layer shown automatically; it marks the layer as one that
    // closing the page may hide.
    EXPECT_FALSE(panel->PlayerClickLayer);
    // The page closing hides a layer the player did not choose.
    BuildPageClosed(rig.f.context);
    EXPECT_FALSE(panel->IsInLayer);
    EXPECT_FALSE(rig.Shown(kPanel));
}

TEST(PointerRange, TheRadiusOfTheTileUnderThePointer) {
    // The columns are variant, tile type, land price argument and expected radius. Big and huge
    // buildings reach 5 where the plain schools reach 4, and a type that does not suit the variant
    // gets 0. For LandPriceEffect the radius follows the argument: the park with 3 reaches 3.
    const std::tuple<std::string_view, std::string_view, int32_t, int32_t> cases[] = {
        {"Primary", "PrimarySchool", 0, 4},         {"Primary", "BigPrimarySchool", 0, 5},
        {"Primary", "Res", 0, 0},                   {"PrimaryAndMiddle", "MiddleSchool", 0, 4},
        {"PrimaryAndMiddle", "HugeMiddleSchool", 0, 5}, {"Safe", "BigPolice", 0, 5},
        {"Safe", "Hospital", 0, 0},                 {"PassengerTraffic", "SubwayStation", 0, 5},
        {"LandPriceEffect", "Res", 0, 0},           {"LandPriceEffect", "Park", 3, 3},
    };
    for (const auto& [variant, type, landPrice, radius] : cases) {
        state::TileData tile;
        tile.BlockType = std::string(type);
        EXPECT_EQ(PointerRangeOf(variant, tile, landPrice), radius) << variant << " " << type;
    }
    // Not every layer reacts to the pointer with a range: University does, the plain LandPrice
    // layer does not.
    EXPECT_TRUE(TriggersRange("University"));
    EXPECT_FALSE(TriggersRange("LandPrice"));
}

}  // namespace
}  // namespace veltrane::windows
