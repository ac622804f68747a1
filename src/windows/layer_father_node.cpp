/*
 * Draws data layers over the city map: a row of group buttons picks a layer, whose colours, texts,
 * bars and icons are then written tile by tile into the view's layer canvas. Requests from
 * buttons, hooks and other windows meet in DisplayInfo, which settles the name and the flags and
 * starts a Pass. A pass works in batches over several frames and stops when generation_ has moved
 * on. Update repeats it at intervals and marks the range of the tile under the pointer. The panel
 * must be active before DisplayInfo is called, otherwise the call returns at once.
 */
#include "windows/layer_father_node.h"

#include "construction/placement_rules.h"
#include "construction/worksite.h"
#include "economy/city_marks.h"
#include "economy/income_manager.h"
#include "economy/maintenance.h"
#include "economy/trade_tables.h"
#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/frame_clock.h"
#include "engine/input.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "kit/kit.h"
#include "kit/palette.h"
#include "kit/window_ids.h"
#include "map/cover_range_tool.h"
#include "map/map_tool.h"
#include "simulation/clock_hooks.h"
#include "simulation/growth_hooks.h"
#include "startup/game_scene_input.h"
#include "startup/platform_manager.h"
#include "state/game_scene_flags.h"
#include "ui/game_object_extension.h"
#include "ui/tips_window.h"
#include "ui/ui_hooks.h"
#include "ui/ui_tool.h"
#include "ui/window_tool.h"
#include "view/camera_manager.h"
#include "view/city_view.h"
#include "view/view_hooks.h"
#include "windows/help_windows.h"
#include "windows/layer_values.h"
#include "windows/ui_nodes.h"

#include <nlohmann/json.hpp>

#include <ctime>

namespace veltrane::windows {
namespace {

using engine::Object;

// With the gap, one group button starts 52 + 4 = 56 after the last.
constexpr float kGroupButton = 52;
constexpr float kGroupGap = 4;
// The group buttons stand in a row over the bottom bar; the title with its help, the variants and
// the products hang under the top bar, the warning button and the news ticker, which would hide
// the help otherwise.
constexpr float kRowBottom = -108;
constexpr float kTitleTop = 264;
constexpr float kTitleHeight = 60;
constexpr float kTitleTextSize = 30;
constexpr float kChoicesTop = 332;
constexpr float kVariantWidth = 250;
constexpr float kVariantHeight = 48;
constexpr float kProductIcon = 52;
constexpr engine::Color kButtonFace{1, 1, 1, 1};
constexpr engine::Color kTitleColour{0.1f, 0.13f, 0.18f, 0.9f};
// The same grey marks the variant that is chosen but the products that are not.
constexpr engine::Color kChosenVariant{0.5f, 0.5f, 0.5f, 1};

// Processor time of the calling thread, so time spent waiting or in other threads is not charged
// to a batch. It has a meaning as the difference of two calls made on one thread.
double ThreadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

// Node and mask are cleared together; with the node alone, the cell's colour would stay on the
// map.
void Hide(view::LayerCanvas& canvas, view::LayerNode& node, std::size_t cell) {
    node.active = false;
    canvas.SetMask(cell, std::nullopt);
}

// Takes null and nodes without an Image, so the result of a Find can be passed straight in.
void SetImageColour(Object* node, engine::Color colour) {
    if (!node) return;
    if (auto* image = node->GetComponent<engine::ui::Image>()) image->SetColor(colour);
}

// The picture is a child 10 smaller than the face and takes no raycasts, so it does not catch
// presses meant for the button. Being separate, it keeps its own colour when TintButton changes
// the face.
Object& IconButton(engine::Engine& engine, game::GameContext& context, Object& parent, const std::string& name,
                   std::string_view icon, float size) {
    Object& button = kit::FlatButton(engine, parent, name, {}, {0, 0}, {0, 0}, {size, size}, kButtonFace);
    button.SetTag(std::string(kNoMapClickTag));
    Object& image = kit::Node(engine, button, "Image", {0.5f, 0.5f}, {0, 0}, {size - 10, size - 10});
    auto& picture = image.AddComponent<engine::ui::Image>();
    picture.SetSprite(ui::ImageCache::GetIcon(context, engine, icon));
    picture.SetRaycastTarget(false);
    return button;
}

}  // namespace

// Null until a panel has put itself in the slot, and again after it is destroyed. The callers here
// test for that.
LayerFatherNodeClass* LayerFatherNodeClass::Of(game::GameContext& context) {
    const LayerPanelSlot* slot = context.Find<LayerPanelSlot>();
    return slot ? slot->panel : nullptr;
}

void LayerFatherNodeClass::Awake() {
    context_.Get<LayerPanelSlot>().panel = this;
    BuildPanel();
    // The first pass starts mid-way; the processor time of its batches then sets the size.
    currentBatchSize = 200;
    StartRoutine(BuildRoutine());
}

void LayerFatherNodeClass::OnDestroy() {
    // Cleared only while the slot still names this panel, so a successor that has already
    // registered keeps its place.
    if (LayerPanelSlot* slot = context_.Find<LayerPanelSlot>(); slot && slot->panel == this) slot->panel = nullptr;
}

void LayerFatherNodeClass::BuildPanel() {
    engine::Engine& engine = Host();
    Object& panel = Owner();
    content_ = &kit::Node(engine, panel, "Content", {0.5f, 1}, {0, kRowBottom}, {0, kGroupButton});
    titleBg_ = &kit::Fill(engine, panel, "TitleBg", {0.5f, 0}, {0, kTitleTop}, {400, kTitleHeight}, kTitleColour);
    titleBg_->SetTag(std::string(kNoMapClickTag));
    title_ = &kit::Label(engine, panel, "Title", {}, {0.5f, 0}, {-20, kTitleTop}, {900, kTitleHeight},
                         {.size = kTitleTextSize, .colour = {1, 1, 1, 1}});
    // A child of the title's background, anchored to its right edge, so it moves along when Pass
    // fits the background to the text.
    wenhao_ = &IconButton(engine, context_, *titleBg_, "Wenhao", "Wenhao", 44);
    wenhao_->GetComponent<engine::ui::RectTransform>()->SetAnchors({1, 0.5f}, {1, 0.5f});
    wenhao_->GetComponent<engine::ui::RectTransform>()->SetAnchoredPosition({-52, -22});
    // The help of the layer shown, once the game has its window.
    kit::OnClick(wenhao_, [this] {
        MarkPressOffMap(context_, Host());
        if (ui::WindowTool::Exists(context_, kit::kLayerHelpWindow)) OpenLayerHelpWindow(context_, ThisLayerName);
    });
    buttonGroup_ = &kit::Node(engine, panel, "ButtonGroup", {0.5f, 0}, {0, kChoicesTop}, {0, kVariantHeight});
    industry_ = &kit::Node(engine, panel, "IndustryContainer", {0.5f, 0}, {0, kChoicesTop}, {0, kProductIcon});
    for (Object* part : {title_, titleBg_, buttonGroup_, wenhao_, industry_}) part->SetActive(false);
}

// Nothing is read from the city until the scene is ready. If no worksite opens, the routine ends
// with no buttons made and cellOfTile_ empty, and a pass then has no tiles to visit.
engine::Routine LayerFatherNodeClass::BuildRoutine() {
    game::GameContext& context = context_;
    co_await engine::WaitUntil{[&context] { return context.Get<state::GameSceneFlags>().GameSceneInit; }};
    engine::Engine& engine = Host();
    const std::optional<construction::Worksite> site = construction::Worksite::Open(context_);
    if (!site) co_return;
    view::CityView* shown = view::CityView::Of(context_);
    const auto& tiles = site->Map().TileDataList.Get();
    // This vector and the two flag vectors below are indexed like TileDataList, so the list's
    // order must not change afterwards. A tile without a cell keeps SIZE_MAX, as do all tiles when
    // there is no city view.
    cellOfTile_.assign(tiles.size(), SIZE_MAX);
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        if (shown) cellOfTile_[i] = shown->Cells().IndexOfId(tiles[i]->ID).value_or(SIZE_MAX);
    }
    displayed_.assign(tiles.size(), false);
    displayedSea_.assign(tiles.size(), false);

