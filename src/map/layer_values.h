#pragma once

#include "state/game_data.h"
#include "state/tile_data.h"

#include <functional>
#include <string>
#include <string_view>

namespace veltrane::map {

// What one tile shows for one data-view layer (LayerFatherNodeClass.DisplayValues).
struct DisplayValues {
    float LeftValue = 0;
    float RightValue = 0;
    std::string IconImg;
    bool IsSupply = false;
    bool IsDisplayRange = false;
    bool IsOpenColorMask = false;
    bool IsDisplayZero = false;

    // Something to draw: a figure, a mask, the zero or an icon.
    bool Any() const {
        return LeftValue != 0 || RightValue != 0 || IsOpenColorMask || IsDisplayZero || !IconImg.empty();
    }
};

// What the values read beside the tile: the city, the product the industry layer shows, and
// the simulation's and the economy's figures of a tile, which lie above this library. The game
// fills every source (windows::LayerSourcesOf); a source left empty reads as 0, which the tests of
// the layers that read none of them rely on.
struct LayerSources {
    const state::GameData* city = nullptr;
    std::string product = "Eletric";
    // The product a catalogue building makes (BuildingProductRecord); "" for none.
    std::function<std::string_view(std::string_view type)> productOf;
    // SatisfactionManager.ReturnNeedValue.
    std::function<float(const state::TileData& tile, std::string_view kind)> needValue;
    // LandPriceTool.ReturnLandPriceRaid.
    std::function<float(const state::TileData& tile)> landPriceRaid;
    // IncomeManager.GetLocalFinalIncome less MaintainManager.GetMaintainCostByTile.
    std::function<float(const state::TileData& tile)> netIncome;
};

// LayerFatherNodeClass.CalculateDisplayValues: the values of a tile for a variant key; `title`
// takes the layer's title key. A key that names no layer shows nothing and leaves the title.
DisplayValues CalculateDisplayValues(const LayerSources& sources, const state::TileData& tile, std::string_view key,
                                     std::string& title);

}  // namespace veltrane::map
