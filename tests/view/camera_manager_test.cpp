#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/object.h"
#include "view/camera_manager.h"
#include "view/view_hooks.h"
#include "viewed_city.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace veltrane::view {
namespace {

// The map camera of a built game scene on a plain map of the size, driven by scripted input.
class MapCamera : public ::testing::Test {
protected:
    void Open(int32_t size) {
        city = std::make_unique<testing::ViewedCity>(testing::ZonedCity(size, 0));
        ASSERT_TRUE(city->built) << city->failure->first << ": " << city->failure->second;
    }
    engine::Engine& Engine() { return city->run.Engine(); }
    engine::Camera& Camera() { return *Engine().MainCamera(); }
    CameraState& State() { return city->run.Context().Get<CameraState>(); }
    void Frame(std::vector<engine::InputEvent> events = {}) {
        Engine().RunFrame(events, startup::HeadlessCityRun::kFrameStep);
    }
    void Wheel(float notches, int frames) {
        for (int i = 0; i < frames; ++i) Frame({engine::WheelEvent{{0, notches}}});
    }
    // Drags with a button from the middle of the screen by `step` pixels a frame.
    void Drag(engine::MouseButton button, engine::Vec2 step, int frames) {
        engine::Vec2 at{640, 360};
        Frame({engine::MouseButtonEvent{button, true, at}});
        for (int i = 0; i < frames; ++i) {
            at = at + step;
            Frame({engine::MouseMoveEvent{at}});
        }
        Frame({engine::MouseButtonEvent{button, false, at}});
        Frame();
    }

    std::unique_ptr<testing::ViewedCity> city;
};

TEST_F(MapCamera, TheWheelStopsOnBothLimitsWhereverItsStepsFall) {
    // A step is tested against the limit before it is taken; the camera still never passes it.
    struct Case {
        int32_t size;
        float far;
    };
    for (const Case c : {Case{2, 14}, Case{3, 20}, Case{4, 24}}) {
        Open(c.size);
        EXPECT_FLOAT_EQ(Camera().OrthographicSize(), CameraManager::cameraStdSize);
        Wheel(-1, 40);
        EXPECT_FLOAT_EQ(Camera().OrthographicSize(), c.far) << "size " << c.size;
        EXPECT_FLOAT_EQ(State().maxSize, c.far);
        Wheel(1, 60);
        EXPECT_FLOAT_EQ(Camera().OrthographicSize(), State().minSize) << "size " << c.size;
    }
}

TEST_F(MapCamera, ADragOfEitherButtonEndsAtTheBoundsOfTheLargestMap) {
    Open(4);
    Wheel(0, 1);
    EXPECT_FLOAT_EQ(State().cameraMaxX, 36);
    EXPECT_FLOAT_EQ(State().cameraMaxY, 24);
    // The map follows the pointer: dragging it left and down carries the camera right and up.
    Drag(engine::MouseButton::Left, {-40, 40}, 200);
    EXPECT_FLOAT_EQ(Camera().Owner().Position().x, 36);
    EXPECT_FLOAT_EQ(Camera().Owner().Position().y, 24);
    Drag(engine::MouseButton::Right, {40, -40}, 400);
    EXPECT_FLOAT_EQ(Camera().Owner().Position().x, -36);
    EXPECT_FLOAT_EQ(Camera().Owner().Position().y, -24);
}

TEST_F(MapCamera, AGlideReachesItsTileAndADragDropsATargetBeyondTheEdge) {
    Open(4);
    const state::TileData& tile = city->Tile(1000);
    State().TargetObj = engine::Vec2{tile.PosX, tile.PosY};
    for (int i = 0; i < 200 && State().TargetObj; ++i) Frame();
    EXPECT_FALSE(State().TargetObj);
    const engine::Vec2 at = Camera().Owner().Position();
    EXPECT_LT(std::hypot(at.x - tile.PosX, at.y - tile.PosY), 0.1f);

    // Beyond the right edge, halfway up: the camera rests on the edge with the target kept.
    State().TargetObj = engine::Vec2{100, 0};
    for (int i = 0; i < 300; ++i) Frame();
    EXPECT_TRUE(State().TargetObj);
    EXPECT_FLOAT_EQ(Camera().Owner().Position().x, State().cameraMaxX);
    Drag(engine::MouseButton::Left, {20, 0}, 2);
    EXPECT_FALSE(State().TargetObj);
}

// The wheel step asks for "the mouse wheel": one notch is its whole amount, and one notch zooms by
// one step, a fine or a hurried turn alike.
TEST_F(MapCamera, OneNotchFinishesTheTutorialsWheelStepAndZoomsOneStep) {
    Open(2);
    TutorialCameraFlags& tutorial = city->run.Context().Get<TutorialCameraFlags>();
    tutorial.Mouse_Wheel_Scroll = true;
    Frame();
    Wheel(1, 1);
    EXPECT_TRUE(State().isScrollingTutorialFinish);
    EXPECT_FALSE(tutorial.Mouse_Wheel_Scroll);
    EXPECT_FLOAT_EQ(Camera().OrthographicSize(), CameraManager::cameraStdSize - CameraManager::zoomSpeed);
    struct Case {
        float notches;
        float size;
    };
    for (const Case c : {Case{-1, CameraManager::cameraStdSize}, Case{0.25f, CameraManager::cameraStdSize - CameraManager::zoomSpeed},
                         Case{-3, CameraManager::cameraStdSize}}) {
        Wheel(c.notches, 1);
        EXPECT_FLOAT_EQ(Camera().OrthographicSize(), c.size) << c.notches << " notches";
    }
}

TEST_F(MapCamera, TheKeysPanUnlessTheMapMayNotMove) {
    Open(2);
    Frame({engine::KeyEvent{engine::Key::D, true}});
    for (int i = 0; i < 30; ++i) Frame();
    const float moved = Camera().Owner().Position().x;
    EXPECT_GT(moved, 0);
    State().CanMoveMap = false;
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_FLOAT_EQ(Camera().Owner().Position().x, moved);
}

TEST_F(MapCamera, TheTutorialCountsTheWheelAndTheDistance) {
    Open(2);
    TutorialCameraFlags& tutorial = city->run.Context().Get<TutorialCameraFlags>();
    tutorial.Mouse_Wheel_Scroll = true;
    tutorial.Start_Camera_Distance_Detection = true;
    Wheel(1, 12);
    EXPECT_TRUE(State().isScrollingTutorialFinish);
    EXPECT_FALSE(tutorial.Mouse_Wheel_Scroll);
    // Each move adds the camera's own travel: a short pan is not enough, panning to and fro near
    // one spot adds up as the same way in one direction would.
    Drag(engine::MouseButton::Left, {-10, 0}, 5);
    EXPECT_FALSE(State().IsMoveFinish);
    int rounds = 0;
    for (; rounds < 40 && !State().IsMoveFinish; ++rounds) {
        Drag(engine::MouseButton::Left, {-10, 0}, 30);
        Drag(engine::MouseButton::Left, {10, 0}, 30);
    }
    EXPECT_TRUE(State().IsMoveFinish);
    EXPECT_GT(rounds, 1);
    EXPECT_FALSE(tutorial.Start_Camera_Distance_Detection);
}

}  // namespace
}  // namespace veltrane::view
