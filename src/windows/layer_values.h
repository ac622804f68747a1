#pragma once

#include "engine/image.h"
#include "localisation/text_context.h"
#include "state/game_data.h"
#include "state/tile_data.h"

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace veltrane::windows {

// One group of the data views: its variants (the first is the default), the icon of its button
// and the text key of its title.
struct LayerGroup {
    std::string_view key;
    std::array<std::string_view, 5> variants{};
    std::size_t count = 1;
    std::string_view icon;

    std::string_view Variant(std::size_t index) const { return variants[index < count ? index : 0]; }
};

// LayerFatherNodeClass.LayerDict, in the order of the button row.
const std::array<LayerGroup, 24>& LayerGroups();
const LayerGroup* FindLayerGroup(std::string_view key);
// The group holding a variant key and the variant's index; nothing for a key in no group.
struct VariantPlace {
    const LayerGroup* group = nullptr;
    std::size_t index = 0;
};
std::optional<VariantPlace> FindVariant(std::string_view key);
// LayerFatherNodeClass.LayerNameToTitle: the title key of a group ("" for none).
std::string_view LayerGroupTitle(std::string_view key);

// What one tile shows for one layer (LayerFatherNodeClass.DisplayValues).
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
// the simulation's and the economy's figures of a tile.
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
// takes the layer's title key.
DisplayValues CalculateDisplayValues(const LayerSources& sources, const state::TileData& tile, std::string_view key,
                                     std::string& title);

// The overlay's own colours.
namespace layer_colours {
inline constexpr engine::Color green{0, 1, 0, 1};
inline constexpr engine::Color red{1, 0, 0, 1};
inline constexpr engine::Color yellow{1, 0.92156863f, 0.015686275f, 1};
inline constexpr engine::Color white{1, 1, 1, 1};
}  // namespace layer_colours

// The number text of a tile (CalculateDisplayText), "" for none.
std::string DisplayText(const DisplayValues& values, std::string_view key, const localisation::TextContext& texts);
// The text's colour (SetTextColor) and its uniform scale (SetDisplayText).
engine::Color TextColour(const DisplayValues& values, std::string_view key);
float TextScale(const state::TileData& tile, std::string_view key);

// The progress bar (SetProgressBar): hidden without a figure to compare with.
struct LayerBar {
    bool shown = false;
    float ratio = 0;
    engine::Color colour;
    // Drawn at 0.7 of its size when full.
    bool small = false;
};
LayerBar BarOf(const DisplayValues& values, std::string_view key);

// The mask's colour (SetColorMaskColor), nothing while the mask is off.
std::optional<engine::Color> MaskColour(const DisplayValues& values, std::string_view key, const state::TileData& tile);

// OutterDisplay_ByBlockType's choice of the layer that suits a block type; "" hides.
struct BlockLayerChoice {
    std::string layer;
    // The product the industry layer turns to; "" leaves it.
    std::string product;
};
BlockLayerChoice LayerForBlockType(std::string_view BlockType, bool FromGuihua, bool DisplayLandPrice,
                                   const std::function<bool(std::string_view type)>& isUnlocked,
                                   const std::function<std::string_view(std::string_view type)>& productOf);

}  // namespace veltrane::windows
