#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace veltrane::construction {

class Worksite;

// The resource plot finder of the build info panel (ResourcesManager): for a building that must
// stand on a map resource, the camera goes to a free tile with that resource.
struct ResourcesManager {
    // The first resource the type produces ("Silicon", "Iron", "Oil"), or "" for none.
    static std::string GetResourceNameByBlockType(std::string_view BlockType);
    // The finder button: the camera goes to the first free tile with the resource, or to the
    // last resource tile when every one is built on (with a notice), or nowhere when the map has
    // none (with a notice). The tile the camera went to last, if any.
    static std::optional<int32_t> PreBuildResource(Worksite& site, std::string_view BuildingName);
};

}  // namespace veltrane::construction
