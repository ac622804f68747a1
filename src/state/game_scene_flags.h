#pragma once

namespace veltrane::state {

// How far the game scene's build has come (GameSceneManager's): GameSceneAwake from the scene's
// start to its end; GameSceneInit false while the scene builds a city and true once every build
// step has run. The clock's routines and the views wait on it, and the block-type registry keeps
// the cover sets only from then on.
struct GameSceneFlags {
    bool GameSceneAwake = false;
    bool GameSceneInit = false;
};

}  // namespace veltrane::state
