#pragma once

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
// in the game context; each does nothing (and a query answers false, "" or null) until filled.
// The ones the game fills are required by its scene's assembly (windows::AssembleGameScene).
struct UiHooks {
    // Map view.
    struct {
        std::function<bool()> IsInLayer;
        std::function<bool()> PlayerClickLayer;
        std::function<std::string()> LastLayerName;
        // Hides an automatically shown data view (OuterFoceUnDisplayLayerInfo).
        std::function<void(bool force)> OuterFoceUnDisplayLayerInfo;
        // Shows the layer object and redisplays the layer of that name.
        std::function<void(const std::string& name)> RedisplayLayer;
    } LayerFatherNodeClass;
    struct {
        std::function<void(bool)> SetUnActiveAllNode;
    } CopyNodeManager;
    struct {
        std::function<void()> Update;
    } BlockManager;
    struct {
        std::function<void(bool)> SetIsTimeMachine;
    } WatchModeFatherNodeClass;

    // Windows.
    struct {
        std::function<void()> OpenSettingWindow;
    } UIClass;
    struct {
        // The tutorial window exists and is shown.
        std::function<bool()> InstanceActive;
    } TutorialWindow;
    struct {
        std::function<void()> Switch_CloseTimeMachine;
    } TutorialManager;
    struct {
        // Back on the tile window with its traffic-line page open closes only that page.
        std::function<void()> CloseTrafficLinePage;
        std::function<bool()> MouseInGridWindow;
        std::function<void()> ClearMouseInGridWindow;
    } GridWindowClass;
    struct {
        std::function<bool()> IsCurrentPage;
        std::function<void(std::string_view type)> SetRenameType;
    } RenameWindowClass;
    struct {
        std::function<bool()> InSelectRangeWindow;
    } SelectRangeWindowClass;
    struct {
        std::function<void(const state::EventData& event)> OpenPeopleSayWindow;
    } PeopleSayWindowClass;
    struct {
        std::function<void(std::string_view imageType)> SetImageType;
    } CityLevelUpAniClass;
    struct {
        std::function<void(bool)> SetIsLoadGame;
    } SaveAndLoadWindow;

    // Construction.
    struct {
        // Cleared whenever no window is open (IsInGuihua and IsRebuild).
        std::function<void()> ClearGuihuaFlags;
        std::function<void(bool)> SetIsInGuihua;
    } NoneGuihuaWindowClass;

    // The selected tile's window clears the selection when the last window closes.
    struct {
        std::function<void()> ClearSelection;
    } Selection;

    // Shows or hides the notice asking the player not to quit while a save is written.
    std::function<void(bool shown)> ShowNoQuitNotice;

    // The subjects of the computed tooltips: the selected tile (GridWindowClass.NewSelectTileData)
    // and the product selected in the trade centre (TradeCenterWindowClass.CurrentTradeData);
    // null while there is none.
    std::function<state::TileData*()> SelectedTile;
    std::function<state::TradeData*()> CurrentTradeData;
    // Tooltip texts that the trade centre composes (GetLackOfTradeCapacityText) and the land
    // price's (LandPriceTool.GeneraTipText).
    std::function<std::string()> LackOfTradeCapacityText;
    std::function<std::string()> LandPriceTipText;
};

// Calls a hook that may be empty; an empty one does nothing and answers the value type's zero.
template <class R, class... P, class... A>
R CallHook(const std::function<R(P...)>& hook, A&&... args) {
    if (hook) return hook(std::forward<A>(args)...);
    if constexpr (!std::is_void_v<R>) return R{};
}

}  // namespace veltrane::ui
