/*
 * Builds or opens windows in a rig constructed with {1280, 720}, then measures the rectangles,
 * text sizes and colours that result. The fixture's constructor installs the texts and switches
 * the language before a test body runs, so whatever a test builds starts out in that language.
 * Rectangles and text are read only after frames have run on the finished tree.
 */
#include "game_windows_rig.h"

#include "construction/tile_commands.h"
#include "kit/kit.h"
#include "kit/window_ids.h"
#include "map/map_file.h"
#include "startup/map_choose.h"
#include "ui/game_texts.h"
#include "ui/window_tool.h"
#include "windows/grid_window_class.h"
#include "windows/setting_window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace veltrane::windows {
namespace {

bool Inside(const engine::Rect& inner, const engine::Rect& outer) {
    // Half a unit of tolerance per edge: against an outer bottom of 400, an inner bottom of 400.4
    // passes and 400.6 fails.
    constexpr float kSlack = 0.5f;
    return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack &&
           inner.x + inner.width <= outer.x + outer.width + kSlack &&
           inner.y + inner.height <= outer.y + outer.height + kSlack;
}

// The node must carry a RectTransform, as the lookup result is dereferenced directly.
engine::Rect ScreenRectOf(engine::Object& node) { return node.GetComponent<engine::ui::RectTransform>()->ScreenRect(); }

// Each window as a new player sees it first, in every language: no row half hidden, no text
// running over its box, no figure one cannot read on its backing.
class WindowLayout : public ::testing::TestWithParam<const char*>, protected testing::GameWindowsRig {
protected:
    WindowLayout() : GameWindowsRig({1280, 720}) {
        ui::InstallGameTexts(engine, f.context);
        ui::SwitchLanguage(engine, f.context, GetParam());
    }
};

TEST_P(WindowLayout, TheSettingsFirstTabShowsEveryRowWholeInsideItsList) {
    BuildGameSettingWindow(engine, f.context, *canvas->Find("WindowFatherNode"));
    ui::WindowTool::OpenWindow(f.context, kit::kGameSettingWindow);
    engine::testing::Frames(engine, 2);
    engine::Object* viewport = canvas->Find("WindowFatherNode/GameSettingWindow/Bg/Scroll View/Viewport");
    ASSERT_TRUE(viewport && viewport->ActiveInHierarchy());
    const engine::Rect view = ScreenRectOf(*viewport);
    // Counted because the loop would also pass on an empty list; inactive rows are neither
    // measured nor counted.
    int rows = 0;
    for (engine::Object* row : viewport->Find("Content")->Children()) {
        if (!row->ActiveInHierarchy()) continue;
        ++rows;
        EXPECT_TRUE(Inside(ScreenRectOf(*row), view)) << row->Name() << " is cut by the list's edge";
    }
    EXPECT_GE(rows, 10) << "the first tab's rows";
}

TEST_P(WindowLayout, AMapsFactsKeepEachKeyOnOneLineInItsColumn) {
    engine::Object& facts = engine.CreateObject("Facts", canvas);
    facts.AddComponent<engine::ui::RectTransform>().Stretch();
    // Hands each key back unchanged; the values don't matter here, since only the Key column is
    // measured.
    const auto keep = [](std::string_view key) { return std::string(key); };
    for (const auto& [key, value] : startup::MapFacts(map::MapFile{}, keep)) {
        kit::InfoRow(engine, facts, key, key, engine::ui::TextValue::Literal(value));
    }
    engine::testing::Frames(engine, 1);
    for (engine::Object* row : facts.Children()) {
        const engine::ui::Text& text = *row->Find("Key")->GetComponent<engine::ui::Text>();
        const engine::Vec2 box = row->Find("Key")->GetComponent<engine::ui::RectTransform>()->Size();
        // The box's own width is the limit given to the text, so a key that has to wrap shows up
        // as a height greater than the box's.
        const engine::Vec2 wanted = text.PreferredSize(box.x);
        EXPECT_LE(wanted.x, box.x) << text.Shown();
        EXPECT_LE(wanted.y, box.y) << text.Shown() << " runs over the row below";
    }
}

TEST_P(WindowLayout, ALockedBuildingsRedPanelShowsItsFiguresInWhite) {
    // An empty refusal means the command was accepted.
    ASSERT_EQ(f.RefusalOf(construction::CityHallCommand(f.Id(3, 1))), "");
    windows.gridWindow->ShowFor(f.Id(4, 1));
    engine::testing::Frames(engine, 1);
    ClickOn("WindowFatherNode/GridWindow/Main/NoneGuihuaPage/MenuList/Energy");
    ClickOn("WindowFatherNode/GridWindow/Main/NoneGuihuaPage/Scroll View/Viewport/Content/NuclearPowSta");
    engine::Object* panel = canvas->Find("WindowFatherNode/GridWindow/GuihuaInfo");
    ASSERT_TRUE(panel && panel->ActiveInHierarchy());
    const engine::Color backing = panel->GetComponent<engine::ui::Image>()->GetColor();
    // Confirms the red backing first, so the ink check below concerns the locked state: red 0.8
    // over green 0.2 passes, 0.5 over 0.3 stops the test.
    ASSERT_GT(backing.r, backing.g + 0.3f) << "a building the city has not unlocked stands on red";
    int figures = 0;
    for (engine::Object* figure : panel->Find("IconFatherNode")->Children()) {
        const engine::Color ink = figure->GetComponent<engine::ui::Text>()->GetColor();
        // The smallest channel decides, so a yellow of (1, 1, 0.8) fails.
        EXPECT_GT(std::min({ink.r, ink.g, ink.b}), 0.9f) << figure->Name();
        ++figures;
    }
    EXPECT_EQ(figures, 8);
}

// Three tests over five codes give 15 cases.
INSTANTIATE_TEST_SUITE_P(EveryLanguage, WindowLayout, ::testing::Values("SC", "TC", "EN", "DE", "JP"));

}  // namespace
}  // namespace veltrane::windows
