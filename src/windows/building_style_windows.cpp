/*
 * Offers a building's styles in two places: a picker row on a page, for a kind of building, and a
 * window for one tile already on the map. Both take their styles from
 * BuildingStyles::BlockPrefix_Dict, show at most kMostStyles of them and send the choice as a
 * command. The builders create the nodes once; DrawStylePicker and DecoraWindowClass::OnEnable
 * later fill them, finding them by name, so a renamed node must be changed in both places. The
 * picker is redrawn after a choice, while the window follows current_ in Update.
 */
#include "windows/building_style_windows.h"

#include "construction/building_styles.h"
#include "construction/placement_rules.h"
#include "construction/tile_commands.h"
#include "engine/pointer_events.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "kit/declare.h"
#include "kit/kit.h"
#include "kit/window_ids.h"
#include "ui/game_object_extension.h"
#include "ui/ui_tool.h"
#include "ui/window_tool.h"
#include "windows/tile_window_state.h"

#include <span>
#include <string_view>

namespace veltrane::windows {
namespace {

using engine::Object;
using engine::ui::TextValue;
using kit::Style;
namespace decl = kit::decl;

constexpr float kPicture = 72;
// The loops here share this limit, but the popup's width, 2 * 72 + 8 = 152, and the window's
// content width are laid out for two pictures. A larger number needs more room in both.
constexpr int32_t kMostStyles = 2;

// Keeping the aspect stops a picture that is not square from being stretched over its square node.
void ShowPicture(engine::Engine& engine, Object& node, const std::string& name) {
    ui::GameObjectExtension::setImage(node, ui::FindResource::Image(engine, name));
    if (auto* image = node.GetComponent<engine::ui::Image>()) image->SetPreserveAspect(true);
}

}  // namespace

// Along the row the current picture takes 0 to 72, the popup 88 to 240 and the switch 256 to 476.
// The hover area covers the same 476 whatever width is passed, gaps included.
Object& BuildStylePicker(engine::Engine& engine, Object& page, engine::Vec2 position, float width, bool mobile) {
    std::vector<kit::Declared> icons;
    // The names are the style indexes from 0, by which DrawStylePicker finds the icons again.
    for (int32_t i = 0; i < kMostStyles; ++i) {
        icons.push_back(decl::Button(std::to_string(i), TextValue::Literal(""), Style::kButtonLight)
                            .At({0, 0}, {float(i) * (kPicture + 8), 0}, {kPicture, kPicture}));
    }
    constexpr float kSwitchAt = 3 * kPicture + 40;
    constexpr float kSwitchWidth = 220;
    Object& picker = kit::Build(engine, page,
                                decl::Node("SelectBuildingImage", {
                                    decl::Node("Content", {
                                        // The picker's whole row holds the pointer, so it crosses from
                                        // the current picture to the popup without closing it.
                                        decl::Fill("Hover", {1, 1, 1, 0}).At({0, 0}, {0, 0}, {kSwitchAt + kSwitchWidth, kPicture}),
                                        decl::Fill("Main", Style::kPanelInset, {decl::Fill("Image", {1, 1, 1, 1})})
                                            .At({0, 0}, {0, 0}, {kPicture, kPicture}),
                                        decl::Node("PopupPanel", std::move(icons)).At({0, 0}, {kPicture + 16, 0}, {2 * kPicture + 8, kPicture}),
                                        decl::Switch("RandomStyle", TextValue::Key("随机风格")).At({0, 0}, {kSwitchAt, 12}, {kSwitchWidth, 48}),
                                    }),
                                }).At({0, 0}, position, {width, kPicture}));
    // Added once the children exist, since Awake hides the popup by looking it up under the
    // picker.
    picker.AddComponent<StylePopup>(mobile);
    return picker;
}

void StylePopup::Awake() { Show(false); }

void StylePopup::Show(bool shown) {
    if (Object* panel = Owner().Find("Content/PopupPanel")) panel->SetActive(shown);
}

// The panel's own active flag is the popup's whole state, so there is no second flag to keep in
// step. A missing panel counts as hidden.
bool StylePopup::Shown() const {
    const Object* panel = Owner().Find("Content/PopupPanel");
    return panel && panel->ActiveSelf();
}

// On mobile, entering and leaving are ignored and a tap on the current picture does the work
// instead.
void StylePopup::OnPointerEnter(const engine::PointerEventData&) {
    if (!mobile_) Show(true);
}

void StylePopup::OnPointerExit(const engine::PointerEventData&) {
    if (!mobile_) Show(false);
}

// Mobile only: the first tap on the current picture opens the popup and the next one closes it.
// The hit may be the frame or the image directly inside it, so both are accepted; hits elsewhere
// in the row leave the popup as it is.
void StylePopup::OnPointerClick(const engine::PointerEventData& data) {
    const Object* main = Owner().Find("Content/Main");
    if (!mobile_ || !main || !data.hit) return;
    if (data.hit == main || data.hit->Parent() == main) Show(!Shown());
}

// Run again whenever the kind or its settings change. The handlers hold their own copies of kind,
// send and redraw but a reference to the picker, which must outlive them.
void DrawStylePicker(const construction::Worksite& site, Object& picker, const std::string& kind,
                     const BindAction& bind, const SendCommand& send, const std::function<void()>& redraw) {
    const std::span<const std::string_view> styles = construction::BuildingStyles::BlockPrefix_Dict(kind);
    Object& content = *picker.Find("Content");
    // Content is hidden rather than the picker itself, and shown again when a later kind has
    // styles.
    content.SetActive(!styles.empty());
    if (styles.empty()) return;
    engine::Engine& engine = picker.Host();
    const bool unlocked = construction::PlacementRules::IsUnLock(site, kind);
    ShowPicture(engine, *content.Find("Main/Image"), "Building/" + construction::BuildingStyles::GetCurrentIcon(site, kind) + "_1");
    Object& panel = *content.Find("PopupPanel");
    for (int32_t i = 0; i < kMostStyles; ++i) {
        Object& icon = *panel.Find(std::to_string(i));
        // With one style, icon 0 is shown and icon 1 hidden. Setting the flag both ways brings an
        // icon back after a kind that had fewer styles.
        const bool shown = static_cast<std::size_t>(i) < styles.size();
        icon.SetActive(shown);
        if (!shown) continue;
        // A locked kind shows the same lock picture on each icon in place of the style's own.
        ShowPicture(engine, icon, unlocked ? "Building/" + std::string(styles[static_cast<std::size_t>(i)]) + "_1" : "Building/UnlockBlock");
        // The redraw comes last so that it reads the settings after the command has been sent.
        bind(&icon, [&picker, send, redraw, kind, i] {
            if (auto* popup = picker.GetComponent<StylePopup>()) popup->Show(false);
            send(construction::PickStyleCommand(kind, i));
            redraw();
        });
    }
    Object& random = *content.Find("RandomStyle");
    // The handler keeps the state as drawn and sends its opposite. If it was off, the click sends
    // on; the redraw must then bind a new handler, or the next click would send on again.
    const bool on = site.Settings().GetRandomStyle(kind);
    kit::ShowSwitch(random, on);
    bind(&random, [send, redraw, kind, on] {
        send(construction::RandomStyleCommand(kind, !on));
        redraw();
    });
}

// Both fields are set before the early return, so a reopened window does not keep the previous
// tile or mark. Without a selection the tile is -1.
void DecoraWindowClass::OnEnable() {
    const std::optional<int32_t> selected = context_.Get<TileWindowState>().NewSelectTileData;
    tile_ = selected ? *selected : -1;
    current_ = -1;
    const std::optional<construction::Worksite> site = construction::Worksite::Open(context_);
    const state::TileData* tile = site ? site->Tile(tile_) : nullptr;
    if (!tile) return;
    // The styles are looked up under the type combined with its wealth level, not the bare type.
    const std::span<const std::string_view> styles =
        construction::BuildingStyles::BlockPrefix_Dict(tile->BlockType_WithWealthLevel());
    Object& content = *Owner().Find("Bg/Content");
    for (int32_t i = 0; i < kMostStyles; ++i) {
        // The nodes are named from 1 while styles count from 0, so style 0 is shown on node "1".
        Object& child = *content.Find(std::to_string(i + 1));
        const bool shown = static_cast<std::size_t>(i) < styles.size();
        child.SetActive(shown);
        if (!shown) continue;
        const std::string style(styles[static_cast<std::size_t>(i)]);
        // The picture is that of the tile's present level: a tile at level 3 uses the one ending
        // in "_3", where the picker uses "_1".
        ShowPicture(Host(), child, "Building/" + style + "_" + std::to_string(tile->NowLevel));
        kit::OnClick(&child, [this, i] { Pick(i); });
        // If no shown style matches the tile's, current_ stays -1 and none of the pictures is
        // marked.
        if (tile->BlockPrefix == style) current_ = i;
    }
    // Marks the current style at once, without waiting for the next frame's update.
    Update();
}

// The mark moves only when the command is accepted; a refusal leaves it on the former style.
// Update then redraws it from current_.
void DecoraWindowClass::Pick(int32_t style) {
    if (send_(construction::StyleCommand(tile_, style))) current_ = style;
}

void DecoraWindowClass::Update() {
    // The tile's style stands out; the others are smaller and dimmed.
    Object& content = *Owner().Find("Bg/Content");
    for (int32_t i = 0; i < kMostStyles; ++i) {
        Object& child = *content.Find(std::to_string(i + 1));
        const bool marked = i == current_;
        child.SetLocalScale(marked ? engine::Vec2{1, 1} : engine::Vec2{0.8f, 0.8f});
        kit::SetColour(&child, marked ? engine::Color{1, 1, 1, 1} : engine::Color{0.5f, 0.5f, 0.5f, 1});
    }
}

void BuildDecorateWindow(engine::Engine& engine, game::GameContext& context, Object& windowRoot, SendCommand send) {
    Object& window = kit::ShadedWindow(engine, windowRoot, std::string(kit::kDecorateWindow));
    std::vector<kit::Declared> pictures;
    // The pictures sit evenly about the centre, at (0 - 0.5) * 260 = -130 and (1 - 0.5) * 260 =
    // 130. At 220 wide they leave a gap of 40.
    for (int32_t i = 0; i < kMostStyles; ++i) {
        pictures.push_back(decl::Button(std::to_string(i + 1), TextValue::Literal(""), {1, 1, 1, 1})
                               .At({0.5f, 0.5f}, {(float(i) - 0.5f) * 260, 0}, {220, 220}));
    }
    kit::Build(engine, window,
               decl::Panel("Bg", {
                   decl::Label("Title", TextValue::Key("建筑风格"), {.size = 36, .fit = true}).At({0.5f, 0}, {0, 20}, {500, 56}),
                   decl::FlatButton("CloseButton", TextValue::Literal("X")).At({1, 0}, {-16, 16}, {64, 56}),
                   decl::Node("Content", std::move(pictures)).At({0.5f, 0.5f}, {0, 20}, {560, 260}),
               }).At({0.5f, 0.5f}, {0, 0}, {640, 400}));
    // Comes after the panel is built because OnEnable and Update use "Bg/Content" without checking
    // that it was found. The context is held by reference in the close handler, so it must outlive
    // the window.
    window.AddComponent<DecoraWindowClass>(context, std::move(send));
    kit::OnClick(window, "Bg/CloseButton", [&context] { ui::WindowTool::backButtonStatic(context, true, false); });
}

}  // namespace veltrane::windows
