#include "command_verbs.h"

namespace veltrane::app {

// No library with player actions has landed yet; each adds the call of its registration here.
void RegisterCommandVerbs(state::CommandVerbs&) {}

}  // namespace veltrane::app