    const bool developer = context_.Get<startup::PlatformManager>().IsDevMode;
    float x = 0;
    for (const LayerGroup& group : LayerGroups()) {
        if (group.key == "ID" && !developer) continue;
        Object& button = IconButton(engine, context_, *content_, std::string(group.key), group.icon, kGroupButton);
        button.GetComponent<engine::ui::RectTransform>()->SetAnchoredPosition({x, 0});
        x += kGroupButton + kGroupGap;
        Object* self = &button;
        kit::OnClick(&button, [this, self] {
            MarkPressOffMap(context_, Host());
            ClickLayerView(*self, false, false);
        });
        button.AddComponent<ui::AddTipsClass>().TipText = std::string(LayerGroupTitle(group.key));
        // Starts each group at its first variant, but leaves a choice that is already stored.
        LayerDictChooseValue.try_emplace(std::string(group.key), 0);
    }
    // The gap after the last button is taken off: three buttons give 3 * 56 - 4 = 164.
    content_->GetComponent<engine::ui::RectTransform>()->SetSizeDelta({x - kGroupGap, kGroupButton});
    float px = 0;
    for (const economy::ProductPrice& product : economy::TradeTables::TradeCategoryUnitPrice) {
        Object& icon = IconButton(engine, context_, *industry_, std::string(product.name), product.name, kProductIcon);
        icon.GetComponent<engine::ui::RectTransform>()->SetAnchoredPosition({px, 0});
        px += kProductIcon + kGroupGap;
        // The name is copied into the handler. The press keeps the layer and starts a new pass
        // over it with the other product.
        kit::OnClick(&icon, [this, name = std::string(product.name)] {
            MarkPressOffMap(context_, Host());
            CurrentIndustryChoose = name;
            PlayerClickLayer = true;
            DisplayInfo(ThisLayerName, false, false);
        });
    }
    industry_->GetComponent<engine::ui::RectTransform>()->SetSizeDelta({px - kGroupGap, kProductIcon});
    built_ = true;
    // Hidden once built; SetPanelShown brings it up on demand.
    Owner().SetActive(false);
}

