#pragma once

#include "game/hook_table.h"
#include "state/tile_data.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace veltrane::map {

// What the effect and land-price rules ask of the economy above them. The economy fills these in
// the game context.
#define VELTRANE_ECONOMY_QUERIES(GROUP, HOOK, UI_HOOK, OPTIONAL)                                                 \
    /* The effect value of the research of that name (ResearchManager.ResearchEffect). */                        \
    HOOK(ResearchEffect, float(std::string_view name))                                                           \
    /* The land price that the research lab and the trade centre of a level spread. */                           \
    HOOK(ResearchLabPriceUp, float(int32_t level))                                                               \
    HOOK(TradeCenterPriceUp, float(int32_t level))

struct EconomyQueries {
    VELTRANE_HOOKS(EconomyQueries, "EconomyQueries", VELTRANE_ECONOMY_QUERIES)
};

// What the land-price rules tell the layers above them: reminder tasks, news, alerts and the
// wealth confirmation, filled by the layer that owns each.
#define VELTRANE_LAND_PRICE_HOOKS(GROUP, HOOK, UI_HOOK, OPTIONAL)                                                \
    GROUP(TaskManager,                                                                                           \
          HOOK(AddLackOfLandPriceAlert, void(state::TileData& tile))                                             \
          HOOK(AddLackOfTechAlert, void(state::TileData& tile)))                                                 \
    GROUP(NewsPaperWindowClass, HOOK(FirstBuildCheck, void(std::string_view key)))                               \
    /* Queues an alert of an already translated text with the button "确定". */                                  \
    GROUP(EventManager, UI_HOOK(AddAlert, void(const std::string& text)))                                        \
    /* Asks whether to raise the selected tile's wealth level (the confirmation kind WealthLevelUp). */          \
    GROUP(ConfirmWindowClass,                                                                                    \
          OPTIONAL(OpenWealthLevelUp, "not in the game yet: the player's own wealth raise, whose click asks",    \
                   void()))

struct LandPriceHooks {
    VELTRANE_HOOKS(LandPriceHooks, "LandPriceHooks", VELTRANE_LAND_PRICE_HOOKS)
};

// Calls a hook that may be empty; an empty one does nothing and answers the value type's zero.
template <class R, class... P, class... A>
R CallHook(const std::function<R(P...)>& hook, A&&... args) {
    if (hook) return hook(std::forward<A>(args)...);
    if constexpr (!std::is_void_v<R>) return R{};
}

}  // namespace veltrane::map
