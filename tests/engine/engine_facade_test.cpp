/*
 * Exercises the engine's outward calls: the tree dump, quitting and the screen size. The tests
 * change an Engine through its methods or through input events handed to a frame, then read the
 * result back. For the dump, Label adds a field to its object's node through Describe, beside
 * those the engine writes.
 */
#include "engine_test_support.h"

#include "engine/camera.h"
#include "engine/sprite_renderer.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <memory>

namespace veltrane::engine {
namespace {

using namespace testing;

// A text widget adds its text to the dump through the hook.
class Label : public Component {
public:
    std::string text = "Play";
    void Describe(nlohmann::json& node) const override { node["text"] = text; }
};

TEST(EngineFacade, DumpTreeShowsTheScenesObjectsWithWhatTheirComponentsAdd) {
    Engine engine;
    engine.Sprites().Add(Sprite{"Cover/Logo", std::make_shared<Image>(4, 4), {0, 0, 4, 4}});
    Object& canvas = engine.CreateObject("Canvas");
    Object& play = engine.CreateObject("Play", &canvas);
    play.SetTag("Button");
    play.SetLocalPosition({1.5f, -2});
    play.AddComponent<Label>();
    Object& logo = engine.CreateObject("Logo", &canvas);
    logo.AddComponent<SpriteRenderer>().SetSprite("Cover/Logo");
    logo.SetActive(false);
    Frames(engine, 2);

    // The tree is const, so [] on a missing key does not add it but breaks a precondition of the
    // library. Hence the size is asserted before scenes[1] is read, and at() throws on a missing
    // index.
    const nlohmann::json tree = engine.DumpTree();
    EXPECT_EQ(tree["activeScene"], "");
    EXPECT_EQ(tree["frame"], 2);
    const auto& scenes = tree["scenes"];
    ASSERT_EQ(scenes.size(), 2u);
    EXPECT_EQ(scenes[1]["name"], "DontDestroyOnLoad");
    const auto& root = scenes[0]["objects"].at(0);
    EXPECT_EQ(root["name"], "Canvas");
    const auto& playNode = root["children"].at(0);
    EXPECT_EQ(playNode["path"], "Canvas/Play");
    EXPECT_EQ(playNode["tag"], "Button");
    EXPECT_EQ(playNode["text"], "Play");
    // Both coordinates are exact in binary, so the float position compares equal to these doubles.
    EXPECT_EQ(playNode["position"], nlohmann::json::array({1.5, -2.0}));
    EXPECT_EQ(playNode["active"], true);
    EXPECT_FALSE(playNode.contains("sprite"));
    const auto& logoNode = root["children"].at(1);
    EXPECT_EQ(logoNode["sprite"], "Cover/Logo");
    EXPECT_EQ(logoNode["active"], false);
    EXPECT_EQ(logoNode["activeSelf"], false);
}

TEST(EngineFacade, QuitComesFromARequestOrFromTheDevices) {
    Engine asked;
    EXPECT_FALSE(asked.QuitRequested());
    asked.RequestQuit();
    EXPECT_TRUE(asked.QuitRequested());

    // A second engine, so the quit seen here can only come from the event.
    Engine closed;
    Frame(closed, {QuitEvent{}});
    EXPECT_TRUE(closed.QuitRequested());
}

TEST(EngineFacade, AResizedWindowResizesTheScreen) {
    Engine engine;
    engine.SetScreenSize({800, 600});
    Object& cam = engine.CreateObject("Camera");
    auto& camera = cam.AddComponent<Camera>();
    Frame(engine, {WindowResizeEvent{{1920, 1080}}});
    EXPECT_EQ(engine.ScreenSize(), (Vec2i{1920, 1080}));
    // Half of 1920 x 1080; with the first size still in use the camera would give (400, 300).
    EXPECT_EQ(camera.WorldToScreenPoint({0, 0}), (Vec2{960, 540}));
}

}  // namespace
}  // namespace veltrane::engine
