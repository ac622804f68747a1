/*
 * Exercises the two places where a building's look is chosen: the picker on the build page, before
 * a zone is placed, and the decoration window, for a zone that stands. Picker choices go into the
 * settings and are used by the next build, while the decoration window writes the chosen prefix to
 * the selected tile. The popup of styles follows the pointer, so several checks depend on where
 * the last click or move left it.
 */
#include "construction/building_styles.h"
#include "construction/tile_commands.h"
#include "engine/input.h"
#include "game_windows_rig.h"
#include "windows/building_style_windows.h"
#include "windows/grid_window_class.h"

#include <gtest/gtest.h>

namespace veltrane::windows {
namespace {

const std::string kPicker = "WindowFatherNode/GridWindow/Main/NoneGuihuaPage/SelectBuildingImage/Content/";

class StyleWindows : public ::testing::Test, protected testing::GameWindowsRig {
protected:
    StyleWindows() { EXPECT_EQ(f.RefusalOf(construction::CityHallCommand(f.Id(0, 1))), ""); }
    // Leads the build page of the empty tile (5, 1) to one kind. The category is chosen before the
    // row, because the row belongs to that category's list.
    void Choose(const std::string& type) {
        windows.gridWindow->ShowFor(f.Id(5, 1));
        engine::testing::Frames(engine, 1);
        windows.gridWindow->ChooseCategoryButton("FuncArea");
        windows.gridWindow->ClickRow(type);
        engine::testing::Frames(engine, 1);
    }
};

TEST_F(StyleWindows, ThePickerShowsForKindsWithStylesAndItsChoiceBuilds) {
    f.City().NowCityLevel = 10;
    // This kind has no styles to offer, so the picker stays hidden. The city level is raised
    // beforehand so that the level does not stand in the way of choosing it.
    Choose("HighRes");
    EXPECT_FALSE(Shown(kPicker));
    Choose("LowRes");
    ASSERT_TRUE(Shown(kPicker));
    ClickOn(kPicker + "RandomStyle");
    EXPECT_TRUE(f.settings.GetRandomStyle("LowRes"));
    EXPECT_TRUE(Shown(kPicker + "RandomStyle/Box/Image"));
    // The popup came with the pointer over the picker.
    EXPECT_TRUE(Shown(kPicker + "PopupPanel/0"));
    EXPECT_TRUE(Shown(kPicker + "PopupPanel/1"));
    Screenshot("style-picker");
    ClickOn(kPicker + "PopupPanel/1");
    // Picking a definite style switches the random choice off again, otherwise the build below
    // could not be relied on to use the pick.
    EXPECT_FALSE(f.settings.GetRandomStyle("LowRes"));
    ClickOn("WindowFatherNode/GridWindow/Main/NoneGuihuaPage/BlueButton");
    // Popup entry 1 is the second style, counted from 0, and its prefix "2Res1" ends up on the
    // built tile.
    EXPECT_EQ(f.At(5, 1).BlockPrefix, "2Res1");
}

// The styles pop up while the pointer is over the picker, the way from the current picture to
// them included, and go at a pick or when the pointer leaves.
TEST_F(StyleWindows, ThePopupShowsWhileThePointerIsOverThePickerAndGoesAtAPick) {
    Choose("LowRes");
    const auto centre = [&](const std::string& path) {
        const engine::Rect rect = canvas->Find(kPicker + path)->GetComponent<engine::ui::RectTransform>()->ScreenRect();
        return engine::Vec2{rect.x + rect.width / 2, rect.y + rect.height / 2};
    };
    const auto moveTo = [&](engine::Vec2 at) { engine::testing::Frame(engine, {engine::MouseMoveEvent{at}}); };
    const engine::Vec2 main = centre("Main");
    // Keeps the picture's x and moves 200 units in y, far enough to be off the picker.
    const engine::Vec2 away{main.x, main.y - 200};
    moveTo(away);
    EXPECT_FALSE(Shown(kPicker + "PopupPanel")) << "hidden until the pointer comes";
    moveTo(main);
    EXPECT_TRUE(Shown(kPicker + "PopupPanel"));
    // Laid out once shown: between the current picture and the first style.
    const engine::Vec2 second = centre("PopupPanel/1");
    // Halfway between the two centres: 100 and 160 would give 130. The point lies on neither
    // picture, so it tests that the space between them counts as part of the picker.
    const engine::Vec2 gap{(main.x + centre("PopupPanel/0").x) / 2, main.y};
    moveTo(gap);
    EXPECT_TRUE(Shown(kPicker + "PopupPanel")) << "on the way to the styles";
    moveTo(away);
    EXPECT_FALSE(Shown(kPicker + "PopupPanel"));
    // Coming straight from outside to where a style would be also opens the popup, without passing
    // over the current picture.
    moveTo(second);
    ASSERT_TRUE(Shown(kPicker + "PopupPanel"));
    ClickOn(kPicker + "PopupPanel/1");
    EXPECT_EQ(construction::BuildingStyles::GetCurrentIcon(f.Site(), "LowRes"), "2Res1");
    EXPECT_FALSE(Shown(kPicker + "PopupPanel")) << "a pick puts the styles away";
}

// Two like zones stand side by side so that a change to one can be told from a change to both. The
// water tower shows that a building which is no zone gets no decoration button.
TEST_F(StyleWindows, TheDecorationWindowSetsTheStyleOfTheSelectedZoneOnly) {
    ASSERT_EQ(f.RefusalOf(construction::ZoneCommand(f.Id(3, 1), "LowRes")), "");
    ASSERT_EQ(f.RefusalOf(construction::ZoneCommand(f.Id(4, 1), "LowRes")), "");
    ASSERT_EQ(f.RefusalOf(construction::BuildCommand(f.Id(6, 1), "WaterTower")), "");
    f.At(3, 1).IsBuilding = false;
    // A prefix that matches none of the styles, so the window opens with nothing selected, index
    // -1.
    f.At(4, 1).BlockPrefix = "None";
    windows.gridWindow->ShowFor(f.Id(6, 1));
    engine::testing::Frames(engine, 1);
    EXPECT_FALSE(Shown("WindowFatherNode/GridWindow/Main/ButtonGroup/Decorate"));
    windows.gridWindow->ShowFor(f.Id(4, 1));
    engine::testing::Frames(engine, 1);
    ClickOn("WindowFatherNode/GridWindow/Main/ButtonGroup/Decorate");
    // The pointer is kept while the window is closed and opened for another tile: the same window
    // object serves both.
    DecoraWindowClass* window = canvas->Find("WindowFatherNode/DecorateWindow")->GetComponent<DecoraWindowClass>();
    EXPECT_EQ(window->CurrentSelectIndex(), -1);
    ClickOn("WindowFatherNode/DecorateWindow/Bg/CloseButton");
    windows.gridWindow->ShowFor(f.Id(3, 1));
    engine::testing::Frames(engine, 1);
    ClickOn("WindowFatherNode/GridWindow/Main/ButtonGroup/Decorate");
    EXPECT_EQ(window->CurrentSelectIndex(), 0);
    const float money = f.City().Money;
    // The node named 2 carries index 1, the second style, as the next checks show. The neighbour
    // keeps "None" and the money stays as it was, so a new look costs nothing.
    ClickOn("WindowFatherNode/DecorateWindow/Bg/Content/2");
    EXPECT_EQ(window->CurrentSelectIndex(), 1);
    EXPECT_EQ(f.At(3, 1).BlockPrefix, "2Res1");
    EXPECT_EQ(f.At(4, 1).BlockPrefix, "None");
    EXPECT_EQ(f.City().Money, money);
    Screenshot("decorate-window");
}

}  // namespace
}  // namespace veltrane::windows
