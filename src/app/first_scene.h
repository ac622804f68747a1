#pragma once

#include <functional>
#include <string_view>

namespace veltrane::engine {
class Engine;
}
namespace veltrane::game {
class GameContext;
}  // namespace veltrane::game
namespace veltrane::view {
struct SpriteAtlases;
}

namespace veltrane::app {

// Every run starts in the start-up scene.
inline constexpr std::string_view kFirstScene = "Author";

// How a run goes through its scenes.
struct SceneFlowOptions {
    // One line on stderr for every scene built, and the loading bar's steps.
    bool traceScenes = false;
    // One line on stderr for every action of the game scene's input loop no window takes yet.
    bool traceInput = false;
};

// The scenes a run may start in: the start-up scene, and maintainers' scenes for --first-scene.
bool IsFirstScene(std::string_view name);

// Registers every scene of the game and the sprite atlases (read beforehand, view/image_cache.h)
// with the engine and loads `name` at once. The game scene's `Built` hook as the run set it before
// this call is what every load of that scene calls.
void LoadFirstScene(engine::Engine& engine, game::GameContext& context, std::string_view name,
                    const SceneFlowOptions& options, const view::SpriteAtlases& atlases);

}  // namespace veltrane::app
