#pragma once

#include <string_view>

namespace veltrane::engine {
class Engine;
}

namespace veltrane::app {

// A maintainers' scene for checking scripted input end to end (`--first-scene ClickTest`): one
// orange square "Target" in the middle of the screen that records every click on it as a child
// object "Click 1", "Click 2" and so on, which --dump-tree shows.
inline constexpr std::string_view kClickTestScene = "ClickTest";

void BuildClickTestScene(engine::Engine& engine);

}  // namespace veltrane::app
