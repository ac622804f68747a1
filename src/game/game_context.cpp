#include "game/game_context.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace veltrane::game {
namespace {

std::string ReadableName(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

}  // namespace

MissingPart::MissingPart(const std::type_info& part)
    : std::logic_error("the game context has no " + ReadableName(part) + ": it is used before the game set it up") {}

}  // namespace veltrane::game
