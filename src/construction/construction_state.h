#pragma once

#include "construction/crane.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace veltrane::construction {

// A demolish-all run (AllDestoryWindowClass): the ticked type keys and the cursor over the tile
// list. The ticked list outlives the city (another city opened keeps it); the cursor is -1 while
// no run is in progress.
struct DemolishAllRun {
    std::vector<std::string> DestoryBlockTypeList;
    int32_t TotalTileCount = -1;
    bool IsDestorying() const { return TotalTileCount != -1; }
};

// What construction keeps while a city runs, besides the city.
struct ConstructionState {
    CraneWork cranes;
    DemolishAllRun demolishAll;
    // The building style picked per zone kind (SelectBuildingImageClass.IconIndex); the first
    // style while none is picked.
    std::map<std::string, int32_t, std::less<>> IconIndex;
};

}  // namespace veltrane::construction
