#pragma once

#include "engine/component.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "engine/weak_ref.h"
#include "game/hook_table.h"

#include <functional>
#include <string>
#include <string_view>
#include <utility>

namespace veltrane::game {
class GameContext;
}  // namespace veltrane::game

namespace veltrane::startup {

// What the loading scene asks of the layers above: they empty the registries that hold objects
// of the last game scene (the map view's per-tile nodes and icons, the window cache, the alert
// and dialogue windows).
#define VELTRANE_LOADING_SCENE_HOOKS(GROUP, HOOK, UI_HOOK, OPTIONAL) \
    OPTIONAL(ClearSceneRegistries, "not in the game yet: emptying the last game scene's registries", void())
struct LoadingSceneHooks {
    VELTRANE_HOOKS(LoadingSceneHooks, "LoadingSceneHooks", VELTRANE_LOADING_SCENE_HOOKS)
};

// The loading scene: it resets the last game scene's registries, shows the loading text on the
// scene's label and reads the game scene in the background, letting it in once the read has
// reached 0.9.
class LoadingSceneManager final : public engine::Component {
public:
    explicit LoadingSceneManager(engine::WeakRef<engine::Object> label) : label_(std::move(label)) {}

protected:
    void Start() override;

private:
    engine::Routine LoadGameScene();

    engine::WeakRef<engine::Object> label_;
};

// The loading screen's title: the tutorial notice on the tutorial map's first game, else
// "读取中"; already translated.
std::string ReturnLoadingText(game::GameContext& context);

}  // namespace veltrane::startup
