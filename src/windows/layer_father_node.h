#pragma once

#include "engine/component.h"
#include "engine/routine.h"
#include "engine/weak_ref.h"
#include "game/game_context.h"
#include "windows/layer_values.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace veltrane::engine {
class Engine;
class Object;
}  // namespace veltrane::engine

namespace veltrane::state {
struct TileData;
}
namespace veltrane::construction {
class Worksite;
}

namespace veltrane::windows {

// The data views over the map (the overlay panel "LayerFatherNode" of the HUD): the row of group
// buttons, the variant buttons, the industry layer's product strip, the title with its help
// button, and the pass that draws each tile's figure, bar, icon and mask on the map's layer
// canvas in batches, one a frame. One layer shows at a time, named by its variant key; a group
// key stands for the variant last chosen in it.
class LayerFatherNodeClass final : public engine::Component {
public:
    explicit LayerFatherNodeClass(game::GameContext& context) : context_(context) {}

    // The panel of the context's game scene; null without one.
    static LayerFatherNodeClass* Of(game::GameContext& context);

    // The batch's own processor time a frame may take; the batch size follows it.
    static constexpr double kBatchBudgetSeconds = 0.002;
    static constexpr int kMinBatch = 50;
    static constexpr int kMaxBatch = 500;
    static constexpr double kRefreshSeconds = 0.5;

    bool IsInLayer = false;
    engine::WeakRef<engine::Object> LastButton;
    bool PlayerClickLayer = false;
    std::string LastLayerName = "Industry";
    std::string ThisLayerName;
    std::string ThisLayerName_Detail;
    bool ForceRefreshButton = false;
    std::string CurrentIndustryChoose = "Eletric";
    double DisplayTime = 0;
    std::map<std::string, int, std::less<>> LayerDictChooseValue;
    int currentBatchSize = kMinBatch;

    void DisplayInfo(const std::string& name, bool ForceDisplay, bool ForceUnDisplay, bool QuickDisplay = false);
    void ClickLayerView(engine::Object& button, bool ForceDisplay, bool ForceUnDisplay);
    // A new pass of the layer shown last, while one shows.
    static void Refresh(game::GameContext& context);
    // The automatic layer that suits a block type, or the overlay hidden.
    static void OutterDisplay_ByBlockType(game::GameContext& context, std::string_view BlockType, bool FromGuihua,
                                          bool DisplayLandPrice, bool ClearLastButton);
    static void OuterFoceUnDisplayLayerInfo(game::GameContext& context, bool IgnoreLastButton);
    // The layer's own key toggles it; another key switches to it.
    static void SwitchDisplayLayerInfo(game::GameContext& context, const std::string& LayerName);
    // The panel shown or hidden by the player (the HUD's information-layer button, J and M).
    void SetPanelShown(bool shown);
    bool PanelShown() const;

    // A pass is under way (its generation is the newest).
    bool PassRunning() const { return passRunning_; }
    // The panel's buttons are built.
    bool Built() const { return built_; }
    void Describe(nlohmann::json& node) const override;

protected:
    void Awake() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::Routine BuildRoutine();
    engine::Routine VariantButtons();
    engine::Routine Pass(std::string variant, std::uint64_t generation);
    void BuildPanel();
    void ProcessBatch(const std::string& variant, std::size_t start, std::size_t end);
    void AdjustBatchSize(double batchSeconds, std::size_t tiles);
    void ShowPanelParts(bool shown, const std::string& variant, bool multiple);
    void TintButton(engine::Object* button);
    void HighlightProducts();
    // The effect range of the tile under the pointer, for the layers of services and land price.
    void PointerRange();
    void ClearLastNode();

    game::GameContext& context_;
    // The panel was shown for a window's automatic layer, not by the player: it goes with the
    // windows.
    bool automatic_ = false;
    engine::Object* content_ = nullptr;
    engine::Object* title_ = nullptr;
    engine::Object* titleBg_ = nullptr;
    engine::Object* wenhao_ = nullptr;
    engine::Object* buttonGroup_ = nullptr;
    engine::Object* industry_ = nullptr;
    engine::WeakRef<engine::Object> haveColorButton_;
    std::string titleText_;
    bool built_ = false;
    bool passRunning_ = false;
    std::uint64_t generation_ = 0;
    // Per tile of the list: its map cell, and whether a pass of this layer drew it with content.
    std::vector<std::size_t> cellOfTile_;
    std::vector<bool> displayed_;
    std::vector<bool> displayedSea_;
    // LayerFatherNode_Update: the tile whose range shows under the pointer, -1 for none.
    int32_t LastSelectTileID = -1;
};

// The variants whose tiles under the pointer show their range of effect, and its radius for a
// tile (0 when the tile shows none).
bool TriggersRange(std::string_view variant);
int32_t PointerRangeOf(std::string_view variant, const state::TileData& tile, int32_t landPriceRange);

// What the values of a layer read in the context's running city, the industry layer showing
// `product`; the site must outlive them.
map::LayerSources LayerSourcesOf(game::GameContext& context, const construction::Worksite& site, std::string product);

// What the selected-tile window tells the data views: the layer that suits the selected tile at
// each refresh (while the player has chosen none and the build page is closed), the layer that
// suits the type chosen on the build page (with the setting ShowBuildInfo), and the build page
// closing, which hides an automatic layer.
void ShowTileLayer(game::GameContext& context, const state::TileData& tile, bool newSelection, bool buildPage);
void ShowBuildInfo(game::GameContext& context, const state::TileData& tile, std::string_view type);
void BuildPageClosed(game::GameContext& context);

// The HUD's information-layer button (ViewButtonClass): shows and hides the overlay panel, lit
// while the panel shows.
class ViewButtonClass final : public engine::Component {
public:
    explicit ViewButtonClass(game::GameContext& context) : context_(context) {}
    void SwitchCityiew();

protected:
    void Awake() override;

private:
    engine::Routine Colour();
    game::GameContext& context_;
};

// Builds the overlay panel under the HUD root and the information-layer button into the HUD's
// top bar, and wires the keys, the window stack and the build page to them.
void BuildDataLayers(engine::Engine& engine, game::GameContext& context, engine::Object& hud);

// The context's live data-view panel: set while it exists.
struct LayerPanelSlot {
    LayerFatherNodeClass* panel = nullptr;
};

}  // namespace veltrane::windows
