/*
 * Matches tourists with hotels once per frame, after checking that the scene is ready.
 */
#include "simulation/tourism_run.h"

#include "simulation/city_services.h"
#include "simulation/date_manager.h"
#include "simulation/growth_wiring.h"
#include "simulation/guanguang_manager.h"

namespace veltrane::simulation {

void TourismRun::Update() {
    if (!context_.Get<GameSceneFlags>().GameSceneInit || context_.Get<DateState>().AtRunLimit) return;
    // The manager is a temporary, rebuilt on each run.
    GuanguangManager(GrowthWorld(context_)).Update();
}

}  // namespace veltrane::simulation
