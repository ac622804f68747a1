/*
 * Drives the map editor's scene with touches and reads the result from its panel. EditorScene
 * prepares the context and the engine, loads the scene and lets some frames pass; the test then
 * picks a terrain, touches the map where the camera shows a cell and reads the count of plain
 * tiles.
 */
#include "windows/map_edit_scene.h"

#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/engine_test_support.h"
#include "engine/object.h"
#include "engine/scene_manager.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/game_context.h"
#include "map/grid_geometry.h"
#include "startup/map_choose.h"
#include "startup/scene_names.h"
#include "startup/scene_window_hooks.h"
#include "view/camera_manager.h"
#include "support/parts_under_test.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace veltrane::windows {
namespace {

using engine::testing::Frame;
using engine::testing::Frames;

// The editor's scene on a new map of size 2, its panel opened as the window stack would.
struct EditorScene {
    EditorScene() {
        engine.SetHosted(&context);
        engine.SetScreenSize({1920, 1080});
        context.Get<startup::MapSizeState>().SelectMapSize = 2;
        // Set before the scene is loaded, so that a window asked for while it is being built can
        // already be shown. It only activates the node of that name.
        context.Get<startup::SceneWindowHooks>().OpenWindow = [this](std::string_view name) {
            engine.Find("UICanvas/WindowFatherNode/" + std::string(name))->SetActive(true);
        };
        engine.Scenes().Register(std::string(startup::kMapEditScene), [this](engine::Engine& e) { BuildMapEditScene(e, context); });
        engine.Scenes().LoadNow(startup::kMapEditScene);
        Frames(engine, 3);
    }

    // A failed ASSERT leaves only this helper; the calling test goes on.
    void Press(const std::string& path) {
        engine::Object* node = engine.Find("UICanvas/WindowFatherNode/MapEditWindow/Main/" + path);
        ASSERT_NE(node, nullptr) << path;
        node->GetComponent<engine::ui::Button>()->Click();
        Frames(engine, 1);
    }

    // Where the tile of the cell is on the screen.
    engine::Vec2 OnScreen(map::Cell cell) {
        // The place depends on where the main camera stands now, so it is asked for right before
        // the touch.
        const engine::Camera* camera = engine.MainCamera();
        return camera->WorldToScreenPoint(map::TilePosition(cell));
    }

    // Declared before the engine, which holds a pointer to it, and so destroyed after it.
    game::GameContext context{veltrane::testing::PartsUnderTest()};
    engine::Engine engine;
};

TEST(MapEditScene, ATapPaintsOnceAndADragIsNoTap) {
    EditorScene scene;
    ASSERT_NE(scene.engine.Find("World/MapFatherNode/RealMap/0+0"), nullptr);
    scene.Press("Left/Scroll View/Viewport/Content/Plain/Image");
    const engine::Vec2 at = scene.OnScreen({0, 0});
    Frame(scene.engine, {engine::TouchEvent{1, engine::TouchPhase::Began, at}});
    Frame(scene.engine, {engine::TouchEvent{1, engine::TouchPhase::Ended, at}});
    Frames(scene.engine, 1);
    const engine::Object* facts = scene.engine.Find("UICanvas/WindowFatherNode/MapEditWindow/Main/MapInfo/Content/平原地块/Value");
    ASSERT_NE(facts, nullptr);
    EXPECT_EQ(facts->GetComponent<engine::ui::Text>()->Shown(), "1");
    // A second cell, so that a wrongly painted tile would raise the count to 2.
    const engine::Vec2 other = scene.OnScreen({6, 2});
    Frame(scene.engine, {engine::TouchEvent{1, engine::TouchPhase::Began, other}});
    Frame(scene.engine, {engine::TouchEvent{1, engine::TouchPhase::Moved, other + engine::Vec2{40, 0}}});
    // The finger lifts where it came down. Comparing only start and end would call this a tap, so
    // the 40 units moved in between have to be remembered.
    Frame(scene.engine, {engine::TouchEvent{1, engine::TouchPhase::Ended, other}});
    Frames(scene.engine, 1);
    EXPECT_EQ(facts->GetComponent<engine::ui::Text>()->Shown(), "1");
}

}  // namespace
}  // namespace veltrane::windows
