/*
 * Passes the frame clock's delta to AdvanceCranes each frame, but only once the scene flags exist
 * with GameSceneInit set and a worksite opens for the context.
 */
#include "construction/crane_driver.h"

#include "construction/crane.h"
#include "construction/worksite.h"
#include "engine/engine.h"
#include "engine/frame_clock.h"
#include "state/game_scene_flags.h"

namespace veltrane::construction {

void CraneDriver::Update() {
    const state::GameSceneFlags* flags = context_.Find<state::GameSceneFlags>();
    if (!flags || !flags->GameSceneInit) return;
    if (std::optional<Worksite> site = Worksite::Open(context_)) {
        AdvanceCranes(*site, static_cast<float>(Host().Clock().DeltaTime()));
    }
}

}  // namespace veltrane::construction
