#include "command_verbs.h"

#include "economy/economy_verbs.h"

namespace veltrane::app {

void RegisterCommandVerbs(state::CommandVerbs& verbs) { economy::RegisterEconomyVerbs(verbs); }

}  // namespace veltrane::app
