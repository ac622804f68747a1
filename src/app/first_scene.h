#pragma once

#include <string_view>

namespace veltrane::engine {
class Engine;
}

namespace veltrane::app {

// Every run starts in the start-up scene.
inline constexpr std::string_view kFirstScene = "Author";

// The scenes a run may start in: the start-up scene, and maintainers' scenes for --first-scene.
bool IsFirstScene(std::string_view name);

// Registers those scenes with the engine and loads `name` at once.
void LoadFirstScene(engine::Engine& engine, std::string_view name);

}  // namespace veltrane::app
