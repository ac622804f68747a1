#include "first_scene.h"

#include "click_test_scene.h"
#include "ui_gallery_scene.h"

#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/object.h"
#include "engine/scene_manager.h"
#include "state/game_manager_component.h"

#include <algorithm>
#include <array>
#include <utility>

namespace veltrane::app {

namespace {

// The start-up scene until the start-up flow fills it: a camera and the game manager, which
// makes the save folder and reads the settings.
void BuildAuthor(engine::Engine& engine) {
    engine::Object& camera = engine.CreateObject("Main Camera");
    camera.SetTag(std::string(engine::Camera::kMainCameraTag));
    camera.AddComponent<engine::Camera>();
    engine.CreateObject("GameManager").AddComponent<state::GameManagerComponent>();
}

const std::array<std::pair<std::string_view, engine::SceneBuilder>, 3> kScenes = {{
    {kFirstScene, BuildAuthor},
    {kClickTestScene, BuildClickTestScene},
    {kUiGalleryScene, BuildUiGalleryScene},
}};

}  // namespace

bool IsFirstScene(std::string_view name) {
    return std::any_of(kScenes.begin(), kScenes.end(), [&](const auto& scene) { return scene.first == name; });
}

void LoadFirstScene(engine::Engine& engine, std::string_view name) {
    for (const auto& [sceneName, builder] : kScenes) {
        if (!engine.Scenes().IsRegistered(sceneName)) engine.Scenes().Register(std::string(sceneName), builder);
    }
    engine.Scenes().LoadNow(name);
}

}  // namespace veltrane::app
