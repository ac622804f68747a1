#include "game_windows_rig.h"
#include "construction/construction_texts.h"
#include "construction/tile_commands.h"
#include "startup/scene_window_hooks.h"
#include "ui/confirm_window.h"
#include "ui/ui_hooks.h"
#include "windows/build_page_model.h"
#include "windows/grid_window_class.h"
#include "windows/quick_build_buttons.h"

#include <gtest/gtest.h>

namespace veltrane::windows {
namespace {

// The tile window of a city with its city hall at (0, 1), each question answered OK at once and
// recorded by its kind.
class DemolishPage : public ::testing::Test, protected testing::GameWindowsRig {
protected:
    DemolishPage() {
        EXPECT_EQ(f.RefusalOf(construction::CityHallCommand(f.Id(0, 1))), "");
        f.context.Get<startup::SceneWindowHooks>().Confirm = [this](std::string_view kind, std::function<void()> ok) {
            asked.emplace_back(kind);
            if (ok && answer) ok();
        };
        f.context.Get<game::CommandListeners>().refused = [this](const game::Command& command, const game::Refusal& refusal) {
            refused.push_back(command.Describe() + ": " + refusal.alertKey);
        };
    }

    void Select(int32_t id) {
        windows.gridWindow->ShowFor(id);
        engine::testing::Frames(engine, 1);
    }

