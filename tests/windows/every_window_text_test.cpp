#include "game_scene_run.h"

#include "economy/economy_commands.h"
#include "game/command.h"
#include "map/city_map.h"
#include "simulation/clock_hooks.h"
#include "windows/layer_father_node.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace veltrane::windows {
namespace {

using testing::GameSceneRun;

// Beyond this, in canvas units, a text visibly runs out of its box.
constexpr float kSlack = 2;
// The smallest letters one reads on a 1280x720 screen, in screen pixels.
constexpr int kReadablePixels = 12;

bool HasHanCharacters(const std::string& text) {
    // U+3400 to U+9FFF are three-byte sequences led by 0xE3 (from 0x90) to 0xE9.
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const auto next = static_cast<unsigned char>(text[i + 1]);
        if ((lead == 0xE3 && next >= 0x90) || (lead > 0xE3 && lead <= 0xE9)) return true;
    }
    return false;
}

// What a player sees wrong in the shown texts under `node`: words over their box, letters too
// small to read, glyphs the fonts lack, and (outside the Chinese and Japanese tables) Chinese words.
void CollectFaults(engine::Object& node, const std::string& path, bool latin, std::vector<std::string>& faults) {
    if (!node.ActiveInHierarchy()) return;
    const auto* text = node.GetComponent<engine::ui::Text>();
    if (text && !text->Shown().empty() && text->DrawnPixelSize() > 0) {
        std::string shown = text->Shown().substr(0, 60);
        std::replace(shown.begin(), shown.end(), '\n', ' ');
        const std::string where = path + " \"" + shown + "\"";
        const engine::Vec2 box = node.GetComponent<engine::ui::RectTransform>()->Size();
        const engine::Vec2 drawn = text->DrawnSize();
        if (drawn.x > box.x + kSlack || drawn.y > box.y + kSlack) {
            faults.push_back(where + " runs out of its box: " + std::to_string(int(drawn.x)) + "x" +
                             std::to_string(int(drawn.y)) + " in " + std::to_string(int(box.x)) + "x" +
                             std::to_string(int(box.y)));
        }
        if (text->DrawnPixelSize() < kReadablePixels) {
            faults.push_back(where + " is drawn at " + std::to_string(text->DrawnPixelSize()) + " px");
        }
        if (text->MissingGlyphs() > 0) faults.push_back(where + " has glyphs no font holds");
        if (latin && HasHanCharacters(text->Shown())) faults.push_back(where + " is not translated");
    }
    for (engine::Object* child : node.Children()) CollectFaults(*child, path + "/" + child->Name(), latin, faults);
}

// The town grown to what the windows list: a working trade centre with a signed contract, a
// research lab with a project under way, and a shopping street of three shops that forms a
// district, named as it forms.
void FurnishTown(GameSceneRun& run) {
    state::GameData& city = run.City();
    city.Money = 10000000;
    for (const auto& [id, type] : {std::pair{12, "TradeCenter"}, std::pair{13, "ResearchLab"}}) {
        city.mapData->ReturnTileByID(id)->BlockType = type;
        city.ChangeBlockTypeRecordDict(type, id, true);
    }
    city.TradeCenterLevel = 1;
    city.ResearchLabLevel = 1;
    city.PauseResearch = false;
    city.FirstBuildBlockTypeList->emplace_back("ResearchLab");
    economy::SignContractCommand contract("Grain", true);
    ASSERT_TRUE(game::RunCommand(run.context, contract).Succeeded());
    economy::StartResearchCommand research("ExChange");
    ASSERT_TRUE(game::RunCommand(run.context, research).Succeeded());
    const map::CityMapBuild built = map::CityMap::Build(*city.mapData);
    const std::size_t street = 40;
    std::vector<std::size_t> shops{street};
    for (const uint32_t n : built.map->Neighbours(street)) {
        if (shops.size() < 3) shops.push_back(n);
    }
    for (const std::size_t index : shops) {
        state::TileData& tile = *city.mapData->ReturnTileByID(built.map->IdAt(index));
        ASSERT_EQ(tile.BlockType, "none");
        tile.BlockType = "Com";
        tile.WealthLevel = "Low";
        tile.LocalCom = 10;
        tile.LandPrice = 100;
    }
    run.context.Get<simulation::ClockHooks>().RangeManager.Update();
    ASSERT_EQ(city.GeneratedRangeList->size(), 1u);
    run.Frames(2);
}

