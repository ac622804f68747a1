/*
 * Looks up map colours by palette name or by district kind. Both ways share the one table of
 * packed RGB values, searched from the front; a district kind reaches it only when its entry names
 * a palette colour. An unknown name or kind comes back empty, except from PaletteColour.
 */
#include "view/map_palette.h"

#include "construction/range_manager.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>

namespace veltrane::view {
namespace {

constexpr std::array<std::pair<std::string_view, std::uint32_t>, 23> kColours{{
    {"LowRes", 0x3BC61F},    {"MidRes", 0x3DB027},    {"HighRes", 0x21960C},    {"LowCom", 0x9AD5EC},
    {"MidCom", 0x5FBADD},    {"HighCom", 0x3A90D1},   {"Man", 0xBB8E4A},        {"MidMan", 0xA6772F},
    {"HighMan", 0x7A5D30},   {"Work", 0xBB8E4A},      {"LowOffice", 0xDAB3FF},  {"MidOffice", 0xB78FDD},
    {"HighOffice", 0x936DB7}, {"Orange", 0xE59110},   {"LightGreen", 0x9AFF00}, {"MidGreen", 0x00FF10},
    {"DarkGreen", 0x3BBA46}, {"SkyBlue", 0x00B3FF},   {"Gold", 0xE4FF12},       {"TextRed", 0xDA7B6B},
    {"CopyNodeColor", 0xE1E1E1}, {"Cyan", 0x00FFFF}, {"GrayGreen", 0x8FBF86},
}};

// Picks one byte and scales it to 0..1: 0xE59110 with shift 16 gives 0xE5, 229 / 255 or about 0.9.
constexpr float Component(std::uint32_t rgb, int shift) { return float((rgb >> shift) & 0xFF) / 255.0f; }

}  // namespace

std::optional<engine::Color> MapPaletteColour(std::string_view name) {
    for (const auto& [key, rgb] : kColours) {
        if (key == name) return engine::Color{Component(rgb, 16), Component(rgb, 8), Component(rgb, 0), 1};
    }
    return std::nullopt;
}

engine::Color PaletteColour(std::string_view name) { return MapPaletteColour(name).value_or(engine::Color{}); }

std::optional<engine::Color> DistrictColour(std::string_view kind) {
    const auto kinds = construction::RangeManager::RangeColorKinds();
    const construction::RangeManager::Kind* found = construction::RangeManager::FindKind(kind);
    // Being in the kind table is not enough: the kind must also be listed among the coloured ones.
    if (!found || std::find(kinds.begin(), kinds.end(), kind) == kinds.end()) return std::nullopt;
    // A palette name wins over the entry's own rgba, which counts only when the name is empty.
    if (!found->colour.empty()) return PaletteColour(found->colour);
    return engine::Color{found->rgba[0], found->rgba[1], found->rgba[2], found->rgba[3]};
}

}  // namespace veltrane::view
