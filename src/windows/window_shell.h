#pragma once

#include <string>

namespace veltrane::engine {
class Engine;
class Object;
}  // namespace veltrane::engine

namespace veltrane::windows {

// A window of the window stack under the scene's window root: hidden, tagged as a window, over a
// shade that keeps the pointer off the map while it is shown.
engine::Object& WindowShell(engine::Engine& engine, engine::Object& root, std::string name);

}  // namespace veltrane::windows
