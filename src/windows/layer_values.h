#pragma once

#include "engine/image.h"
#include "localisation/text_context.h"
#include "map/layer_values.h"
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

// The overlay's own colours.
namespace layer_colours {
inline constexpr engine::Color green{0, 1, 0, 1};
inline constexpr engine::Color red{1, 0, 0, 1};
inline constexpr engine::Color yellow{1, 0.92156863f, 0.015686275f, 1};
inline constexpr engine::Color white{1, 1, 1, 1};
}  // namespace layer_colours

// The number text of a tile (CalculateDisplayText), "" for none.
std::string DisplayText(const map::DisplayValues& values, std::string_view key, const localisation::TextContext& texts);
// The text's colour (SetTextColor) and its uniform scale (SetDisplayText).
engine::Color TextColour(const map::DisplayValues& values, std::string_view key);
float TextScale(const state::TileData& tile, std::string_view key);

// The progress bar (SetProgressBar): hidden without a figure to compare with.
struct LayerBar {
    bool shown = false;
    float ratio = 0;
    engine::Color colour;
    // Drawn at 0.7 of its size when full.
    bool small = false;
};
LayerBar BarOf(const map::DisplayValues& values, std::string_view key);

// The mask's colour (SetColorMaskColor), nothing while the mask is off.
std::optional<engine::Color> MaskColour(const map::DisplayValues& values, std::string_view key, const state::TileData& tile);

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
