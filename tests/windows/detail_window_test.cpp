/*
 * Drives the detail window through the tile window's Detail button and checks its rows, buttons
 * and questions against the tile's data. The fixture answers questions through the scene's Confirm
 * hook and records what was asked and refused, while some tests replace single services to fix
 * what the window reads or does. The open window follows the tile as frames run, so the tests wait
 * after a change before they read it. The last test needs no window: it checks the lines of the
 * satisfaction breakdown directly.
 */
#include "construction/construction_services.h"
#include "construction/tile_commands.h"
#include "engine/ui/graphic.h"
#include "game_windows_rig.h"
#include "startup/scene_window_hooks.h"
#include "windows/detail_window.h"
#include "windows/grid_window_class.h"
#include "windows/satisfaction_window_model.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace veltrane::windows {
namespace {

const std::string kDetail = "WindowFatherNode/GridDetailWindow/Bg/";
const std::string kRows = kDetail + "Content/Viewport/Content/";

// The detail window over the tile window of a city with its city hall and a home at (3, 1).
class DetailWindow : public ::testing::Test, protected testing::GameWindowsRig {
protected:
    DetailWindow() {
        EXPECT_EQ(f.RefusalOf(construction::CityHallCommand(f.Id(0, 1))), "");
        EXPECT_EQ(f.RefusalOf(construction::ZoneCommand(f.Id(3, 1), "LowRes")), "");
        home().IsBuilding = false;
        // Takes the place of the confirm window: ok runs inside the click itself when answerYes is
        // set, and otherwise the question stays without effect.
        f.context.Get<startup::SceneWindowHooks>().Confirm = [this](std::string_view kind, std::function<void()> ok) {
            asked.emplace_back(kind);
            if (answerYes) ok();
        };
        f.context.Get<game::CommandListeners>().refused = [this](const game::Command&, const game::Refusal& refusal) {
            refusals.push_back(refusal.alertKey);
        };
    }
    state::TileData& home() { return f.At(3, 1); }
    void Open(int32_t tile) {
        windows.gridWindow->ShowFor(tile);
        engine::testing::Frames(engine, 1);
        ClickOn("WindowFatherNode/GridWindow/Main/ButtonGroup/Detail");
        ASSERT_TRUE(Shown("WindowFatherNode/GridDetailWindow"));
    }
    // Twenty frames, a third of a second at 60 a second, give the open window time to pick up a
    // changed tile.
    void Wait() { engine::testing::Frames(engine, 20); }

