/*
 * Turns a part's C++ type into the readable name that a MissingPart error carries.
 */
#include "game/game_context.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace veltrane::game {

std::string PartName(const std::type_info& part) {
    int status = 0;
    // __cxa_demangle allocates with malloc, hence std::free as deleter; on failure the raw type
    // name serves.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(part.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(part.name());
}

MissingPart::MissingPart(const std::type_info& part)
    : std::logic_error("the game context has no " + PartName(part) + ": it is used before the game set it up") {}

}  // namespace veltrane::game
