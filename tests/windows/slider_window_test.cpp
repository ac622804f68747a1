/*
 * Checks the slider window in its two uses, raising a zone's top density for money and adjusting
 * its limit for nothing. The fixture builds a city hall and a finished low-wealth home, and
 * replaces the density services so that a test can decide whether the conditions are met. A test
 * opens the tile window, clicks through to the slider, reads its labels and confirms, then
 * compares the city's money and the tile's level and limit. The services must be set before the
 * slider is opened, since the refusal, the price and the raise all pass through them.
 */
#include "construction/task_manager.h"
#include "construction/tile_commands.h"
#include "engine/ui/slider.h"
#include "game_windows_rig.h"
#include "simulation/density_manager.h"
#include "tables/block_static_data.h"
#include "windows/grid_window_class.h"

#include <gtest/gtest.h>

namespace veltrane::windows {
namespace {

const std::string kSlider = "WindowFatherNode/SliderWindow/Bg/";
const std::string kLines = "WindowFatherNode/GridWindow/Main/InfoPage/Scroll View/Viewport/Content/";
const std::string kZonePage = "WindowFatherNode/GridWindow/Main/SubPage/Content/";

// The slider over the tile window of a city with its city hall and a low-wealth home at (3, 1)
// that meets every condition of a raise.
class SliderWindow : public ::testing::Test, protected testing::GameWindowsRig {
protected:
    // The city hall comes first because the home is zoned in a founded city. An empty string from
    // RefusalOf means the command went through.
    SliderWindow() {
        EXPECT_EQ(f.RefusalOf(construction::CityHallCommand(f.Id(0, 1))), "");
        construction::ConstructionServices& services = f.Services();
        // Reads the member at each call, so a test can set meets to false after construction and
        // still change the answer.
        services.CanUpgradeDensity = [this](const state::TileData&) { return meets; };
        services.BlockUpgradeCost = simulation::DensityManager::BlockUpgradeCost;
        // The limit is worked out before MaxLevel is overwritten, while the tile still has its old
        // level. Swapping the two lines would feed the new level into a calculation that is
        // already told to go one step up. From level 1 the test expects a limit of 1500.
        services.TileDensityUpgrade = [](state::TileData& tile, int32_t level) {
            tile.BlockLimit = tables::BlockStaticData::BlockLimitValue(tile, 1);
            tile.MaxLevel = level;
        };
        EXPECT_EQ(f.RefusalOf(construction::ZoneCommand(f.Id(3, 1), "LowRes")), "");
        // A newly zoned tile is still under construction; clearing the flag makes it a finished
        // home that can be raised or limited.
        home().IsBuilding = false;
    }
    state::TileData& home() { return f.At(3, 1); }
    float SliderValue() {
        return canvas->Find(kSlider + "Slider")->GetComponent<engine::ui::Slider>()->Value();
    }
    // Takes the way through the information page, where the button beside the top density opens
    // the slider if the raise is allowed. The frame in between lets the page appear before it is
    // clicked.
    void OpenRaise() {
        windows.gridWindow->ShowFor(home().ID);
        engine::testing::Frames(engine, 1);
        ClickOn(kLines + "最大密度/Button");
    }
    // Goes straight to the zone page, whose limit button opens the same slider window in its other
    // use.
    void OpenLimit() {
        windows.gridWindow->ShowFor(home().ID);
        engine::testing::Frames(engine, 1);
        windows.gridWindow->OpenSubPage(GridWindowClass::SubPage::Zone);
        ClickOn(kZonePage + "ButtonGroup/AdjustLimit");
    }

