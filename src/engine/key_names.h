#pragma once

#include "engine/input.h"

#include <optional>
#include <string_view>

namespace veltrane::engine {

// The name of a key as scripts and traces spell it: "A", "0", "Escape", "KeypadPlus", "F5".
std::string_view KeyName(Key key);

// The key of a name, ignoring case; digits may also be written "Digit0", and "Enter" means Return.
std::optional<Key> KeyFromName(std::string_view name);

}  // namespace veltrane::engine