    std::vector<std::string> asked;
    std::vector<std::string> refused;
    bool answer = true;
};

TEST_F(DemolishPage, RebuildShowsTheBuildPageOfTheBuiltTileAndAPlacementRebuildsIt) {
    ASSERT_EQ(f.RefusalOf(construction::ZoneCommand(f.Id(3, 1), "LowRes")), "");
    Select(f.Id(3, 1));
    ASSERT_EQ(windows.gridWindow->CurrentPage(), TilePage::Info);
    windows.gridWindow->RebuildButtonClick();
    engine::testing::Frames(engine, 1);
    ASSERT_EQ(windows.gridWindow->CurrentPage(), TilePage::Build);
    EXPECT_TRUE(Shown("WindowFatherNode/GridWindow/Main/NoneGuihuaPage"));
    Screenshot("tile-rebuild-page");
    windows.gridWindow->ClickRow("LowCom");
    const float price = game::QuoteCommand(f.context, *PlacementCommandFor(f.Id(3, 1), "LowCom")).cost;
    const float before = f.City().Money;
    ClickOn("WindowFatherNode/GridWindow/Main/NoneGuihuaPage/BlueButton");
    EXPECT_EQ(windows.gridWindow->RefusalShown(), "");
    EXPECT_EQ(f.At(3, 1).BlockType, "Com");
    EXPECT_EQ(f.City().Money, before - price);
    // The placement closed the windows.
    EXPECT_FALSE(windows.gridWindow->Owner().ActiveSelf());
    EXPECT_TRUE(asked.empty());
}

TEST_F(DemolishPage, DemolitionAsksItsQuestionAndOkClearsTheTile) {
    ASSERT_EQ(f.RefusalOf(construction::BuildCommand(f.Id(3, 1), "WaterTower")), "");
    Select(f.Id(3, 1));
    answer = false;
    windows.gridWindow->DestoryButtonClick();
    EXPECT_EQ(asked, std::vector<std::string>{"DestoryTile"});
    EXPECT_EQ(f.At(3, 1).BlockType, "WaterTower");
    answer = true;
    windows.gridWindow->DestoryButtonClick();
    EXPECT_EQ(f.At(3, 1).BlockType, "none");
    EXPECT_FALSE(windows.gridWindow->Owner().ActiveSelf());
}

// Both actions refuse what the demolition refuses, with its alert, and ask nothing.
TEST_F(DemolishPage, TheCityHallAndATileUnderConstructionAreRefusedBothWays) {
    ASSERT_EQ(f.RefusalOf(construction::ZoneCommand(f.Id(3, 1), "LowRes")), "");
    f.At(3, 1).IsBuilding = true;
    struct Case {
        int32_t tile;
        std::string_view alert;
    };
    const Case cases[] = {{f.Id(0, 1), construction::texts::kCannotDemolish},
                          {f.Id(3, 1), construction::texts::kUnderConstructionNoDemolish}};
    for (const Case& c : cases) {
        for (const auto action : {&GridWindowClass::RebuildButtonClick, &GridWindowClass::DestoryButtonClick,
                                  &GridWindowClass::DestoryOrRebuild}) {
            Select(c.tile);
            refused.clear();
            (windows.gridWindow->*action)();
            engine::testing::Frames(engine, 1);
            EXPECT_EQ(refused, std::vector<std::string>{"demolish " + std::to_string(c.tile) + ": " + std::string(c.alert)});
            EXPECT_EQ(windows.gridWindow->CurrentPage(), TilePage::Info) << c.tile;
        }
    }
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(f.At(0, 1).BlockType, "Gov");
}

// The page's button asks which of the two; its "demolish" answer goes on to the demolition
// question of this very tile, whatever tile a question was last asked for.
TEST_F(DemolishPage, TheQuestionsButtonRebuildsOrDemolishesTheTileItWasAskedFor) {
    ASSERT_EQ(f.RefusalOf(construction::ZoneCommand(f.Id(3, 1), "LowRes")), "");
    ASSERT_EQ(f.RefusalOf(construction::ZoneCommand(f.Id(5, 1), "LowRes")), "");
    answer = false;
    Select(f.Id(5, 1));
    windows.gridWindow->DestoryButtonClick();
    Select(f.Id(3, 1));
    ClickOn("WindowFatherNode/GridWindow/Main/InfoPage/ButtonGroup/DestoryButton");
    EXPECT_EQ(asked, (std::vector<std::string>{"DestoryTile", "RebuildOrDestory"}));
    // "Rebuild": the build page of the built tile.
    ui::CallHook(f.context.Get<ui::UiHooks>().NoneGuihuaWindowClass.SetIsInGuihua, true);
    engine::testing::Frames(engine, 1);
    EXPECT_EQ(windows.gridWindow->CurrentPage(), TilePage::Build);
    // "Demolish", then OK: the tile the question was asked on goes, the other stays.
    ui::CallHook(f.context.Get<ui::ConfirmHooks>().OnConfirm.DestoryTile);
    EXPECT_EQ(f.At(3, 1).BlockType, "none");
    EXPECT_EQ(f.At(5, 1).BlockType, "Res");
}

// The quick-build group beside the selected tile forwards to the tile window's own actions.
TEST_F(DemolishPage, TheQuickBuildButtonsOfferWhatTheTileTakes) {
    ASSERT_EQ(f.RefusalOf(construction::ZoneCommand(f.Id(3, 1), "LowRes")), "");
    const std::string group = "WindowFatherNode/QuickBuildButton/";
    Select(f.Id(3, 1));
    EXPECT_FALSE(Shown(group + "Rebuild")) << "the setting is off by default";
    f.settings.CloseQuickBuild = false;
    engine::testing::Frames(engine, 1);
    EXPECT_TRUE(Shown(group + "Move"));
    EXPECT_TRUE(Shown(group + "Rebuild"));
    EXPECT_TRUE(Shown(group + "Destory"));
    EXPECT_FALSE(Shown(group + "Build"));
    // Without a map camera the group is not placed beside the tile: its buttons are pressed as such.
    auto& quick = *canvas->Find("WindowFatherNode/QuickBuildButton")->GetComponent<QuickBuildButtonManager>();
    quick.OnClickButton("Rebuild");
    EXPECT_EQ(windows.gridWindow->CurrentPage(), TilePage::Build);
    engine::testing::Frames(engine, 1);
    EXPECT_TRUE(Shown(group + "Build"));
    EXPECT_FALSE(Shown(group + "Rebuild"));
    windows.gridWindow->ClickRow("LowCom");
    quick.OnClickButton("Build");
    EXPECT_EQ(f.At(3, 1).BlockType, "Com");
    Select(f.Id(5, 1));
    EXPECT_TRUE(Shown(group + "Build")) << "an empty tile";
    for (const auto& [size, scale] : std::vector<std::pair<float, float>>{{1, 2}, {4, 1.5f}, {6, 1}, {10, 0.75f}, {20, 0.5f}}) {
        EXPECT_FLOAT_EQ(QuickBuildButtonManager::ScaleFor(size), scale) << size;
    }
}

}  // namespace
}  // namespace veltrane::windows
