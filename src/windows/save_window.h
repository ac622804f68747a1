#pragma once

namespace veltrane::engine {
class Engine;
class Object;
}  // namespace veltrane::engine
namespace veltrane::state {
class GameContext;
}

namespace veltrane::windows {

// The save window "SaveAndLoadWindow": the saves with their pictures, dates and play time, to
// load, overwrite, rename or delete, and a new slot.
void BuildSaveWindow(engine::Engine& engine, state::GameContext& context, engine::Object& father);
// Opens it in load mode or save mode.
void OpenSaveWindow(state::GameContext& context, bool load);

}  // namespace veltrane::windows