// At most one button is tinted. The old one gets its plain face back first, and it is held weakly
// so that a button destroyed meanwhile is passed over. Null leaves none tinted.
void LayerFatherNodeClass::TintButton(Object* button) {
    if (Object* old = haveColorButton_.Get()) SetImageColour(old, kButtonFace);
    haveColorButton_ = engine::WeakRef<Object>();
    if (!button) return;
    SetImageColour(button, kit::ColorData::TextLightGray);
    haveColorButton_ = engine::WeakRef<Object>(*button);
}

// Pressing the button of the layer on show turns it off, and any other button turns its layer on.
// Hiding empties LastLayerName in DisplayInfo, so a third press on the same button takes the
// second branch and shows the layer again.
void LayerFatherNodeClass::ClickLayerView(Object& button, bool ForceDisplay, bool ForceUnDisplay) {
    LastButton = engine::WeakRef<Object>(button);
    PlayerClickLayer = true;
    automatic_ = false;
    if (button.Name() == LastLayerName) {
        const bool was = IsInLayer;
        IsInLayer = !IsInLayer;
        if (was) ForceUnDisplay = true;
    } else {
        IsInLayer = true;
        // The flags mark drawings that ProcessBatch keeps for tiles off screen. Those belong to
        // the earlier layer, so they are dropped here.
        std::fill(displayed_.begin(), displayed_.end(), false);
    }
    DisplayInfo(button.Name(), ForceDisplay, ForceUnDisplay);
}

// The variants need a group with more than one of them, the products need the variant "Industry".
// Switching the canvas's owner along with the parts takes the whole layer off the map without
// visiting its tiles.
void LayerFatherNodeClass::ShowPanelParts(bool shown, const std::string& variant, bool multiple) {
    title_->SetActive(shown);
    wenhao_->SetActive(shown);
    titleBg_->SetActive(shown);
    buttonGroup_->SetActive(shown && multiple);
    industry_->SetActive(shown && variant == "Industry");
    view::CityView* view = view::CityView::Of(context_);
    if (view) view->Layers().Owner().SetActive(shown);
}

// The name may be a group's key or one of its variants. A variant is replaced by its group, and
// its index is stored, so the group opens on it next time too. If both force flags are set, hiding
// wins, because its block runs after the other.
void LayerFatherNodeClass::DisplayInfo(const std::string& requested, bool ForceDisplay, bool ForceUnDisplay, bool) {
    if (!Owner().ActiveInHierarchy()) return;
    // Copied before anything is assigned, because callers pass LastLayerName or ThisLayerName by
    // reference and both are overwritten below.
    std::string name = requested;
    const LayerGroup* group = FindLayerGroup(name);
    if (!group) {
        if (const std::optional<VariantPlace> place = FindVariant(name)) {
            group = place->group;
            name = std::string(group->key);
            LayerDictChooseValue[name] = static_cast<int>(place->index);
        }
    }
    ThisLayerName = name;
    if (ForceUnDisplay) {
        ThisLayerName.clear();
        PlayerClickLayer = false;
        TintButton(nullptr);
    } else {
        TintButton(content_->Find(ThisLayerName));
    }
    if (ForceDisplay) IsInLayer = true;
    if (ForceUnDisplay) {
        LastButton = engine::WeakRef<Object>();
        IsInLayer = false;
        PlayerClickLayer = false;
    }
    std::string variant = name;
    const bool multiple = group && group->count > 1;
    if (IsInLayer && group) variant = std::string(group->Variant(static_cast<std::size_t>(LayerDictChooseValue[name])));
    ShowPanelParts(IsInLayer, variant, multiple);
    if (IsInLayer) DisplayTime = Host().Clock().Time();
    ThisLayerName_Detail = variant;
    // The names are equal when a variant is pressed within the same group or a layer is redrawn,
    // and the row is then left alone. ForceRefreshButton asks for it to be rebuilt all the same.
    if (!ForceUnDisplay && (LastLayerName != ThisLayerName || ForceRefreshButton)) {
        StartRoutine(VariantButtons());
        ForceRefreshButton = false;
    }
    LastLayerName = ThisLayerName;
    // Emptied so that the new pass does not put up the earlier layer's title before it finds its
    // own.
    titleText_.clear();
    if (variant == "LandPrice" && IsInLayer) {
        economy::RaiseCityMark(context_, &state::GameData::ClickLandPriceInfo);
    }
    // A new pass takes over from one under way, which stops at its next batch.
    StartRoutine(Pass(variant, ++generation_));
}