    std::vector<std::string> asked, refusals;
    bool answerYes = true;
};

// 1200 of 1500 is 0.8, hence 80%. The level of 2 reads 中 in the maximum-density row and leaves a
// level to go down to, so the density-down button shows.
TEST_F(DetailWindow, AHomeOf1200Of1500PeopleReads1200At80Percent) {
    home().MaxLevel = 2;
    home().NowLevel = 2;
    home().PopulationStatic = 1200;
    Open(home().ID);
    EXPECT_EQ(TextOf(kRows + "Progress/Value"), "1200(80%)");
    EXPECT_EQ(TextOf(kRows + "Progress/Key"), f.Site().T("人口"));
    EXPECT_EQ(TextOf(kRows + "最大密度/Value"), f.Site().T("中"));
    EXPECT_TRUE(Shown(kDetail + "DensityDownButton"));
    // The deduction of the mayor score is a row of its own, one space in.
    std::string indented = " ";
    indented += f.Site().T("市长评分");
    EXPECT_EQ(TextOf(kRows + "MayorScoreReduce/Key"), indented);
    Screenshot("detail-window");
}

// The maximum-density row's button shows the raise arrow, grey while the raise is not open, and
// follows the tile's conditions as they change under the open window.
TEST_F(DetailWindow, TheMaxDensityButtonIsTheRaiseArrowGreyWhileTheRaiseIsNotOpen) {
    // The game's two arrows, as the art build names them.
    for (const char* name : {"Icon/UI/UpCircle", "Icon/UI/UpCircleGray"}) {
        engine.Sprites().Add(engine::Sprite{name, std::make_shared<engine::Image>(4, 4), {0, 0, 4, 4}});
    }
    bool open = true;
    // The lambda reads open by reference, so flipping the variable later changes the service's
    // answer without setting it again.
    f.context.Get<construction::ConstructionServices>().CanUpgradeDensity = [&open](const state::TileData&) { return open; };
    Open(home().ID);
    const auto picture = [this] {
        const engine::Object* image = canvas->Find(kRows + "最大密度/Button/Picture");
        if (!image || !image->ActiveInHierarchy()) return std::string("(none)");
        const engine::Sprite* sprite = image->GetComponent<engine::ui::Image>()->GetSprite();
        return sprite ? sprite->name : std::string("(no sprite)");
    };
    EXPECT_EQ(picture(), "Icon/UI/UpCircle");
    EXPECT_EQ(TextOf(kRows + "最大密度/Button"), "") << "the arrow stands in for the mark";
    open = false;
    Wait();
    EXPECT_EQ(picture(), "Icon/UI/UpCircleGray");
}

// The row's address is kept from the first tile: finding the same object with the value 42 of the
// second home means it was refilled, not rebuilt. The water tower has no 幸福度 row but has a 地价 row,
// so the rows must be made anew for it.
TEST_F(DetailWindow, RowsStayForATileOfTheSameTypeAndAreMadeAnewForAnother) {
    ASSERT_EQ(f.RefusalOf(construction::ZoneCommand(f.Id(4, 1), "LowRes")), "");
    ASSERT_EQ(f.RefusalOf(construction::BuildCommand(f.Id(5, 1), "WaterTower")), "");
    Open(home().ID);
    engine::Object* row = canvas->Find(kRows + "幸福度");
    ASSERT_TRUE(row);
    f.At(4, 1).Happiness = 42;
    windows.gridWindow->ShowFor(f.Id(4, 1));
    Wait();
    EXPECT_EQ(canvas->Find(kRows + "幸福度"), row);
    EXPECT_EQ(TextOf(kRows + "幸福度/Value"), "42");
    windows.gridWindow->ShowFor(f.Id(5, 1));
    Wait();
    EXPECT_EQ(canvas->Find(kRows + "幸福度"), nullptr);
    EXPECT_NE(canvas->Find(kRows + "地价"), nullptr);
    EXPECT_FALSE(Shown(kDetail + "DensityDownButton"));
}

TEST_F(DetailWindow, DensityDownAsksThenLowersTheHomeOneLevel) {
    std::vector<int32_t> lowered;
    // Stands in for the real lowering and notes each tile it is called for. From level 2 both
    // levels end at 1, where the button is no longer offered.
    f.Services().DensityDown = [&lowered](state::TileData& tile) {
        lowered.push_back(tile.ID);
        tile.NowLevel -= 1;
        tile.MaxLevel = tile.NowLevel;
    };
    home().MaxLevel = 2;
    home().NowLevel = 2;
    Open(home().ID);
    answerYes = false;
    ClickOn(kDetail + "DensityDownButton");
    EXPECT_EQ(asked, std::vector<std::string>{"ConfirmDensityWindow"});
    EXPECT_TRUE(lowered.empty());
    answerYes = true;
    ClickOn(kDetail + "DensityDownButton");
    EXPECT_EQ(lowered, std::vector<int32_t>{home().ID});
    Wait();
    EXPECT_FALSE(Shown(kDetail + "DensityDownButton"));
}

// The limit includes 90: at 89.9 the click is refused before a question is asked, at 90 the
// question comes and its OK spends the one certificate and sets the happiness to 100.
TEST_F(DetailWindow, TheCertificateAsksAtAScoreOf90AndIsRefusedBelow) {
    f.City().CitizenHonor = 1;
    home().MayorScore = 89.9f;
    Open(home().ID);
    ClickOn(kDetail + "GrantButton");
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(refusals, std::vector<std::string>{"该地块的市长评分低于90，无法授予"});
    home().MayorScore = 90;
    ClickOn(kDetail + "GrantButton");
    EXPECT_EQ(asked, std::vector<std::string>{"GrantHonorCertificate"});
    EXPECT_EQ(home().Happiness, 100);
    EXPECT_EQ(f.City().CitizenHonor, 0);
    Wait();
    std::string left = ": ";
    left += f.Site().ShortNum(0, 2);
    EXPECT_NE(TextOf(kDetail + "HonorText").find(left), std::string::npos) << TextOf(kDetail + "HonorText");
    // Without a certificate the question is asked and the grant then refused.
    home().Happiness = 50;
    ClickOn(kDetail + "GrantButton");
    EXPECT_EQ(refusals.back(), "荣誉市民证书不足");
    // Had the grant gone through, the 50 set before the click would have become 100 again.
    EXPECT_EQ(home().Happiness, 50);
}

TEST_F(DetailWindow, TheShopsResetLetsItsCustomersLookAgainOnBothSides) {
    ASSERT_EQ(f.RefusalOf(construction::ZoneCommand(f.Id(4, 1), "LowCom")), "");
    state::TileData& shop = f.At(4, 1);
    shop.IsBuilding = false;
    f.Site().Records().ChangeFlow(map::FlowKind::Com, home(), shop, 30);
    // Without a recorded flow the checks for empty records at the end would pass with nothing
    // cleared.
    ASSERT_FALSE(home().OutForComRecord->empty());
    Open(shop.ID);
    ClickOn(kRows + "提供商业/Button");
    EXPECT_EQ(asked, std::vector<std::string>{"CleaComeForComRecord"});
    EXPECT_TRUE(home().OutForComRecord->empty());
    EXPECT_TRUE(shop.ComeForComRecord->empty());
}

// The satisfaction breakdown from the detail window's row keeps the tile it opened with.
TEST_F(DetailWindow, TheSatisfactionRowOpensTheBreakdownOfItsTile) {
    std::map<std::string, std::pair<float, float>> figures{{"Safe", {0, 1}}, {"Xiaofang", {150, 100}}, {"Traffic", {0, 0.5f}},
                                                           {"Job", {59, 100}}};
    f.Services().ReturnNowValue = [&figures](const state::TileData&, std::string_view kind) {
        const auto found = figures.find(std::string(kind));
        return found == figures.end() ? 0.0f : found->second.first;
    };
    // A kind not in the map needs 0, which keeps its line hidden, as Park shows; Traffic with a
    // need of 0.5 is hidden too, while Safe with a need of 1 is shown.
    f.Services().ReturnNeedValue = [&figures](const state::TileData&, std::string_view kind) {
        const auto found = figures.find(std::string(kind));
        return found == figures.end() ? 0.0f : found->second.second;
    };
    Open(home().ID);
    ClickOn(kRows + "最低满意度/Button");
    const std::string lines = "WindowFatherNode/SatisfactionWindow/Bg/Main/Scroll View/Viewport/Content/";
    ASSERT_TRUE(Shown("WindowFatherNode/SatisfactionWindow"));
    EXPECT_TRUE(Shown(lines + "Safe"));
    EXPECT_FALSE(Shown(lines + "Traffic"));
    EXPECT_FALSE(Shown(lines + "Park"));
    // 150 of 100 would be 150%; the rate stops at 100%.
    EXPECT_EQ(TextOf(lines + "Xiaofang/Rate/ValueText"), f.Site().ShortNum(150, 0) + "/" + f.Site().ShortNum(100, 0) + " (100%)");
    Screenshot("satisfaction-window");
    ASSERT_EQ(f.RefusalOf(construction::ZoneCommand(f.Id(4, 1), "LowRes")), "");
    // Another home becomes the selected tile under the open breakdown, which must still name the
    // first one after forty frames.
    f.context.Get<TileWindowState>().NewSelectTileData = f.Id(4, 1);
    engine::testing::Frames(engine, 40);
    EXPECT_EQ(canvas->Find("WindowFatherNode/SatisfactionWindow")->GetComponent<SatisfactionWindowClass>()->TileShown(), home().ID);
}

// Each kind gets the same two figures, so the first line speaks for the rest. The fill is now
// divided by need and stops at 1: 15/100 gives 0.15, 150/100 gives 1. The cases 59, still Yellow,
// and 60, already Green, stand on either side of a colour limit.
TEST(SatisfactionLines, FiguresBarsAndColours) {
    construction::testing::ConstructionFixture f(testing::PlainsAndMountains());
    struct Case {
        float now, need;
        bool shown;
        std::string figures;
        float fill;
        std::string colour;
    };
    const std::vector<Case> cases{
        {0, 0.5f, false, "0/--", 0, "Red"},       {0, 1, true, "0/1 (0%)", 0, "Red"},
        {150, 100, true, "150/100 (100%)", 1, "Green"}, {15, 100, true, "15/100 (15%)", 0.15f, "Red"},
        {59, 100, true, "59/100 (59%)", 0.59f, "Yellow"}, {60, 100, true, "60/100 (60%)", 0.6f, "Green"},
    };
    for (const Case& c : cases) {
        f.Services().ReturnNowValue = [&c](const state::TileData&, std::string_view) { return c.now; };
        f.Services().ReturnNeedValue = [&c](const state::TileData&, std::string_view) { return c.need; };
        const std::vector<SatisfactionLine> lines = SatisfactionLinesOf(f.Site(), f.At(1, 1));
        // A need of 0.5 for every kind hides the lines but does not shorten the list: hidden lines
        // are returned too, with shown unset.
        ASSERT_EQ(lines.size(), 14u);
        EXPECT_EQ(lines[0].kind, "Safe");
        EXPECT_EQ(lines[0].shown, c.shown) << c.now << "/" << c.need;
        EXPECT_EQ(lines[0].figures, c.figures);
        EXPECT_FLOAT_EQ(lines[0].fill, c.fill);
        EXPECT_EQ(lines[0].colour, c.colour) << c.now << "/" << c.need;
    }
}

}  // namespace
}  // namespace veltrane::windows