    bool meets = true;
};

// The three changes shown are the level from low to medium, the capacity from 500 to 1500, and a
// second figure at half the capacity, 250 to 750.
TEST_F(SliderWindow, RaisingALowWealthHomeFromLevelOneShowsAndCharges5000) {
    OpenRaise();
    ASSERT_TRUE(Shown("WindowFatherNode/SliderWindow"));
    EXPECT_EQ(TextOf(kSlider + "Header"), f.Site().T("将该住宅区的最大密度等级提升至"));
    EXPECT_EQ(TextOf(kSlider + "DensityLabel"), f.Site().T("中"));
    const std::string effect = TextOf(kSlider + "EffectContent");
    EXPECT_NE(effect.find(f.Site().T("低") + " → " + f.Site().T("中")), std::string::npos) << effect;
    EXPECT_NE(effect.find(f.Site().ShortNum(500, 0) + " → " + f.Site().ShortNum(1500, 0)), std::string::npos) << effect;
    EXPECT_NE(effect.find(f.Site().ShortNum(250, 2) + " → " + f.Site().ShortNum(750, 2)), std::string::npos) << effect;
    EXPECT_NE(TextOf(kSlider + "CostLabel").find(f.Site().ShortNum(5000, 2)), std::string::npos);
    EXPECT_FALSE(Shown(kSlider + "ValueButtons"));
    EXPECT_FALSE(Shown(kSlider + "ClearTaskTip"));
    EXPECT_FALSE(Shown(kSlider + "BlockLimitMax"));
    // Only the one-level raise can be chosen.
    for (const char* button : {"PlusButton", "MinusButton"}) {
        // The slider stands at the target level, 1 + 1 = 2, and neither button can move it off
        // that value.
        ClickOn(kSlider + button);
        EXPECT_EQ(SliderValue(), 2) << button;
    }
    Screenshot("slider-density");
    // Read just before confirming, so the difference is the price of the raise without the cost of
    // zoning and the city hall.
    const float before = f.City().Money;
    ClickOn(kSlider + "ConfirmButton");
    EXPECT_EQ(f.City().Money, before - 5000);
    EXPECT_EQ(home().MaxLevel, 2);
    EXPECT_EQ(home().BlockLimit, 1500);
    EXPECT_FALSE(Shown("WindowFatherNode/SliderWindow"));
    EXPECT_TRUE(Shown("WindowFatherNode/GridWindow"));
}

// 4999 is one short of the price of 5000, so this pins the boundary. The refusal is written on the
// slider window itself, which stays open for another try.
TEST_F(SliderWindow, WithoutTheMoneyTheWindowStaysAndNothingChanges) {
    f.City().Money = 4999;
    OpenRaise();
    ClickOn(kSlider + "ConfirmButton");
    EXPECT_TRUE(Shown("WindowFatherNode/SliderWindow"));
    EXPECT_EQ(TextOf(kSlider + "Refusal"), f.Site().T("资金不足"));
    EXPECT_EQ(f.City().Money, 4999);
    EXPECT_EQ(home().MaxLevel, 1);
}

// With no money at all the raise still goes through, so the switch must bring both the shown cost
// and the charged cost to 0.
TEST_F(SliderWindow, TheDevelopersSwitchMakesTheRaiseFree) {
    f.settings.BlockUpgradeFree_V2 = true;
    f.City().Money = 0;
    OpenRaise();
    EXPECT_NE(TextOf(kSlider + "CostLabel").find(f.Site().ShortNum(0, 2)), std::string::npos);
    ClickOn(kSlider + "ConfirmButton");
    EXPECT_EQ(f.City().Money, 0);
    EXPECT_EQ(home().MaxLevel, 2);
}

// The refusal comes at the button, before any slider exists, so its text is looked for on the tile
// window.
TEST_F(SliderWindow, ATileThatMissesAConditionGetsNoSlider) {
    meets = false;
    OpenRaise();
    EXPECT_FALSE(Shown("WindowFatherNode/SliderWindow"));
    EXPECT_FALSE(windows.gridWindow->RefusalShown().empty());
    EXPECT_EQ(home().MaxLevel, 1);
}

// Sets up a medium home at its full 1500 with an open task. Lowering to 900 must show both figures
// falling, 1500 to 900 and half of that, 750 to 450, with an empty cost line.
TEST_F(SliderWindow, TheLimitIsFreeAndLoweringItEndsTheTilesTasks) {
    home().MaxLevel = 2;
    home().BlockLimit = 1500;
    construction::Worksite site = f.Site();
    construction::TaskManager::AddDensityDownAlert(site, home(), "Population");
    ASSERT_FALSE(f.City().TaskDataList->empty());
    OpenLimit();
    ASSERT_TRUE(Shown("WindowFatherNode/SliderWindow"));
    EXPECT_EQ(TextOf(kSlider + "Header"), f.Site().T("将该住宅区的人口上限调整至"));
    EXPECT_TRUE(Shown(kSlider + "ClearTaskTip"));
    EXPECT_TRUE(Shown(kSlider + "ValueButtons/Now"));
    EXPECT_EQ(SliderValue(), 1500);
    // Sets the value through the component, without a drag, and the effect text read next must
    // already have followed it.
    canvas->Find(kSlider + "Slider")->GetComponent<engine::ui::Slider>()->SetValue(900);
    const std::string effect = TextOf(kSlider + "EffectContent");
    EXPECT_NE(effect.find(f.Site().ShortNum(1500, 0) + " → " + f.Site().ShortNum(900, 0)), std::string::npos) << effect;
    EXPECT_NE(effect.find(f.Site().ShortNum(750, 2) + " → " + f.Site().ShortNum(450, 2)), std::string::npos) << effect;
    EXPECT_EQ(TextOf(kSlider + "CostLabel"), "");
    Screenshot("slider-limit");
    const float before = f.City().Money;
    ClickOn(kSlider + "ConfirmButton");
    EXPECT_EQ(home().BlockLimit, 900);
    EXPECT_EQ(f.City().Money, before);
    // The task is dropped by the confirmed change, as the tip about clearing tasks announced.
    EXPECT_TRUE(f.City().TaskDataList->empty());
    // The value buttons: nought, the amount in use and the capacity.
    home().PopulationStatic = 300;
    // Opened again with the limit at 900, yet Max gives 1500: the button goes by the capacity of
    // the tile's level, not by the limit now in force.
    OpenLimit();
    ClickOn(kSlider + "ValueButtons/Min");
    EXPECT_EQ(SliderValue(), 0);
    ClickOn(kSlider + "ValueButtons/Max");
    EXPECT_EQ(SliderValue(), 1500);
}

// The city level and the land price are set before zoning, and the ASSERT makes sure that the
// office was accepted. The row of value buttons appears as for a home, but without the one for the
// amount in use.
TEST_F(SliderWindow, AnOfficeHasNoNowButton) {
    f.City().NowCityLevel = 10;
    f.At(4, 1).LandPrice = 1000;
    ASSERT_EQ(f.RefusalOf(construction::ZoneCommand(f.Id(4, 1), "LowOffice")), "");
    f.At(4, 1).IsBuilding = false;
    windows.gridWindow->ShowFor(f.Id(4, 1));
    engine::testing::Frames(engine, 1);
    ClickOn("WindowFatherNode/GridWindow/Main/InfoPage/ButtonGroup/ZoneButton");
    ClickOn(kZonePage + "ButtonGroup/AdjustLimit");
    EXPECT_TRUE(Shown(kSlider + "ValueButtons"));
    EXPECT_FALSE(Shown(kSlider + "ValueButtons/Now"));
    EXPECT_EQ(TextOf(kSlider + "Header"), f.Site().T("将该办公区的办公上限调整至"));
}

}  // namespace
}  // namespace veltrane::windows