// The group is looked up after the wait, so a switch made during that frame is the one whose
// variants are built. A name with no group leaves the row empty.
engine::Routine LayerFatherNodeClass::VariantButtons() {
    engine::Engine& engine = Host();
    kit::ClearChildren(engine, *buttonGroup_);
    co_await engine::NextFrame{};
    const LayerGroup* group = FindLayerGroup(ThisLayerName);
    if (!group) co_return;
    const int chosen = LayerDictChooseValue[ThisLayerName];
    for (std::size_t i = 0; i < group->count; ++i) {
        Object& button = kit::FlatButton(engine, *buttonGroup_, std::string(group->variants[i]),
                                         engine::ui::TextValue::Key(std::string(group->variants[i])), {0, 0},
                                         {float(i) * (kVariantWidth + kGroupGap), 0}, {kVariantWidth, kVariantHeight},
                                         int(i) == chosen ? kChosenVariant : kit::ColorData::UnselectColor, kit::Fitted(24));
        button.SetTag(std::string(kNoMapClickTag));
        kit::OnClick(&button, [this, i] {
            MarkPressOffMap(context_, Host());
            LayerDictChooseValue[ThisLayerName] = static_cast<int>(i);
            PlayerClickLayer = true;
            // Set before Refresh: the group's name does not change, and without the flag the
            // highlight would stay on the old variant.
            ForceRefreshButton = true;
            Refresh(context_);
        });
    }
    // Two variants give 2 * 254 - 4 = 504.
    buttonGroup_->GetComponent<engine::ui::RectTransform>()->SetSizeDelta(
        {float(group->count) * (kVariantWidth + kGroupGap) - kGroupGap, kVariantHeight});
}

// The variant is taken by value because the routine goes on running after its caller has returned.
// Bounds are inclusive: with 1000 cells and a size of 200 the first batch covers 0 to 199, and if
// the size then doubles, the next covers 200 to 599.
engine::Routine LayerFatherNodeClass::Pass(std::string variant, std::uint64_t generation) {
    passRunning_ = true;
    const std::size_t count = cellOfTile_.size();
    std::size_t start = 0;
    while (start < count) {
        // A pass that has been overtaken leaves passRunning_ set, since the flag now belongs to
        // the newer one.
        if (generation != generation_) co_return;
        const std::size_t end = std::min(start + static_cast<std::size_t>(currentBatchSize), count) - 1;
        const double began = ThreadSeconds();
        ProcessBatch(variant, start, end);
        AdjustBatchSize(ThreadSeconds() - began, end - start + 1);
        if (!titleText_.empty()) kit::SetTextKey(title_, titleText_);
        start = end + 1;
        if (start < count) co_await engine::NextFrame{};
    }
    if (generation != generation_) co_return;
    passRunning_ = false;
    if (title_->ActiveSelf()) {
        engine::ui::TextStyle style;
        style.pixelSize = static_cast<int>(kTitleTextSize);
        const float width = float(Host().Ui().Measure(title_->GetComponent<engine::ui::Text>()->Shown(), style).width);
        auto* rect = titleBg_->GetComponent<engine::ui::RectTransform>();
        // The width follows the text just measured: 200 gives 290, with 30 as margin and 60 as
        // room for the help button, which is 44 wide.
        rect->SetSizeDelta({width + 30 + 60, kTitleHeight});
    }
}

// A pass's short last batch is not judged, as it is quick merely for being small. Otherwise a
// batch over the budget halves the size, one under a quarter doubles it, and those between leave
// it. A doubled batch should then take about half the budget, so the size does not swing back and
// forth.
void LayerFatherNodeClass::AdjustBatchSize(double batchSeconds, std::size_t tiles) {
    // The batch's own work within its frame sets the size: a frame keeps to its budget however
    // many frames a pass takes, and a quick batch grows.
    if (tiles < static_cast<std::size_t>(currentBatchSize)) return;
    if (batchSeconds > kBatchBudgetSeconds) {
        currentBatchSize = std::max(currentBatchSize / 2, kMinBatch);
    } else if (batchSeconds < kBatchBudgetSeconds / 4) {
        currentBatchSize = std::min(currentBatchSize * 2, kMaxBatch);
    }
}

