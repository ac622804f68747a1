/*
 * Drives the city-building batch windows through their public handlers: marking tiles for
 * demolition, exchanging pairs, moving one tile, placing a chosen type repeatedly and demolishing
 * by type. The first test checks the marking rule alone on loose tiles; the others share a fixture
 * that builds a small city, opens a window in the running scene and hands it map positions or tile
 * ids. Each case then reads the result back from the city's tiles, its money and the window's own
 * labels and buttons. Questions are answered at once by a replaced confirm hook, so a handler that
 * asks first still finishes within its call.
 */
#include "game_windows_rig.h"
#include "construction/construction_state.h"
#include "construction/demolish_all.h"
#include "construction/tile_commands.h"
#include "kit/window_ids.h"
#include "localisation/text_markup.h"
#include "engine/ui/selectable.h"
#include "startup/scene_window_hooks.h"
#include "ui/window_tool.h"
#include "windows/all_destory_window.h"
#include "windows/batch_tools_model.h"
#include "windows/batch_build_window.h"
#include "windows/batch_windows.h"
#include "windows/grid_window_class.h"
#include "windows/move_window.h"

#include <gtest/gtest.h>

#include <tuple>

namespace veltrane::windows {
namespace {

// Sets just the id, block type and construction flag and leaves the rest at the defaults, which is
// enough for the marking rule and needs no map.
state::TileData Tile(int32_t id, std::string type, bool building = false) {
    state::TileData tile;
    tile.ID = id;
    tile.BlockType = std::move(type);
    tile.IsBuilding = building;
    return tile;
}

// The steps run on one marks object, so each row starts from the count the row before it left, and
// their order matters.
TEST(BatchDestoryMarksRule, AClickTogglesCtrlOnlyAddsAltOnlyRemoves) {
    BatchDestoryMarks marks;
    const state::TileData home = Tile(1, "Res");
    struct Step {
        bool alt;
        bool ctrl;
        BatchDestoryMarks::Change change;
        std::size_t marked;
    };
    // Traced: a plain click marks (1), Ctrl on a marked tile changes nothing (1), a plain click
    // unmarks (0), Alt on an unmarked tile changes nothing (0), Ctrl marks (1) and Alt unmarks
    // (0).
    const Step steps[] = {
        {false, false, BatchDestoryMarks::Change::Marked, 1},   {false, true, BatchDestoryMarks::Change::None, 1},
        {false, false, BatchDestoryMarks::Change::Unmarked, 0}, {true, false, BatchDestoryMarks::Change::None, 0},
        {false, true, BatchDestoryMarks::Change::Marked, 1},    {true, false, BatchDestoryMarks::Change::Unmarked, 0},
    };
    for (const Step& step : steps) {
        EXPECT_EQ(marks.ClickTile(home, step.alt, step.ctrl), step.change);
        EXPECT_EQ(marks.DestoryTileIDList.size(), step.marked);
    }
    // The city hall, a research lab, an empty tile and a tile under construction each refuse a
    // plain click. The last is an ordinary "Res" tile, so it is refused for its construction flag
    // and not for its type.
    for (const state::TileData& never : {Tile(2, "Gov"), Tile(3, "ResearchLab"), Tile(4, "none"), Tile(5, "Res", true)}) {
        EXPECT_EQ(marks.ClickTile(never, false, false), BatchDestoryMarks::Change::None) << never.BlockType.str();
    }
    // The steps ended at zero marks and the refused tiles added none, so there is nothing to take
    // back and the call reports false.
    EXPECT_FALSE(marks.TakeBack());
}

// The tools over a small city with its city hall at (0, 1), the exchange researched.
class BatchTools : public ::testing::Test, protected testing::GameWindowsRig {
protected:
    // The city hall is placed first because the tests go on to zone and build in this city. EXPECT
    // is used since gtest's ASSERT macros return from the function and cannot stand in a
    // constructor.
    BatchTools() {
        EXPECT_EQ(f.RefusalOf(construction::CityHallCommand(f.Id(0, 1))), "");
        f.fake.finishedResearch.insert("ExChange");
        // Records which question was asked and presses OK straight away. The callback is checked
        // first because calling an empty std::function throws.
        f.context.Get<startup::SceneWindowHooks>().Confirm = [this](std::string_view kind, std::function<void()> ok) {
            asked.emplace_back(kind);
            if (ok) ok();
        };
    }
    // Opens a window by name and runs one frame before looking it up. The name must match the
    // window's node under WindowFatherNode, and T must be a component on that node, since both
    // lookups are dereferenced unchecked.
    template <typename T>
    T& Open(std::string_view window) {
        ui::WindowTool::OpenWindow(f.context, window);
        engine::testing::Frames(engine, 1);
        return *canvas->Find("WindowFatherNode/" + std::string(window))->GetComponent<T>();
    }
    // Gives a tile's map position, because the click and pick handlers take a place on the map and
    // find the tile themselves.
    engine::Vec2 At(int32_t x, int32_t y) { return {f.At(x, y).PosX, f.At(x, y).PosY}; }
    bool Interactable(const std::string& path) {
        return canvas->Find(path)->GetComponent<engine::ui::Selectable>()->Interactable();
    }
    std::vector<std::string> asked;
};

TEST_F(BatchTools, ThreeMarksWithTheThirdTakenBackDemolishExactlyTwoFreeOfCharge) {
    for (int32_t x = 2; x < 5; ++x) ASSERT_EQ(f.RefusalOf(construction::ZoneCommand(f.Id(x, 1), "LowRes")), "");
    auto& tool = Open<BatchDestoryWindowClass>("BatchDestoryWindow");
    const std::string buttons = "WindowFatherNode/BatchDestoryWindow/Bg/Buttons/";
    // With no mark yet, both demolishing and taking back are disabled.
    EXPECT_FALSE(Interactable(buttons + "DestoryButton"));
    EXPECT_FALSE(Interactable(buttons + "ReturnButton"));
    // The city hall and an empty tile take no mark.
    tool.ClickTile(At(0, 1), false, false);
    tool.ClickTile(At(6, 1), false, false);
    for (int32_t x = 2; x < 5; ++x) tool.ClickTile(At(x, 1), false, false);
    EXPECT_EQ(tool.marks.DestoryTileIDList, (std::vector<int32_t>{f.Id(2, 1), f.Id(3, 1), f.Id(4, 1)}));
    EXPECT_TRUE(Interactable(buttons + "DestoryButton"));
    Screenshot("batch-destory-marks");
    // Takes back the latest mark, the one on (4, 1), so that tile must still be "Res" after the
    // run.
    tool.OnReturnButtonClick();
    // Read after the zoning, so that the comparison below covers the demolition alone.
    const float money = f.City().Money;
    tool.OnDestoryButtonClick();
    EXPECT_EQ(f.At(2, 1).BlockType, "none");
    EXPECT_EQ(f.At(3, 1).BlockType, "none");
    EXPECT_EQ(f.At(4, 1).BlockType, "Res");
    EXPECT_EQ(f.City().Money, money);
    // The window closes itself once its batch has run.
    EXPECT_FALSE(ui::WindowTool::IsOpen(f.context, kit::kBatchDestroyWindow));
}

// A tile marked before its crane started is passed by when the batch runs.
TEST_F(BatchTools, EachMarkIsTestedAgainWhenTheBatchRuns) {
    for (int32_t x = 2; x < 4; ++x) ASSERT_EQ(f.RefusalOf(construction::ZoneCommand(f.Id(x, 1), "LowRes")), "");
    auto& tool = Open<BatchDestoryWindowClass>("BatchDestoryWindow");
    tool.ClickTile(At(2, 1), false, false);
    tool.ClickTile(At(3, 1), false, false);
    // Set directly and after both clicks: a tile already under construction would take no mark,
    // and the test needs one that is in the list but no longer allowed.
    f.At(3, 1).IsBuilding = true;
    tool.OnDestoryButtonClick();
    EXPECT_EQ(f.At(2, 1).BlockType, "none");
    EXPECT_EQ(f.At(3, 1).BlockType, "Res");
}

// Tiles are paired by the order in which they were picked: (2, 1) goes with (5, 2) and (3, 1) with
// (6, 2).
TEST_F(BatchTools, TwoPairsAreExchangedForTheTotalTheHeaderShowed) {
    ASSERT_EQ(f.RefusalOf(construction::ZoneCommand(f.Id(2, 1), "LowRes")), "");
    ASSERT_EQ(f.RefusalOf(construction::BuildCommand(f.Id(3, 1), "WaterTower")), "");
    ASSERT_EQ(f.RefusalOf(construction::ZoneCommand(f.Id(5, 2), "LowCom")), "");
    f.At(2, 1).LandPrice = 120;
    f.At(3, 1).LandPrice = 80;
    f.At(5, 2).LandPrice = 300;
    // (6, 2) stays empty. Its high price is there to show up in the total if empty tiles on side B
    // were ever counted.
    f.At(6, 2).LandPrice = 999;
    auto& tool = Open<BatchMoveWindowClass>("BatchMoveWindow");
    const std::string confirm = "WindowFatherNode/BatchMoveWindow/Bg/Buttons/ConfirmButton";
    EXPECT_FALSE(Interactable(confirm));
    tool.PickTile(At(2, 1));
    tool.PickTile(At(3, 1));
    // While side A is being picked, the confirm button offers to go on to the other side; its
    // first press changes sides and exchanges nothing.
    EXPECT_EQ(TextOf(confirm), f.Site().T("选择另一边"));
    tool.OnConfirmButtonClick();
    EXPECT_FALSE(tool.picks.isSelectingA);
    // Side B: a tile of side A is refused, and a third pick once B is complete.
    tool.PickTile(At(2, 1));
    tool.PickTile(At(5, 2));
    tool.PickTile(At(6, 2));
    tool.PickTile(At(7, 2));
    EXPECT_EQ(tool.picks.ExchangeTileIDListB, (std::vector<int32_t>{f.Id(5, 2), f.Id(6, 2)}));
    // The empty B tile counts nothing; the built one its land price too.
    EXPECT_EQ(tool.TotalCost, 10.0f * (120 + 300) + 10.0f * 80);
    EXPECT_NE(TextOf("WindowFatherNode/BatchMoveWindow/Bg/HeaderText").find(f.Site().ShortNum(tool.TotalCost, 1)),
              std::string::npos);
    EXPECT_EQ(TextOf(confirm), f.Site().T("确认交换"));
    Screenshot("batch-move-pairs");
    // The total is copied before confirming, because the exchange changes the tiles it was worked
    // out from and closes the window.
    const float shown = tool.TotalCost;
    const float money = f.City().Money;
    tool.OnConfirmButtonClick();
    EXPECT_EQ(f.City().Money, money - shown);
    // The zones swap places. The water tower moves to (6, 2) and, as its partner was empty, leaves
    // (3, 1) as "none".
    EXPECT_EQ(f.At(5, 2).BlockType, "Res");
    EXPECT_EQ(f.At(2, 1).BlockType, "Com");
    EXPECT_EQ(f.At(6, 2).BlockType, "WaterTower");
    EXPECT_EQ(f.At(3, 1).BlockType, "none");
    EXPECT_FALSE(ui::WindowTool::IsOpen(f.context, kit::kBatchMoveWindow));
}

TEST_F(BatchTools, SideBTakesItsPartnersTerrainAndItsLastTakeBackReturnsToSideA) {
    ASSERT_EQ(f.RefusalOf(construction::ZoneCommand(f.Id(2, 1), "LowRes")), "");
    // The flag is set directly so that (4, 2) is refused as a first pick, which leaves side A
    // empty for the real pick that follows.
    f.At(4, 2).IsBuilding = true;
    auto& tool = Open<BatchMoveWindowClass>("BatchMoveWindow");
    tool.PickTile(At(4, 2));
    EXPECT_TRUE(tool.picks.ExchangeTileIDListA.empty()) << "a tile under construction";
    tool.PickTile(At(2, 1));
    tool.OnConfirmButtonClick();
    // Searches the map for a mountain tile instead of relying on fixed coordinates. The loop does
    // not stop at the first, so the last match is used.
    const state::TileData* mountain = nullptr;
    for (const auto& tile : *f.City().mapData->TileDataList) {
        if (tile->TerrainType.str().find("Mountain") != std::string::npos) mountain = tile.get();
    }
    ASSERT_TRUE(mountain);
    tool.PickTile({mountain->PosX, mountain->PosY});
    EXPECT_TRUE(tool.picks.ExchangeTileIDListB.empty()) << "a mountain for a plain";
    // Just after side A, nothing to take back.
    tool.OnReturnButtonClick();
    EXPECT_FALSE(tool.picks.isSelectingA);
    tool.PickTile(At(5, 2));
    f.City().Money = 10;
    engine::testing::Frames(engine, 1);
    // Side A holds one tile, so (5, 2) already completed side B and this pick is surplus. The
    // button still reads 确认交换 after it, with the money down to 10.
    tool.PickTile(At(6, 2));
    EXPECT_EQ(TextOf("WindowFatherNode/BatchMoveWindow/Bg/Buttons/ConfirmButton"), f.Site().T("确认交换"));
    // Taking back the last tile of side B empties that side and returns the window to picking side
    // A.
    tool.OnReturnButtonClick();
    EXPECT_TRUE(tool.picks.ExchangeTileIDListB.empty());
    EXPECT_TRUE(tool.picks.isSelectingA);
}

TEST_F(BatchTools, TheMoneyShortOfTheTotalDisablesTheExchange) {
    ASSERT_EQ(f.RefusalOf(construction::ZoneCommand(f.Id(2, 1), "LowRes")), "");
    f.At(2, 1).LandPrice = 500;
    auto& tool = Open<BatchMoveWindowClass>("BatchMoveWindow");
    tool.PickTile(At(2, 1));
    tool.OnConfirmButtonClick();
    // The exchange costs 10 × 500 = 5000 and the city gets 4999, one short. The money is set
    // before side B is picked, so the pick that completes the pair already sees it.
    f.City().Money = 10.0f * 500 - 1;
    tool.PickTile(At(5, 2));
    const std::string confirm = "WindowFatherNode/BatchMoveWindow/Bg/Buttons/ConfirmButton";
    EXPECT_EQ(TextOf(confirm), f.Site().T("资金不足"));
    EXPECT_FALSE(Interactable(confirm));
    // Calls the handler directly although its button is disabled: the handler must refuse by
    // itself, leaving the tile and the money as they were.
    tool.OnConfirmButtonClick();
    EXPECT_EQ(f.At(2, 1).BlockType, "Res");
    EXPECT_EQ(f.City().Money, 10.0f * 500 - 1);
}

TEST_F(BatchTools, TheMoveWindowExchangesForThePriceItsQuestionNames) {
    f.settings.SkipResearch_V3 = true;
    ASSERT_EQ(f.RefusalOf(construction::ZoneCommand(f.Id(2, 1), "LowRes")), "");
    f.At(2, 1).LandPrice = 120;
    f.At(5, 2).LandPrice = 300;
    // The move window is reached through the grid window: the tile shown there becomes the one to
    // move, and the grid window hides while the target is chosen.
    windows.gridWindow->ShowFor(f.Id(2, 1));
    engine::testing::Frames(engine, 1);
    windows.gridWindow->MoveTile();
    engine::testing::Frames(engine, 1);
    auto& move = *canvas->Find("WindowFatherNode/MoveWindow")->GetComponent<MoveWindowClass>();
    EXPECT_TRUE(move.InMoveWindow);
    EXPECT_FALSE(windows.gridWindow->Owner().ActiveSelf());
    // With no target there is nothing to confirm, so the button stays hidden until a target tile
    // has been shown.
    EXPECT_FALSE(Shown("WindowFatherNode/MoveWindow/Bg/Buttons/ConfirmButton"));
    move.ShowTargetTile(f.Id(5, 2));
    engine::testing::Frames(engine, 1);
    EXPECT_TRUE(Shown("WindowFatherNode/MoveWindow/Bg/Buttons/ConfirmButton"));
    EXPECT_NE(TextOf("WindowFatherNode/MoveWindow/Bg/TipsBg/TipsText").find(f.Site().T("空地")), std::string::npos);
    Screenshot("move-window-target");
    // An empty target: the selected tile's land price only.
    EXPECT_EQ(move.Cost(), 10.0f * 120);
    const float money = f.City().Money;
    move.ClickConfirm();
    // Exactly one question was asked, and the fixture's OK let the exchange run inside
    // ClickConfirm, so the results can be checked straight away.
    EXPECT_EQ(asked, std::vector<std::string>{"MoveTile"});
    EXPECT_EQ(f.City().Money, money - 10.0f * 120);
    EXPECT_EQ(f.At(5, 2).BlockType, "Res");
    EXPECT_EQ(f.At(2, 1).BlockType, "none");
}

// A mine and an oil well, each on its own resource: either would leave its resource, so both
// notices are told, and nothing is exchanged.
TEST_F(BatchTools, AMoveThatBreaksTheResourceRuleBothWaysTellsBothNotices) {
    f.settings.SkipResearch_V3 = true;
    // The resource and the building are written straight into the tiles, past the construction
    // commands, so the test does not depend on what those commands require.
    for (const auto& [x, building, resource] : {std::tuple{2, "IronMine", "Iron"}, std::tuple{5, "OilWell", "Oil"}}) {
        f.At(x, 2).ResourceType = resource;
        f.At(x, 2).BlockType = building;
    }
    // Emptied so that the list compared below holds the notices of this move alone.
    f.City().ListOneTimeEventData->clear();
    windows.gridWindow->ShowFor(f.Id(2, 2));
    engine::testing::Frames(engine, 1);
    windows.gridWindow->MoveTile();
    engine::testing::Frames(engine, 1);
    auto& move = *canvas->Find("WindowFatherNode/MoveWindow")->GetComponent<MoveWindowClass>();
    move.ShowTargetTile(f.Id(5, 2));
    engine::testing::Frames(engine, 1);
    const float money = f.City().Money;
    move.ClickConfirm();
    std::vector<std::string> notices;
    for (const state::Text& notice : f.City().ListOneTimeEventData.Get()) notices.push_back(notice.str());
    // Rebuilds the expected notice from the same template, replacing both placeholders with
    // translated names, so the comparison holds whatever language is active.
    const auto told = [&](std::string_view building, std::string_view resource) {
        std::string text = f.Site().T("{BuildingName}只能建造在拥有{ResourceName}资源的地块");
        text = localisation::ReplaceAll(std::move(text), "{BuildingName}", f.Site().T(building));
        return localisation::ReplaceAll(std::move(text), "{ResourceName}", f.Site().T(resource));
    };
    // The order counts: the notice for the tile being moved comes first, then the one for the
    // target.
    EXPECT_EQ(notices, (std::vector<std::string>{told("IronMine", "Iron"), told("OilWell", "Oil")}));
    EXPECT_EQ(f.At(2, 2).BlockType, "IronMine");
    EXPECT_EQ(f.At(5, 2).BlockType, "OilWell");
    EXPECT_EQ(f.City().Money, money);
    // A refused move leaves the window in its moving state, so another target can still be chosen.
    EXPECT_TRUE(move.InMoveWindow);
}

TEST_F(BatchTools, BatchBuildPlacesOnEachSelectedTileAndLeavesBuiltTilesUnlessCovering) {
    ASSERT_EQ(f.RefusalOf(construction::ZoneCommand(f.Id(4, 1), "LowRes")), "");
    auto& tool = Open<BatchBuildManager>("BatchBuildWindow");
    tool.ChooseType("LowCom");
    // With covering off, the placement on (4, 1), which already holds a "Res" zone, must do
    // nothing.
    f.settings.CanCoverExistingBuilding = false;
    for (const int32_t x : {2, 3, 4}) {
        tool.SelectTile(f.Id(x, 1));
        // Selecting a tile also publishes its id in the shared TileWindowState, where code outside
        // this window can read it.
        EXPECT_EQ(f.context.Get<TileWindowState>().NewSelectTileData, f.Id(x, 1));
        tool.ClickConfirmGuihua();
    }
    EXPECT_EQ(f.At(2, 1).BlockType, "Com");
    EXPECT_EQ(f.At(3, 1).BlockType, "Com");
    EXPECT_EQ(f.At(4, 1).BlockType, "Res");
    // The window stays for the next placement.
    EXPECT_TRUE(ui::WindowTool::IsOpen(f.context, kit::kBatchBuildWindow));
    f.settings.CanCoverExistingBuilding = true;
    // (4, 1) is still selected from the loop, so switching covering on and confirming again is
    // enough to replace its zone.
    tool.ClickConfirmGuihua();
    EXPECT_EQ(f.At(4, 1).BlockType, "Com");
    Screenshot("batch-build-window");
}

// The list starts ticked full; "all off" and the question's OK run a demolish-all of nothing.
TEST_F(BatchTools, DemolishAllWithNothingTickedDemolishesNothing) {
    for (int32_t x = 2; x < 5; ++x) ASSERT_EQ(f.RefusalOf(construction::ZoneCommand(f.Id(x, 1), "LowRes")), "");
    auto& tool = Open<AllDestoryWindowClass>("AllDestoryWindow");
    // The ticked types live in the construction state and not in the window, so the test can count
    // them there.
    auto& run = f.context.Get<construction::ConstructionState>().demolishAll;
    EXPECT_EQ(run.DestoryBlockTypeList.size(), construction::DemolishAll::TypeKeys().size());
    const std::string row = "WindowFatherNode/AllDestoryWindow/Bg/Scroll View/Viewport/Content/LowRes/AllDestory/Text";
    EXPECT_EQ(TextOf(row), f.Site().T("LowRes") + "(3)");
    Screenshot("all-destory-list");
    tool.OnUnSelectAllButtonClick();
    tool.OnDestoryAllButtonClick();
    EXPECT_EQ(asked, std::vector<std::string>{"DestoryAll"});
    construction::Worksite site = f.Site();
    // The demolition advances in steps; AdvanceRun returns false once no work is left, so the loop
    // runs it to its end without drawing frames.
    while (construction::DemolishAll::AdvanceRun(site)) {
    }
    EXPECT_EQ(f.City().GetBlockTypeRecordCount_All("Res"), 3);
    // The flag is set even though this run removed nothing.
    EXPECT_TRUE(f.City().HaveRemovalAll);
    // Ticking a type again demolishes that type only.
    ui::WindowTool::OpenWindow(f.context, kit::kAllDestroyWindow);
    // After "all off" the list is empty, so one switch leaves "LowRes" as the single ticked type.
    // The reference from the first opening is used again, which relies on reopening keeping the
    // same window object.
    tool.Switch("LowRes");
    tool.OnDestoryAllButtonClick();
    site = f.Site();
    while (construction::DemolishAll::AdvanceRun(site)) {
    }
    EXPECT_EQ(f.City().GetBlockTypeRecordCount_All("Res"), 0);
    // The city hall's type was not ticked, so it outlives the run.
    EXPECT_EQ(f.At(0, 1).BlockType, "Gov");
}

}  // namespace
}  // namespace veltrane::windows
