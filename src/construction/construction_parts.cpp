#include "construction/construction_parts.h"

#include "construction/construction_services.h"
#include "construction/construction_state.h"
#include "construction/ui_hooks.h"
#include "economy/economy_parts.h"

namespace veltrane::construction {

game::PartList ConstructionParts() {
    game::PartList parts = economy::EconomyParts();
    parts.Add<ConstructionServices, ConstructionState, UiHooks>();
    return parts;
}

}  // namespace veltrane::construction