// Both bounds are included. View, worksite and sources are fetched anew for each batch, because
// frames pass between batches. Three outcomes are possible for a visited tile: hidden, coloured
// mask alone, or mask with text, bar and icon.
void LayerFatherNodeClass::ProcessBatch(const std::string& variant, std::size_t start, std::size_t end) {
    // Hiding a layer starts a pass as well; its batches end here.
    if (!IsInLayer) return;
    view::CityView* view = view::CityView::Of(context_);
    const std::optional<construction::Worksite> site = construction::Worksite::Open(context_);
    if (!view || !site) return;
    const auto& tiles = site->Map().TileDataList.Get();
    const map::LayerSources sources = LayerSourcesOf(context_, *site, CurrentIndustryChoose);
    const bool far = context_.Get<view::CameraState>().isFarZoom();
    view::LayerCanvas& canvas = view->Layers();
    for (std::size_t i = start; i <= end && i < tiles.size(); ++i) {
        const state::TileData& tile = *tiles[i];
        // Open sea is skipped to save work, except under "ID" and for products under "Industry";
        // with "Oil" chosen, just the sea tiles whose resource is "Oil" count.
        if (tile.TerrainType.view().find("Sea") != std::string_view::npos && tile.BlockType.view() == "none" &&
            !displayedSea_[i] && variant != "ID" &&
            !(variant == "Industry" && !(CurrentIndustryChoose == "Oil" && tile.ResourceType.view() != "Oil"))) {
            continue;
        }
        if (tile.TerrainType.view().find("Sea") != std::string_view::npos && tile.BlockType.view() == "none") {
            // Once a sea tile has been visited it stays in later passes, so that the next layer
            // can clear or redraw what it shows. The mark is not taken back.
            displayedSea_[i] = true;
        }
        view::LayerNode* node = canvas.NodeOf(cellOfTile_[i]);
        if (!node) continue;
        std::string title;
        // Worked out before the visibility test, so a tile off screen can still supply the title.
        const map::DisplayValues values = map::CalculateDisplayValues(sources, tile, variant, title);
        if (!title.empty()) titleText_ = title;
        const bool onScreen = view->IsVisible({tile.PosX, tile.PosY});
        if (!onScreen) {
            // An off-screen tile already drawn in this layer keeps its drawing and is there when
            // the camera returns; any other is hidden.
            if (!displayed_[i]) Hide(canvas, *node, cellOfTile_[i]);
            continue;
        }
        if (!values.Any()) {
            Hide(canvas, *node, cellOfTile_[i]);
            continue;
        }
        node->active = true;
        canvas.SetMask(cellOfTile_[i], MaskColour(values, variant, tile));
        // From far away the mask alone is shown. displayed_ is not set here, so a tile not drawn
        // close up is hidden once it leaves the screen.
        if (far) {
            node->graphics = false;
            continue;
        }
        displayed_[i] = true;
        node->graphics = true;
        node->text = DisplayText(values, variant, site->Texts());
        node->textColour = TextColour(values, variant);
        node->textScale = TextScale(tile, variant);
        const LayerBar bar = BarOf(values, variant);
        node->bar = bar.shown;
        node->barRatio = bar.ratio;
        node->barColour = bar.colour;
        node->barSmall = bar.small;
        node->icon = values.IconImg.empty() ? nullptr : ui::ImageCache::GetIcon(context_, Host(), values.IconImg);
    }
}

void LayerFatherNodeClass::HighlightProducts() {
    if (!industry_->ActiveSelf()) return;
    for (Object* child : industry_->Children()) {
        const bool chosen = child->Name() == CurrentIndustryChoose;
        if (Object* image = child->Find("Image")) SetImageColour(image, chosen ? kButtonFace : kChosenVariant);
        // With a base of 42, the chosen icon is 42 * 1.15 = 48.3 wide and the others 42 * 0.7 =
        // 29.4.
        const float side = (kProductIcon - 10) * (chosen ? 1.15f : 0.7f);
        if (Object* image = child->Find("Image")) image->GetComponent<engine::ui::RectTransform>()->SetSizeDelta({side, side});
    }
}

void LayerFatherNodeClass::Update() {
    HighlightProducts();
    if (!IsInLayer) {
        // A layer hidden by its own button takes its pointer range with it.
        ClearLastNode();
        return;
    }
    // A layer on show is drawn again as the city changes, once the pass under way has ended.
    if (!passRunning_ && Host().Clock().Time() - DisplayTime >= kRefreshSeconds) Refresh(context_);
    // While the hook answers true, the range last drawn stays as it is.
    if (ui::CallHook(context_.Get<simulation::ClockHooks>().NoneGuihuaWindowClass.InNoneGuihuaWindow)) return;
    PointerRange();
}

// Takes the variant, not the group's key, so PointerRange passes ThisLayerName_Detail.
bool TriggersRange(std::string_view variant) {
    constexpr std::array<std::string_view, 10> kTriggerRangeClickLayer{
        "LandPriceEffect", "Safe", "Xiaofang", "Jiankang", "Park", "Primary", "Middle", "University", "PrimaryAndMiddle",
        "PassengerTraffic"};
    return std::find(kTriggerRangeClickLayer.begin(), kTriggerRangeClickLayer.end(), variant) != kTriggerRangeClickLayer.end();
}

// The range in tiles to mark, or 0 for none. A building counts only under its own variant: one
// from the police list gives 5 under "Safe" and 0 under "Park". "PrimarySchool" and "MiddleSchool"
// give 4, the other schools in their lists 5. For "LandPriceEffect" the caller's figure is used,
// with negatives raised to 0.
int32_t PointerRangeOf(std::string_view variant, const state::TileData& tile, int32_t landPriceRange) {
    const std::string_view type = tile.BlockType.view();
    const auto in = [type](const auto& names) { return std::find(names.begin(), names.end(), type) != names.end(); };
    using map::CoverRangeTool;
    if (variant == "LandPriceEffect") return std::max(landPriceRange, 0);
    const bool qualifies = (variant == "Safe" && in(CoverRangeTool::PoliceBuildingName)) ||
                           (variant == "Xiaofang" && in(CoverRangeTool::FireStationBuildingName)) ||
                           (variant == "Jiankang" && in(CoverRangeTool::HospitalBuildingName)) ||
                           (variant == "Park" && in(CoverRangeTool::ParkBuildingName)) ||
                           (variant == "University" && in(CoverRangeTool::UniversityBuildingName)) ||
                           (variant == "PassengerTraffic" && in(CoverRangeTool::TransportBuildingName));
    if (qualifies) return 5;
    const bool primary = in(CoverRangeTool::PrimarySchoolBuildingName);
    const bool middle = in(CoverRangeTool::MiddleSchoolBuildingName);
    if (variant == "Primary" && primary) return type == "PrimarySchool" ? 4 : 5;
    if (variant == "Middle" && middle) return type == "MiddleSchool" ? 4 : 5;
    if (variant == "PrimaryAndMiddle" && (primary || middle)) return type == "PrimarySchool" || type == "MiddleSchool" ? 4 : 5;
    return 0;
}