class EveryWindowText : public ::testing::TestWithParam<const char*> {
protected:
    GameSceneRun run;
};

TEST_P(EveryWindowText, EveryWindowShowsItsTextsWholeAndReadable) {
    // The player's own name for the city, not the table's default.
    run.City().CityName = state::Text("Veltrane");
    ASSERT_EQ(run.Build(), std::nullopt);
    run.engine.SetScreenSize({1280, 720});
    ui::SwitchLanguage(run.engine, run.context, GetParam());
    // After the switch, so that the district is named in the language of the check.
    FurnishTown(run);
    const bool latin = std::string_view(GetParam()) == "EN" || std::string_view(GetParam()) == "DE";
    engine::Object* root = run.engine.Find("UICanvas/WindowFatherNode");
    ASSERT_TRUE(root);
    std::vector<std::string> names;
    for (engine::Object* window : root->Children()) {
        if (window->CompareTag("Window")) names.push_back(window->Name());
    }
    EXPECT_GE(names.size(), 40u);
    const char* shots = std::getenv("VELTRANE_SCREENSHOTS");
    std::vector<std::string> faults;
    for (const std::string& name : names) {
        ui::WindowTool::OpenWindow(run.context, name);
        run.Frames(3);
        run.engine.BuildDrawList();
        CollectFaults(*root->Find(name), name, latin, faults);
        if (shots) {
            const std::optional<engine::Image> image = engine::Rasterise(run.engine.BuildDrawList());
            ASSERT_TRUE(image);
            engine::SavePng(*image, std::filesystem::path(shots) / (std::string(GetParam()) + "-" + name + ".png"));
        }
        ui::WindowTool::CloseWindow(run.context, name);
        run.Frames(1);
    }
    std::string all;
    for (const std::string& fault : faults) all += fault + "\n";
    EXPECT_EQ(all, "");
}

TEST(HudOverTheDataViews, ThePausedLabelLeavesTheDataViewsRowItsPlace) {
    GameSceneRun run;
    ASSERT_EQ(run.Build(), std::nullopt);
    run.City().GamePause = true;
    run.Frames(2);
    engine::Object* paused = run.engine.Find("UICanvas/HUD/GamePauseText");
    ASSERT_TRUE(paused);
    EXPECT_TRUE(paused->ActiveInHierarchy()) << "a held clock says so";
    LayerFatherNodeClass* layers = LayerFatherNodeClass::Of(run.context);
    ASSERT_TRUE(layers);
    layers->SetPanelShown(true);
    run.Frames(2);
    engine::Object* row = run.engine.Find("UICanvas/HUD/LayerFatherNode/Content");
    ASSERT_TRUE(row && row->ActiveInHierarchy());
    const engine::Rect under = row->GetComponent<engine::ui::RectTransform>()->ScreenRect();
    const engine::Rect label = paused->GetComponent<engine::ui::RectTransform>()->ScreenRect();
    const bool overlaps = label.y < under.y + under.height && under.y < label.y + label.height;
    EXPECT_FALSE(paused->ActiveInHierarchy() && overlaps) << "the label would stand under the group buttons";
    layers->SetPanelShown(false);
    run.Frames(2);
    EXPECT_TRUE(paused->ActiveInHierarchy());
}

INSTANTIATE_TEST_SUITE_P(EveryLanguage, EveryWindowText, ::testing::Values("SC", "TC", "EN", "DE", "JP"));

}  // namespace
}  // namespace veltrane::windows
