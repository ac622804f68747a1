/*
 * Hands every caller the same modifiable list, created empty on first use.
 */
#include "command_registry.h"

namespace veltrane::app {

std::vector<Command>& Commands() {
    static std::vector<Command> commands;
    return commands;
}

}  // namespace veltrane::app
