#include "construction/crane_driver.h"

#include "construction/crane.h"
#include "construction/worksite.h"
#include "engine/engine.h"
#include "engine/frame_clock.h"
#include "simulation/city_services.h"

namespace veltrane::construction {

void CraneDriver::Update() {
    const simulation::GameSceneFlags* flags = context_.Find<simulation::GameSceneFlags>();
    if (!flags || !flags->GameSceneInit) return;
    if (std::optional<Worksite> site = Worksite::Open(context_)) {
        AdvanceCranes(*site, static_cast<float>(Host().Clock().DeltaTime()));
    }
}

}  // namespace veltrane::construction
