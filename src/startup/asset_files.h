#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

namespace veltrane::startup {

using Bytes = std::vector<std::uint8_t>;

// The bytes of a resource such as "SystemMaps/System_Map1" in the build's assets folder, or none
// when there is no such resource (quietly: the map loader probes for the first missing number). Start-up takes resources through a ResourceReader so that the engine's resource
// loader can stand in for this one.
using ResourceReader = std::function<std::optional<Bytes>(std::string_view resource)>;
std::optional<Bytes> ReadAssetResource(std::string_view resource);

}  // namespace veltrane::startup
