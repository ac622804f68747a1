#pragma once

#include "state/tile_data.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace veltrane::map {

// What the effect and land-price rules ask of the economy above them. The economy fills these in
// the game context; left empty, each answers 0.
struct EconomyQueries {
    // The effect value of the research of that name (ResearchManager.ResearchEffect).
    std::function<float(std::string_view name)> ResearchEffect;
    // The land price that the research lab and the trade centre of a level spread.
    std::function<float(int32_t level)> ResearchLabPriceUp;
    std::function<float(int32_t level)> TradeCenterPriceUp;
};

// What the land-price rules tell the layers above them: reminder tasks, news, alerts and the
// wealth confirmation. Each does nothing until the layer that owns it fills it.
struct LandPriceHooks {
    struct {
        std::function<void(state::TileData& tile)> AddLackOfLandPriceAlert;
        std::function<void(state::TileData& tile)> AddLackOfTechAlert;
    } TaskManager;
    struct {
        std::function<void(std::string_view key)> FirstBuildCheck;
    } NewsPaperWindowClass;
    struct {
        // Queues an alert of an already translated text with the button "确定".
        std::function<void(const std::string& text)> AddAlert;
    } EventManager;
    struct {
        // Asks whether to raise the selected tile's wealth level (the confirmation kind WealthLevelUp).
        std::function<void()> OpenWealthLevelUp;
    } ConfirmWindowClass;
};

// Calls a hook that may be empty; an empty one does nothing and answers the value type's zero.
template <class R, class... P, class... A>
R CallHook(const std::function<R(P...)>& hook, A&&... args) {
    if (hook) return hook(std::forward<A>(args)...);
    if constexpr (!std::is_void_v<R>) return R{};
}

}  // namespace veltrane::map