void LayerFatherNodeClass::PointerRange() {
    if (!TriggersRange(ThisLayerName_Detail)) {
        ClearLastNode();
        return;
    }
    view::CityView* view = view::CityView::Of(context_);
    const engine::Camera* camera = Host().MainCamera();
    const std::optional<construction::Worksite> site = construction::Worksite::Open(context_);
    if (!view || !camera || !site) return;
    const engine::Vec2 world = camera->ScreenToWorldPoint(Host().Input().MousePosition());
    const state::Ref<state::TileData> tile = map::MapTool::ReturnNearestPlainTileData(site->Map(), world.x, world.y, 0);
    // As long as the pointer stays on one tile nothing is done again.
    if (!tile || tile->ID == LastSelectTileID) return;
    ClearLastNode();
    // Stored before the range is known, so a tile without a range is also not worked out again in
    // each frame.
    LastSelectTileID = tile->ID;
    const int32_t r = PointerRangeOf(ThisLayerName_Detail, *tile, context_.Get<simulation::GrowthHooks>().LandPriceRaidRange(*tile));
    if (r <= 0) return;
    view::CopyTile* copy = view->Copies().GeneraNewCopyTile(tile->ID, 1, false, false, true, false, true);
    // The picture's number is capped at 5: a range of 7 is shown with "Map/Range5".
    const engine::Sprite* range = view->Images().Image("Map/Range" + std::to_string(std::min(r, 5)));
    if (!copy || !range) return;
    copy->cell[view::Part::Range] = {range, {1, 1, 1, 1}, {}, 1, true};
}

// LastSelectTileID of -1 means that no tile is held, which makes repeated calls harmless. The id
// is reset before the copy is looked up, so the panel lets go of the tile even when its copy is
// gone.
void LayerFatherNodeClass::ClearLastNode() {
    if (LastSelectTileID == -1) return;
    const int32_t id = LastSelectTileID;
    LastSelectTileID = -1;
    view::CityView* view = view::CityView::Of(context_);
    view::CopyTile* copy = view ? view->Copies().Copy(id) : nullptr;
    if (!copy) return;
    copy->cell[view::Part::Range].active = false;
    // The selected tile's copy stays as its highlight while its information page shows.
    const state::TileData* selected = ui::CallHook(context_.Get<view::ViewHooks>().GridWindowClass.NewSelectTileData);
    const bool infoPage = ui::CallHook(context_.Get<startup::GameSceneInputHooks>().InfoPageCurrent);
    if (!(infoPage && selected && selected->ID == id)) copy->active = false;
}

// Puts the flags back as if no layer had been chosen. passRunning_ is cleared too, because a pass
// cut off half-way would leave it set and Update would not start another. LastLayerName is left as
// it is.
void LayerFatherNodeClass::OnDisable() {
    automatic_ = false;
    ClearLastNode();
    LastButton = engine::WeakRef<Object>();
    PlayerClickLayer = false;
    IsInLayer = false;
    passRunning_ = false;
    // Nothing of a hidden panel stays drawn on the map.
    if (view::CityView* view = view::CityView::Of(context_)) view->Layers().Owner().SetActive(false);
}

void LayerFatherNodeClass::Describe(nlohmann::json& node) const {
    node["dataLayer"] = {{"shown", ThisLayerName_Detail}, {"inLayer", IsInLayer}, {"group", ThisLayerName},
                         {"batch", currentBatchSize}};
}

bool LayerFatherNodeClass::PanelShown() const { return Owner().ActiveSelf(); }

// Clears automatic_ on each call, so a caller that wants the flag must set it afterwards.
void LayerFatherNodeClass::SetPanelShown(bool shown) {
    automatic_ = false;
    Owner().SetActive(shown);
}

// Draws the current layer again and does nothing when none is on show. Forcing the display keeps
// it from acting as a toggle.
void LayerFatherNodeClass::Refresh(game::GameContext& context) {
    LayerFatherNodeClass* panel = Of(context);
    if (panel && panel->IsInLayer) panel->DisplayInfo(panel->LastLayerName, true, false);
}

