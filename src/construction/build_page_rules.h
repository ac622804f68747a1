#pragma once

#include "state/tile_data.h"

#include <string>
#include <string_view>
#include <vector>

namespace veltrane::construction {

class Worksite;

// The rules the build page and its pickers show (NoneGuihuaWindowClass, QuickGuihuaTypeClass,
// QuickBuildButtonManager): which category a tile's terrain allows, which types a category lists
// on a tile, the row and button labels, and the quick-build buttons a tile offers.
struct BuildPageRules {
    // The category shown on the tile: a mountain takes only "Traffic", the sea and the seaside
    // only "Industry" and "Traffic"; a category the terrain does not take falls back to the
    // first it does.
    static std::string_view CategoryFor(const state::TileData& tile, std::string_view category);

    // The types the category lists on the tile, in catalogue order: the research lab once one
    // stands and the trade centre while a working one stands are left out; outside the batch
    // window only the types the tile's terrain takes ("OilWell" on plain land too).
    static std::vector<std::string_view> ListedTypes(const Worksite& site, std::string_view category,
                                                     const state::TileData& tile, bool batchWindow);
    // A count-limited type's row ends in "(count/limit)"; "" for any other.
    static std::string LimitSuffix(const Worksite& site, std::string_view type);
    // The confirm button: "花费{Cost}资金建造" with the cost filled, "教程免费" for a tutorial gift,
    // "蓝图免费" in blueprint mode; translated.
    static std::string ConfirmLabel(const Worksite& site, std::string_view type);

    // The quick-build buttons shown below the selected tile.
    struct QuickButtons {
        bool build = false;
        bool move = false;
        bool rebuild = false;
        bool destory = false;
    };
    static QuickButtons QuickBuildButtons(const Worksite& site, const state::TileData& tile, bool buildPageOpen);
};

}  // namespace veltrane::construction
