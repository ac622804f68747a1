#include "construction/construction_parts.h"

#include "construction/construction_services.h"
#include "construction/construction_state.h"
#include "construction/ui_hooks.h"
#include "construction/worksite.h"
#include "economy/economy_parts.h"

namespace veltrane::construction {

game::PartList ConstructionParts() {
    game::PartList parts = economy::EconomyParts();
    parts.Add<ConstructionServices, ConstructionState, UiHooks>();
    // The running city's parts the game scene's build wires.
    parts.AddFromAssembly<CityParts>();
    return parts;
}

}  // namespace veltrane::construction