// Shows the layer that suits a block type, unless the player has chosen one, which takes
// precedence. When no layer suits the type, the one on show is hidden but the row stays.
void LayerFatherNodeClass::OutterDisplay_ByBlockType(game::GameContext& context, std::string_view BlockType,
                                                     bool FromGuihua, bool DisplayLandPrice, bool ClearLastButton) {
    LayerFatherNodeClass* panel = Of(context);
    if (!panel || panel->PlayerClickLayer) return;
    const std::optional<construction::Worksite> site = construction::Worksite::Open(context);
    if (!site) return;
    const BlockLayerChoice choice = LayerForBlockType(
        BlockType, FromGuihua, DisplayLandPrice,
        [&site](std::string_view type) { return construction::PlacementRules::IsUnLock(*site, type); },
        LayerSourcesOf(context, *site, panel->CurrentIndustryChoose).productOf);
    if (choice.layer.empty()) {
        panel->DisplayInfo("", false, true);
        return;
    }
    if (!choice.product.empty()) panel->CurrentIndustryChoose = choice.product;
    if (ClearLastButton) panel->LastButton = engine::WeakRef<Object>();
    // Read before SetPanelShown, which clears the flag. A row that was hidden, or that was opened
    // this way before, counts as automatic; one the player opened does not, and stays when the
    // windows close.
    const bool automatic = !panel->PanelShown() || panel->automatic_;
    panel->SetPanelShown(true);
    panel->automatic_ = automatic;
    panel->DisplayInfo(choice.layer, true, false);
}

// A layer opened with a group button is left alone unless IgnoreLastButton is set. The layer is
// hidden before the panel, because DisplayInfo returns early on an inactive panel.
void LayerFatherNodeClass::OuterFoceUnDisplayLayerInfo(game::GameContext& context, bool IgnoreLastButton) {
    LayerFatherNodeClass* panel = Of(context);
    if (!panel || (panel->LastButton.Get() && !IgnoreLastButton)) return;
    panel->DisplayInfo(panel->LastLayerName, false, true);
    // The row a window's automatic layer opened closes with the windows; the player's stays.
    if (panel->automatic_) panel->SetPanelShown(false);
}

// A toggle: the name of the layer last shown hides it, any other name shows that layer.
// LastLayerName holds a group's key, so that is what the name is compared with.
void LayerFatherNodeClass::SwitchDisplayLayerInfo(game::GameContext& context, const std::string& LayerName) {
    LayerFatherNodeClass* panel = Of(context);
    if (!panel) return;
    panel->SetPanelShown(true);
    panel->DisplayInfo(LayerName, panel->LastLayerName != LayerName, panel->LastLayerName == LayerName);
}

// Bundles the city's figures and a few lookups for CalculateDisplayValues. The lambdas hold
// references to the registry, the city, the growth hooks and the upkeep state, so the result must
// not outlive them; the callers here build a new one for each use. A type that makes nothing gives
// an empty product.
map::LayerSources LayerSourcesOf(game::GameContext& context, const construction::Worksite& site, std::string product) {
    const state::GameData& city = site.City();
    map::LayerSources sources;
    sources.city = &city;
    sources.product = std::move(product);
    const tables::BlockRegistry& registry = site.Registry();
    sources.productOf = [&registry](std::string_view type) -> std::string_view {
        const std::string_view* made = registry.BuildingProductRecord.Find(type);
        return made ? *made : std::string_view{};
    };
    sources.needValue = site.Services().ReturnNeedValue;
    const simulation::GrowthHooks& growth = context.Get<simulation::GrowthHooks>();
    sources.landPriceRaid = [&growth](const state::TileData& tile) { return growth.LandPriceRaid(tile); };
    economy::MaintainState& maintain = context.Get<economy::MaintainState>();
    // Income less upkeep: 120 earned and 50 spent give 70, and the result can be negative.
    sources.netIncome = [&city, &maintain](const state::TileData& tile) {
        return economy::IncomeManager::GetLocalFinalIncome(tile, city) -
               economy::MaintainManager::GetMaintainCostByTile(tile, 0, city, maintain);
    };
    return sources;
}

// A new selection asks for the variant row to be rebuilt at the next display. The tile's own layer
// then opens only if no group button was pressed and no build page is up.
void ShowTileLayer(game::GameContext& context, const state::TileData& tile, bool newSelection, bool buildPage) {
    LayerFatherNodeClass* panel = LayerFatherNodeClass::Of(context);
    if (!panel) return;
    if (newSelection) panel->ForceRefreshButton = true;
    if (!panel->LastButton.Get() && !buildPage) {
        LayerFatherNodeClass::OutterDisplay_ByBlockType(context, tile.BlockType.view(), false, false, false);
    }
}

void ShowBuildInfo(game::GameContext& context, const state::TileData& tile, std::string_view type) {
    const std::optional<construction::Worksite> site = construction::Worksite::Open(context);
    if (!site || !site->Settings().ShowBuildInfo) return;
    // True when the type's land price is above the tile's, as with 80 against 60; the choice of
    // layer takes this into account.
    const bool DisplayLandPrice = site->OriginBlockTypeToLandPrice(type, 1) > tile.LandPrice;
    LayerFatherNodeClass::OutterDisplay_ByBlockType(context, type, true, DisplayLandPrice, true);
}

// Closes the layer and the row, but leaves both alone when the player chose the layer.
void BuildPageClosed(game::GameContext& context) {
    LayerFatherNodeClass* panel = LayerFatherNodeClass::Of(context);
    if (!panel || panel->PlayerClickLayer) return;
    panel->DisplayInfo(panel->LastLayerName, false, true);
    panel->SetPanelShown(false);
}

