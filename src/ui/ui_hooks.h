#pragma once

#include "game/hook_table.h"
#include "state/sub_records.h"
#include "state/economy_records.h"
#include "state/tile_data.h"

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace veltrane::ui {

// What the window framework calls in the parts above and beside it (the map view, the game's
// windows, the construction tools, the tutorial), in their owners' names. Those parts fill them
// in the game context; the game scene's build stops at a required one still empty.
#define VELTRANE_UI_HOOKS(GROUP, HOOK, UI_HOOK, OPTIONAL)                                                        \
    /* Map view. OuterFoceUnDisplayLayerInfo hides an automatically shown data view; RedisplayLayer             \
       shows the layer object and redisplays the layer of that name; CloseView leaves the data views,             \
       their panel included. */                                                                                  \
    GROUP(LayerFatherNodeClass,                                                                                  \
          UI_HOOK(IsInLayer, bool())                                                                             \
          UI_HOOK(PlayerClickLayer, bool())                                                                      \
          UI_HOOK(LastLayerName, std::string())                                                                  \
          UI_HOOK(OuterFoceUnDisplayLayerInfo, void(bool force))                                                 \
          UI_HOOK(RedisplayLayer, void(const std::string& name))                                                 \
          UI_HOOK(CloseView, void()))                                                                            \
    GROUP(CopyNodeManager, UI_HOOK(SetUnActiveAllNode, void(bool)))                                              \
    GROUP(BlockManager, UI_HOOK(Update, void()))                                                                 \
    GROUP(WatchModeFatherNodeClass, UI_HOOK(SetIsTimeMachine, void(bool)))                                       \
                                                                                                                 \
    /* Windows. InstanceActive: the tutorial window exists and is shown. */                                      \
    GROUP(UIClass, UI_HOOK(OpenSettingWindow, void()))                                                           \
    GROUP(TutorialWindow, UI_HOOK(InstanceActive, bool()))                                                       \
    GROUP(TutorialManager, UI_HOOK(Switch_CloseTimeMachine, void()))                                             \
    /* Back on the tile window with its traffic-line page open closes only that page. */                         \
    GROUP(GridWindowClass,                                                                                       \
          UI_HOOK(CloseTrafficLinePage, void())                                                                  \
          UI_HOOK(MouseInGridWindow, bool())                                                                     \
          UI_HOOK(ClearMouseInGridWindow, void()))                                                               \
    GROUP(RenameWindowClass,                                                                                     \
          UI_HOOK(IsCurrentPage, bool())                                                                         \
          UI_HOOK(SetRenameType, void(std::string_view type)))                                                   \
    GROUP(SelectRangeWindowClass, UI_HOOK(InSelectRangeWindow, bool()))                                          \
    GROUP(PeopleSayWindowClass, UI_HOOK(OpenPeopleSayWindow, void(const state::EventData& event)))               \
    GROUP(CityLevelUpAniClass, UI_HOOK(SetImageType, void(std::string_view imageType)))                          \
    GROUP(SaveAndLoadWindow, UI_HOOK(SetIsLoadGame, void(bool)))                                                 \
                                                                                                                 \
    /* Construction: cleared whenever no window is open (IsInGuihua and IsRebuild). */                           \
    GROUP(NoneGuihuaWindowClass,                                                                                 \
          OPTIONAL(ClearGuihuaFlags, "the selection's clearing clears the zoning flags with it", void())         \
          UI_HOOK(SetIsInGuihua, void(bool)))                                                                    \
                                                                                                                 \
    /* The selected tile's window clears the selection when the last window closes. */                           \
    GROUP(Selection, UI_HOOK(ClearSelection, void()))                                                            \
                                                                                                                 \
    /* Shows or hides the notice asking the player not to quit while a save is written. */                       \
    UI_HOOK(ShowNoQuitNotice, void(bool shown))                                                                  \
                                                                                                                 \
    /* The subjects of the computed tooltips: the selected tile (GridWindowClass.NewSelectTileData)              \
       and the product selected in the trade centre (TradeCenterWindowClass.CurrentTradeData); null              \
       while there is none. */                                                                                   \
    UI_HOOK(SelectedTile, state::TileData*())                                                                    \
    UI_HOOK(CurrentTradeData, state::TradeData*())                                                               \
    /* Tooltip texts that the trade centre composes (GetLackOfTradeCapacityText) and the land                    \
       price's (LandPriceTool.GeneraTipText). */                                                                 \
    UI_HOOK(LackOfTradeCapacityText, std::string())                                                              \
    UI_HOOK(LandPriceTipText, std::string())

struct UiHooks {
    VELTRANE_HOOKS(UiHooks, "UiHooks", VELTRANE_UI_HOOKS)
};

// Calls a hook that may be empty; an empty one does nothing and answers the value type's zero.
template <class R, class... P, class... A>
R CallHook(const std::function<R(P...)>& hook, A&&... args) {
    if (hook) return hook(std::forward<A>(args)...);
    if constexpr (!std::is_void_v<R>) return R{};
}

}  // namespace veltrane::ui
