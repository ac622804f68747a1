/*
 * Turns presses on the map into demolition marks or exchange pairs, shows them as lifted tile
 * copies and runs the matching command. MapPickWindow::Update asks pointer_ for an action, drops
 * it if it belongs to a control or dialog, and passes the world point to the derived window's Act,
 * followed by Refresh. The derived windows leave the decision to marks or picks and use Lift and
 * Drop to keep the map in step with them. Shown resets that state on each opening, while OnDisable
 * hides the copies, so confirming only has to run the command and close the window.
 */
#include "windows/batch_windows.h"

#include "construction/tile_commands.h"
#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/frame_clock.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_system.h"
#include "game/game_manager.h"
#include "game/scene_context.h"
#include "game/trace.h"
#include "kit/declare.h"
#include "kit/kit.h"
#include "kit/window_ids.h"
#include "localisation/text_markup.h"
#include "map/map_tool.h"
#include "startup/game_scene_input.h"
#include "startup/platform_manager.h"
#include "ui/window_tool.h"
#include "view/city_view.h"
#include "view/copy_nodes.h"
#include "windows/build_page_model.h"
#include "windows/ui_nodes.h"

#include <algorithm>

namespace veltrane::windows {
namespace {

using engine::Object;
using engine::ui::TextValue;
using kit::Style;
namespace decl = kit::decl;

// Half transparent, so the marked tile can still be made out beneath the mask.
constexpr engine::Color kMarkRed{1, 0, 0, 0.5f};

// The names a press over the tool's own controls carries (itself or one of its ancestors).
bool OwnButton(const Object* node) {
    // Climbs the parents because the hit may be a child of the button, such as its label. The
    // names must match those given to the buttons at the end of this file.
    for (; node; node = node->Parent()) {
        const std::string& name = node->Name();
        if (name == "DestoryButton" || name == "ReturnButton" || name == "BackButton" || name == "ConfirmButton") return true;
    }
    return false;
}

}  // namespace

// A tool's window: stretched over the root so that the map beneath stays in reach, with its panel
// above the HUD's bottom bar, clear of the notices at the top.
Object& MapToolWindow(engine::Engine& engine, Object& root, std::string_view name, std::vector<kit::Declared> buttons) {
    Object& window = kit::Node(engine, root, std::string(name));
    window.SetTag(std::string(kit::kWindowTag));
    Object& bg = kit::Build(engine, window,
                            decl::Panel("Bg", {
                                decl::Label("HeaderText", TextValue::Literal(""), {.size = 26, .fit = true})
                                    .At({0.5f, 0}, {0, 14}, {1040, 96}),
                                decl::Row("Buttons", {.spacing = 24, .align = {0.5f, 0.5f}, .fill = false}, std::move(buttons))
                                    .At({0.5f, 1}, {0, -14}, {1040, 64}),
                            }).At({0.5f, 1}, {0, -120}, {1100, 200}));
    // Only the panel carries the tag. On the window, which stretches over the root, it would cover
    // the whole map.
    bg.SetTag(std::string(kNoMapClickTag));
    // Switched off before the caller adds the tool's component, so the window waits closed until
    // it is opened.
    window.SetActive(false);
    return window;
}

// Quiet buttons take the light style. Three of either kind with two gaps of 24 come to 948, within
// the row's 1040.
kit::Declared MapToolButton(std::string name, std::string key, bool quiet) {
    if (quiet) {
        return decl::FlatButton(std::move(name), TextValue::Key(std::move(key)), Style::kButtonLight, kit::kDarkButtonText)
            .Size({300, 64});
    }
    return decl::FlatButton(std::move(name), TextValue::Key(std::move(key))).Size({300, 64});
}

// --- Shared ---------------------------------------------------------------------------------------

void MapPickWindow::OnEnable() {
    isInThisPage = true;
    // Starts clean, so a press begun before the window opened, such as the click that opened it,
    // is not carried over.
    pointer_.Reset();
    if (view::CityView* shown = view::CityView::Of(context_)) shown->ShowBlackMask(true);
    // Comes before Refresh, which sets the buttons from the lists that Shown has just emptied.
    Shown();
    Refresh();
}

void MapPickWindow::OnDisable() {
    isInThisPage = false;
    if (view::CityView* shown = view::CityView::Of(context_)) {
        // Hides the copies all at once; the lists of marks or picks stay until the next Shown.
        shown->Copies().SetUnActiveAllNode(false);
        shown->ShowBlackMask(false);
    }
}

void MapPickWindow::Update() {
    engine::Engine& engine = Host();
    const engine::InputState& input = engine.Input();
    // The first touch counts when there is one, otherwise the mouse.
    const engine::Vec2 point = input.Touches().empty() ? input.MousePosition() : input.Touches().front().position;
    const bool overButtons = OverOwnButtons(point);
    // Stepped on each frame and before the tests below, so the pointer's own state keeps up even
    // when its action is then turned away.
    const MapPickPointer::Action action = pointer_.Step(input, overButtons, engine.Clock().RealTime());
    if (action.act == MapPickPointer::Act::None) return;
    const bool painting = action.act == MapPickPointer::Act::PaintCtrl || action.act == MapPickPointer::Act::PaintAlt;
    if (!painting) {
        // A click over an alert or another window, or where the map takes no click, is not the tool's.
        if (DialogOnScreen(context_) || !MapTakesClickAt(engine, action.at)) return;
    } else if (overButtons) {
        return;
    }
    const engine::Camera* camera = engine.MainCamera();
    // The action carries its own position, which is used instead of the current point. With no
    // camera the screen position is passed on unchanged.
    Act(action.act, camera ? camera->ScreenToWorldPoint(action.at) : action.at);
    Refresh();
}

bool MapPickWindow::OverOwnButtons(engine::Vec2 screen) const {
    std::vector<Object*> hits;
    Host().Ui().Raycast(screen, hits);
    // Collects what lies under the point, so a control is found even if it is not the first hit.
    return std::any_of(hits.begin(), hits.end(), [](const Object* hit) { return OwnButton(hit); });
}

const state::TileData* MapPickWindow::TileAt(engine::Vec2 world) const {
    const std::optional<construction::Worksite> site = construction::Worksite::Open(context_);
    if (!site || site->Map().TileDataList->empty()) return nullptr;
    const state::Ref<state::TileData> nearest = map::MapTool::ReturnNearestPlainTileData(site->Map(), world.x, world.y, 0);
    // A tile of the map itself, not the stand-in of an empty search.
    return nearest && site->Map().ReturnTileByID(nearest->ID) == nearest ? nearest.get() : nullptr;
}

void MapPickWindow::Lift(int32_t id, bool redMask) {
    view::CityView* shown = view::CityView::Of(context_);
    if (!shown) return;
    // Marks and picks both get the lifted copy; the red mask is added only for demolition.
    view::CopyTile* copy = shown->Copies().GeneraNewCopyTile(id, 1, false, false, true, false, true);
    if (!copy || !redMask) return;
    view::SpritePart& mask = copy->cell[view::Part::WhiteMask];
    mask.sprite = shown->Images().GetMapSprite("WhiteMask");
    mask.color = kMarkRed;
    // Without the sprite the mask stays off, and the tile is merely lifted.
    mask.active = mask.sprite != nullptr;
}

void MapPickWindow::Drop(int32_t id) {
    view::CityView* shown = view::CityView::Of(context_);
    // The copy is only switched off, not removed, and a tile that has none is passed over.
    if (view::CopyTile* copy = shown ? shown->Copies().Copy(id) : nullptr) copy->active = false;
}

void MapPickWindow::SetButton(std::string_view path, bool interactable) {
    // The path starts below the panel's button row; a name that is not there changes nothing.
    if (Object* button = Owner().Find(std::string("Bg/Buttons/") + std::string(path))) {
        if (auto* selectable = button->GetComponent<engine::ui::Selectable>()) selectable->SetInteractable(interactable);
    }
}

// --- Batch demolition -----------------------------------------------------------------------------

void BatchDestoryWindowClass::Shown() {
    // Leaving by the back button keeps the old marks, so they are emptied here. Their copies were
    // already hidden by OnDisable.
    marks.DestoryTileIDList.clear();
    const bool mobile = context_.Get<startup::PlatformManager>().IsMobile;
    kit::SetTextKey(Owner().Find("Bg/HeaderText"), mobile ? "依次点击要拆除的地块，市政厅和研究所不可拆除" : "批量拆除文本");
}

// The two flags of ClickTile are Alt first, then Ctrl: painting with Ctrl passes false, true and
// only adds, painting with Alt passes true, false and only removes.
void BatchDestoryWindowClass::Act(MapPickPointer::Act act, engine::Vec2 world) {
    switch (act) {
        case MapPickPointer::Act::TakeBack:
            OnReturnButtonClick();
            break;
        case MapPickPointer::Act::Pick:
            ClickTile(world, false, false);
            break;
        case MapPickPointer::Act::PaintCtrl:
            ClickTile(world, false, true);
            break;
        case MapPickPointer::Act::PaintAlt:
            ClickTile(world, true, false);
            break;
        case MapPickPointer::Act::None:
            break;
    }
}

void BatchDestoryWindowClass::ClickTile(engine::Vec2 world, bool FromAlt, bool FromCtrl) {
    const state::TileData* tile = TileAt(world);
    if (!tile) return;
    // The map follows the returned change, so painting again over a marked tile does not lift it a
    // second time.
    switch (marks.ClickTile(*tile, FromAlt, FromCtrl)) {
        case BatchDestoryMarks::Change::Marked:
            Lift(tile->ID, true);
            break;
        case BatchDestoryMarks::Change::Unmarked:
            Drop(tile->ID);
            break;
        case BatchDestoryMarks::Change::None:
            break;
    }
    Refresh();
}

void BatchDestoryWindowClass::OnReturnButtonClick() {
    if (const std::optional<int32_t> id = marks.TakeBack()) Drop(*id);
    // The button calls this directly, outside Update, so the method has to refresh by itself.
    Refresh();
}

void BatchDestoryWindowClass::OnDestoryButtonClick() {
    // The button is disabled with no marks, but the method is public and keeps its own test.
    if (marks.DestoryTileIDList.empty()) return;
    game::Trace(context_, "点击了拆除按钮");
    // Each tile is tested again as the batch runs: one may have started building since.
    game::RunCommand(context_, *construction::BatchDemolishCommand(marks.DestoryTileIDList));
    // Emptied only after the command has run, since the command was made from this list.
    marks.DestoryTileIDList.clear();
    // Closing the window also hides the lifted copies, through OnDisable.
    ui::WindowTool::backButtonStatic(context_, true, false);
}

void BatchDestoryWindowClass::Refresh() {
    const bool any = !marks.DestoryTileIDList.empty();
    SetButton("ReturnButton", any);
    SetButton("DestoryButton", any);
}

// --- Batch exchange -------------------------------------------------------------------------------

void BatchMoveWindowClass::Shown() {
    for (const std::vector<int32_t>* side : {&picks.ExchangeTileIDListA, &picks.ExchangeTileIDListB}) {
        // Done before picks is replaced, because the ids are needed to find the copies.
        for (const int32_t id : *side) Drop(id);
    }
    picks = BatchMovePicks{};
    TotalCost = 0;
}

void BatchMoveWindowClass::Act(MapPickPointer::Act act, engine::Vec2 world) {
    if (act == MapPickPointer::Act::TakeBack) {
        // The world point is not used for this act: the last pick goes, wherever the pointer is.
        OnReturnButtonClick();
    } else if (act == MapPickPointer::Act::Pick || act == MapPickPointer::Act::PaintCtrl) {
        PickTile(world);
    }
}

void BatchMoveWindowClass::PickTile(engine::Vec2 world) {
    const state::TileData* tile = TileAt(world);
    std::optional<construction::Worksite> site = construction::Worksite::Open(context_);
    if (!tile || !site) return;
    std::optional<game::Refusal> notice;
    // Taking the tile and leaving a notice are separate results: a refused pick may still bring a
    // notice, so the notice is handled outside this condition.
    if (picks.Pick(*site, *tile, notice)) Lift(tile->ID, false);
    // A notice is the interface's queue, kept out of the play's hash: no command needed.
    if (notice) site->City().AddListOneTimeEventData(RefusalText(*site, *notice));
    Refresh();
}

void BatchMoveWindowClass::OnReturnButtonClick() {
    if (const std::optional<int32_t> id = picks.TakeBack()) Drop(*id);
    Refresh();
}

void BatchMoveWindowClass::OnConfirmButtonClick() {
    game::Trace(context_, "isSelectingA: " + std::string(picks.isSelectingA ? "True" : "False") +
                              ", ExchangeTileIDListA.Count: " + std::to_string(picks.ExchangeTileIDListA.size()) +
                              ", ExchangeTileIDListB.Count: " + std::to_string(picks.ExchangeTileIDListB.size()));
    // The same button serves both steps. On side A it only moves the picking on to side B, and
    // Refresh then gives it the label of the second step.
    if (picks.isSelectingA) {
        picks.EndSideA();
        Refresh();
        return;
    }
    const std::optional<construction::Worksite> site = construction::Worksite::Open(context_);
    // Worked out again at the click, because the city's money may have changed since the last
    // Refresh.
    if (!site || !picks.Confirm(*site).interactable) return;
    game::RunCommand(context_, *construction::ExchangeCommand(picks.ExchangeTileIDListA, picks.ExchangeTileIDListB));
    // Reset only once the command has read both sides. The copies need no Drop here, as closing
    // the window hides them.
    picks = BatchMovePicks{};
    ui::WindowTool::backButtonStatic(context_, true, false);
}

void BatchMoveWindowClass::Refresh() {
    const std::optional<construction::Worksite> site = construction::Worksite::Open(context_);
    if (!site) return;
    // Follows the current side alone: just after the switch, with A = {4, 9} and B empty, the
    // button is disabled.
    SetButton("ReturnButton", !picks.Current().empty());
    const BatchMovePicks::ConfirmButton button = picks.Confirm(*site);
    SetButton("ConfirmButton", button.interactable);
    kit::SetTextKey(Owner().Find("Bg/Buttons/ConfirmButton"), button.labelKey);
    // Stays 0 until both sides have the same length, so the header shows no partial price.
    TotalCost = button.TotalCost;
    const bool mobile = context_.Get<startup::PlatformManager>().IsMobile;
    std::string header = site->T(mobile ? "<b>依次点击,同序号的地块会进行交换</b>*n交换总花费 {Cost}"
                                        : "<b>左键依次点击,同序号的地块会进行交换,右键回退操作</b>*n交换总花费 {Cost}");
    // Filled in after the translation, so the amount does not become part of the text key.
    header = localisation::ReplaceAll(std::move(header), "{Cost}", site->ShortNum(TotalCost, 1));
    kit::SetText(Owner().Find("Bg/HeaderText"), header);
}

// Done in the late pass, so the numbers use the picks and the camera as Update has left them.
void BatchMoveWindowClass::LateUpdate() { PlaceNumbers(); }

void BatchMoveWindowClass::PlaceNumbers() {
    engine::Engine& engine = Host();
    Object* numbers = Owner().Find("Numbers");
    const engine::Camera* camera = engine.MainCamera();
    const std::optional<construction::Worksite> site = construction::Worksite::Open(context_);
    auto* rect = numbers ? numbers->GetComponent<engine::ui::RectTransform>() : nullptr;
    const engine::ui::Canvas* canvas = rect ? rect->OwnerCanvas() : nullptr;
    if (!numbers || !camera || !site || !canvas) return;
    // The floor keeps the divisions below from dividing by zero while the canvas has no scale.
    const float scale = std::max(0.0001f, canvas->ScaleFactor());
    // Counts labels across both sides, not positions: with A = {4, 9} and B = {7}, Number0 to
    // Number2 show 1, 2 and 1.
    std::size_t used = 0;
    for (const std::vector<int32_t>* side : {&picks.ExchangeTileIDListA, &picks.ExchangeTileIDListB}) {
        for (std::size_t i = 0; i < side->size(); ++i) {
            const state::TileData* tile = site->Tile((*side)[i]);
            // Skipped before used is raised, so a tile that is gone leaves no gap in the label
            // names.
            if (!tile) continue;
            const std::string name = "Number" + std::to_string(used++);
            Object* label = numbers->Find(name);
            // Labels are made once and then reused; the first position given here is replaced just
            // below.
            if (!label) {
                label = &kit::Label(engine, *numbers, name, TextValue::Literal(""), {0.5f, 0.5f}, {0, 0}, {120, 60},
                                    {.size = 40, .colour = {1, 1, 1, 1}, .fit = true});
            }
            const engine::Vec2 at = camera->WorldToScreenPoint({tile->PosX, tile->PosY});
            // Screen pixels become canvas units, less half the label's size to centre it: at x 960
            // with scale 1.5, 960 / 1.5 - 60 gives 580.
            label->GetComponent<engine::ui::RectTransform>()->Place({0, 0}, {at.x / scale - 60, at.y / scale - 30}, {120, 60});
            kit::SetText(label, std::to_string(i + 1));
            label->SetActive(true);
        }
    }
    // Hides labels left over from a longer list. The loop ends at the first name not found, which
    // works because the labels are numbered without gaps.
    for (std::size_t i = used; Object* spare = numbers->Find("Number" + std::to_string(i)); ++i) spare->SetActive(false);
}

// --- Building -------------------------------------------------------------------------------------

void BuildBatchPickWindows(engine::Engine& engine, game::GameContext& context, Object& windowRoot) {
    Object& destory = MapToolWindow(engine, windowRoot, kit::kBatchDestroyWindow,
                                 {MapToolButton("ReturnButton", "撤销", true), MapToolButton("DestoryButton", "拆除", false),
                                  MapToolButton("BackButton", "返回", true)});
    // The click handlers and the input hook keep a reference to this component, so they depend on
    // the window staying alive.
    auto& destoryTool = destory.AddComponent<BatchDestoryWindowClass>(context);
    kit::OnClick(destory, "Bg/Buttons/ReturnButton", [&destoryTool] { destoryTool.OnReturnButtonClick(); });
    kit::OnClick(destory, "Bg/Buttons/DestoryButton", [&destoryTool] { destoryTool.OnDestoryButtonClick(); });
    // Only closes the window: nothing is demolished, and the marks are cleared on the next
    // opening.
    kit::OnClick(destory, "Bg/Buttons/BackButton", [&context] { ui::WindowTool::backButtonStatic(context, true, false); });

    Object& move = MapToolWindow(engine, windowRoot, kit::kBatchMoveWindow,
                              {MapToolButton("ReturnButton", "撤销", true), MapToolButton("ConfirmButton", "选择另一边", false),
                               MapToolButton("BackButton", "返回", true)});
    // The numbers stand over the map, under the panel, and take no press.
    Object& numbers = kit::Node(engine, move, "Numbers");
    numbers.SetAsFirstSibling();
    auto& moveTool = move.AddComponent<BatchMoveWindowClass>(context);
    kit::OnClick(move, "Bg/Buttons/ReturnButton", [&moveTool] { moveTool.OnReturnButtonClick(); });
    kit::OnClick(move, "Bg/Buttons/ConfirmButton", [&moveTool] { moveTool.OnConfirmButtonClick(); });
    kit::OnClick(move, "Bg/Buttons/BackButton", [&context] { ui::WindowTool::backButtonStatic(context, true, false); });

    startup::GameSceneInputHooks& input = context.Get<startup::GameSceneInputHooks>();
    // The hooks read the flag when they are called, so the scene's input sees whether the tool is
    // open at that moment.
    input.BatchDestoryOpen = [&destoryTool] { return destoryTool.isInThisPage; };
    input.BatchMoveOpen = [&moveTool] { return moveTool.isInThisPage; };
}

}  // namespace veltrane::windows