void ViewButtonClass::Awake() {
    kit::OnClick(&Owner(), [this] {
        MarkPressOffMap(context_, Host());
        SwitchCityiew();
    });
    StartRoutine(Colour());
}

// Closing hides the layer first, while the panel is still active and DisplayInfo can act. Opening
// goes the other way round and shows a layer again if a name is still stored; otherwise the row
// appears without one.
void ViewButtonClass::SwitchCityiew() {
    LayerFatherNodeClass* panel = LayerFatherNodeClass::Of(context_);
    if (!panel) return;
    if (panel->PanelShown()) {
        panel->DisplayInfo(panel->LastLayerName, false, true);
        panel->SetPanelShown(false);
        return;
    }
    panel->SetPanelShown(true);
    if (!panel->LastLayerName.empty()) panel->DisplayInfo(panel->LastLayerName, true, false);
}

// The panel can be opened and closed from many places, so the button looks at its state every
// quarter of a second instead of being told.
engine::Routine ViewButtonClass::Colour() {
    game::GameContext& context = context_;
    co_await engine::WaitUntil{[&context] { return context.Get<state::GameSceneFlags>().GameSceneInit; }};
    for (;;) {
        const LayerFatherNodeClass* panel = LayerFatherNodeClass::Of(context_);
        SetImageColour(&Owner(), panel && panel->PanelShown() ? kit::ColorData::TextLightGray : kButtonFace);
        co_await engine::WaitForSeconds{0.25};
    }
}

// Creates the panel and its view button, then fills the hooks through which other code reaches
// them. The hooks hold the context by reference, so it must outlive them. They look the panel up
// on each call, and without one the questions answer false or an empty name and the requests do
// nothing.
void BuildDataLayers(engine::Engine& engine, game::GameContext& context, Object& hud) {
    Object& panel = kit::Node(engine, hud, "LayerFatherNode");
    panel.AddComponent<LayerFatherNodeClass>(context);
    if (Object* left = hud.Find("Top/Left")) {
        Object& button = IconButton(engine, context, *left, "ViewButton", "ViewButton", 34);
        button.GetComponent<engine::ui::RectTransform>()->SetAnchoredPosition({320, 0});
        button.AddComponent<ui::AddTipsClass>().TipText = "信息层";
        button.AddComponent<ViewButtonClass>(context);
    }
    startup::GameSceneInputHooks& input = context.Get<startup::GameSceneInputHooks>();
    input.SwitchDisplayLayerInfo = [&context](std::string_view layer) {
        LayerFatherNodeClass::SwitchDisplayLayerInfo(context, std::string(layer));
    };
    // SatisfactionManager.OpenMayorScoreLayer: the mayor-score layer, a toggle like J's.
    input.OpenMayorScoreLayer = [&context] { LayerFatherNodeClass::SwitchDisplayLayerInfo(context, "MayorScore"); };
    // Goes through the button, found by its full path, so moving or renaming a node on that path
    // would silence the hook. The button exists only if the HUD has "Top/Left".
    input.SwitchCityView = [&engine] {
        if (Object* button = engine.Find("UICanvas/HUD/Top/Left/ViewButton")) {
            if (auto* view = button->GetComponent<ViewButtonClass>()) view->SwitchCityiew();
        }
    };
    ui::UiHooks& hooks = context.Get<ui::UiHooks>();
    hooks.LayerFatherNodeClass.IsInLayer = [&context] {
        const LayerFatherNodeClass* panel = LayerFatherNodeClass::Of(context);
        return panel && panel->IsInLayer;
    };
    hooks.LayerFatherNodeClass.PlayerClickLayer = [&context] {
        const LayerFatherNodeClass* panel = LayerFatherNodeClass::Of(context);
        return panel && panel->PlayerClickLayer;
    };
    hooks.LayerFatherNodeClass.LastLayerName = [&context] {
        const LayerFatherNodeClass* panel = LayerFatherNodeClass::Of(context);
        return panel ? panel->LastLayerName : std::string();
    };
    hooks.LayerFatherNodeClass.OuterFoceUnDisplayLayerInfo = [&context](bool force) {
        LayerFatherNodeClass::OuterFoceUnDisplayLayerInfo(context, force);
    };
    hooks.LayerFatherNodeClass.CloseView = [&context] {
        if (LayerFatherNodeClass* panel = LayerFatherNodeClass::Of(context); panel && panel->PanelShown()) {
            panel->DisplayInfo(panel->LastLayerName, false, true);
            panel->SetPanelShown(false);
        }
    };
    // Always shows the named layer, also when it is the one on show, unlike
    // SwitchDisplayLayerInfo. The panel is activated first so that DisplayInfo does not return
    // early.
    hooks.LayerFatherNodeClass.RedisplayLayer = [&context](const std::string& name) {
        if (LayerFatherNodeClass* panel = LayerFatherNodeClass::Of(context)) {
            panel->SetPanelShown(true);
            panel->DisplayInfo(name, true, false);
        }
    };
}

}  // namespace veltrane::windows
