#pragma once

namespace veltrane::engine {
class Engine;
class Object;
}  // namespace veltrane::engine
namespace veltrane::game {
class GameContext;
}  // namespace veltrane::game

namespace veltrane::windows {

// The save window "SaveAndLoadWindow": the saves with their pictures, dates and play time, to
// load, overwrite, rename or delete, and a new slot.
void BuildSaveWindow(engine::Engine& engine, game::GameContext& context, engine::Object& father);
// Opens it in load mode or save mode.
void OpenSaveWindow(game::GameContext& context, bool load);

}  // namespace veltrane::windows
