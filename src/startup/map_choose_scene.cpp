/*
 * Builds the map-choice scene and answers its buttons and keys. The builder lays out the windows
 * as named nodes, and the components find those nodes again by path, so the names on both sides
 * must agree. Filters, selection, difficulty and editor settings live in the game context rather
 * than in the components; a handler writes them there and then has the window redrawn or another
 * scene loaded. Showing the choice window starts a routine that makes the list and then follows
 * the arrow keys, while the scene's manager opens that window and reopens it when it is closed.
 */
#include "kit/window_ids.h"
#include "startup/title_scenes.h"

#include "engine/application.h"
#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/resources.h"
#include "engine/routine.h"
#include "engine/scene_manager.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/game_context.h"
#include "game/game_manager.h"
#include "game/scene_context.h"
#include "game/setting_commands.h"
#include "game/trace.h"
#include "kit/kit.h"
#include "localisation/language_data.h"
#include "map/map_hooks.h"
#include "startup/difficulty_window.h"
#include "startup/load_map_manager.h"
#include "startup/map_choose.h"
#include "startup/map_edit.h"
#include "startup/map_io_manager.h"
#include "startup/platform_manager.h"
#include "startup/scene_names.h"
#include "startup/scene_window_hooks.h"
#include "startup/title_scenes.h"
#include "state/save_slots.h"

#include <filesystem>

namespace veltrane::startup {
namespace {

using engine::Object;
using engine::ui::TextValue;
using map::CallHook;
using kit::Style;

constexpr float kFingerSide = 60;

// The map-choice window: the filtered list on the left, the chosen map's picture and facts on
// the right. It lists the maps again each time it is shown.
class MapChooseWindowClass final : public engine::Component {
public:
    // Shared by a click on a line, the arrow keys and the first selection of a new list.
    // SelectLine gets the index before the range check, so an index outside lines_ still reaches
    // the state while the right side keeps what it showed.
    void RefreshRight(int index) {
        game::GameContext& context = game::ContextOf(*this);
        MapChooseState& state = context.Get<MapChooseState>();
        SelectLine(state, lines_, index);
        if (index < 0 || static_cast<std::size_t>(index) >= lines_.size()) return;
        Object* right = Owner().Find("Right");
        if (!right) return;
        // Both buttons are hidden first and shown again below for a player map or in edit mode, so
        // a built-in map cannot inherit them from the line selected before it.
        for (const char* button : {"Button/DeleteButton", "Button/EditButton"}) {
            if (Object* node = right->Find(button)) node->SetActive(false);
        }
        Object* content = Owner().Find("Left/Bg/Scroll View/Viewport/Content");
        // Child i stands for lines_[i], because LoadMapData adds one row per line in the same
        // order. Another child put into Content would shift the highlight.
        for (std::size_t i = 0; content && i < content->ChildCount(); ++i) {
            kit::SetLineSelected(*content->Child(i), static_cast<int>(i) == index);
        }
        const MapChooseLine& line = lines_[static_cast<std::size_t>(index)];
        const bool player = IsPlayerMap(line.fileName);
        const engine::Sprite* shot = nullptr;
        // A player map's picture is a loose file beside the map: for Player_Map3 it is
        // Screenshot_Player_Map3.png in PlayerMapDataPath. Outside edit mode a built-in map's
        // picture comes from the assets instead.
        if (player || context.Get<PlatformManager>().IsInEdit) {
            for (const char* button : {"Button/DeleteButton", "Button/EditButton"}) {
                if (Object* node = right->Find(button)) node->SetActive(true);
            }
            const std::string path = player ? state.PlayerMapDataPath + "/Screenshot_" + line.fileName + ".png"
                                            : "SystemMaps/Screenshot_" + line.fileName;
            if (std::filesystem::exists(path)) shot = kit::LoadTextureFromFile(Host(), path);
        } else if (const engine::Application* app = Host().App()) {
            shot = app->Assets().FindSprite(Host().Sprites(), "SystemMaps/Screenshot_" + line.fileName);
            if (!shot) Host().Log().Line("截图资源未找到: SystemMaps/Screenshot_" + line.fileName);
        }
        if (shot) {
            if (Object* view = right->Find("MapView")) view->GetComponent<engine::ui::Image>()->SetSprite(shot);
        }
        if (Object* score = right->Find("HighScore/Text")) {
            // Scores are kept by file name and looked up under state.SelectFileName, so SelectLine
            // has to have run first. A map with no score yet shows 0.
            const float best = game::SettingsOf(context).MapHighScoreDic->value_or(state.SelectFileName, 0.0f);
            score->GetComponent<engine::ui::Text>()->SetValue(
                TextValue::Key("最高分").Then(": ").Then(TextValue::Number(best)));
        }
        if (Object* facts = right->Find("InfoContent")) {
            kit::ClearChildren(Host(), *facts);
            const auto translate = [&context](std::string_view key) { return localisation::LanguageOf(context).trans(key); };
            // The rows are made anew for each selection. The size row ignores the value from
            // MapFacts and takes the text key of the size's name instead, such as "大" for size 3.
            // line.map must not be null here.
            for (const auto& [key, value] : MapFacts(*line.map, translate)) {
                kit::InfoRow(Host(), *facts, "MapInfoLine", key,
                                 key == "地图规模" ? TextValue::Key(std::string(ReturnStrMapSize(line.map->size)))
                                                  : TextValue::Literal(value));
            }
        }
    }

    // Hidden and shown again: the list is made anew.
    void Refresh() {
        // Switching off and on runs OnDisable and then OnEnable, which starts LoadMapData from the
        // top with the filters as they are now. A hidden window is left shown by this.
        Owner().SetActive(false);
        Owner().SetActive(true);
    }

protected:
    void OnEnable() override { StartRoutine(LoadMapData()); }

    // The first-visit hint is spent when the window is hidden, not when it is shown, so it stays
    // through the first showing. Refresh hides the window too, so changing a filter or deleting a
    // map also spends it.
    void OnDisable() override {
        game::GameContext& context = game::ContextOf(*this);
        if (game::SettingsOf(context).FirstChooseMap) {
            const std::unique_ptr<game::Command> seen = game::SettingCommand("FirstChooseMap", false);
            game::RunCommand(context, *seen);
        }
    }

private:
    // Runs in two parts: it makes the list once, then loops without an exit of its own. Rows and
    // lines_ are emptied together before the first wait, so a RefreshRight during the waits finds
    // no line and stops at its range check.
    engine::Routine LoadMapData() {
        game::GameContext& context = game::ContextOf(*this);
        MapChooseState& state = context.Get<MapChooseState>();
        Object* content = Owner().Find("Left/Bg/Scroll View/Viewport/Content");
        if (!content) co_return;
        kit::ClearChildren(Host(), *content);
        lines_.clear();
        co_await engine::NextFrame{};
        const LoadMapManager& maps = context.Get<LoadMapManager>();
        // The lines are taken from the registries only once loading is complete; a list made
        // earlier could lack maps, and nothing in the loop below would add them.
        co_await engine::WaitUntil{[&maps] { return maps.IsMapLoadComplete; }};
        lines_ = MapChooseLines(maps, state.MapSizeSelect, state.MapBelongSelect);
        for (std::size_t i = 0; i < lines_.size(); ++i) {
            // A copy for each row, so that its click handler keeps its own number. The number
            // stays right because lines_ changes only when the rows are remade with it.
            const int index = static_cast<int>(i);
            Object& line = kit::ListLine(Host(), *content, lines_[i].fileName, TextValue::Key(lines_[i].map->mapName));
            kit::OnClick(&line, [this, index] { RefreshRight(index); });
            // A first-time player's hint: a hand at the end of the first line, pointing at its name.
            Object& finger = kit::Fill(Host(), line, "Finger", {1, 0.5f}, {-8, 0}, {kFingerSide, kFingerSide}, {1, 1, 1, 1});
            if (const engine::Application* app = Host().App()) {
                finger.GetComponent<engine::ui::Image>()->SetSprite(app->Assets().FindSprite(Host().Sprites(), "Icon/UI/Finger"));
            }
            // Every row gets a finger, but it shows only on row 0 and only while FirstChooseMap is
            // still set.
            finger.SetActive(index == 0 && game::SettingsOf(context).FirstChooseMap);
        }
        const int selected = InitialSelection(state, lines_);
        if (selected >= 0) RefreshRight(selected);
        for (;;) {
            ColourFilters(state);
            const engine::InputState& input = Host().Input();
            // GetKey tells whether a key is held, so with a pass every 0.1 seconds a held arrow
            // moves about ten lines a second. The step wraps round: with five lines, Down on index
            // 4 gives 0 and Up on index 0 gives 4, while -1 leaves the selection alone.
            const int next = ArrowStep(state.SelectIndex, static_cast<int>(lines_.size()), input.GetKey(engine::Key::Up),
                                       input.GetKey(engine::Key::Down));
            if (next >= 0) {
                // Traced before RefreshRight, so the number is the line being left, not the one
                // being entered.
                if (!input.GetKey(engine::Key::Up)) game::Trace(context, "SelectIndex " + std::to_string(state.SelectIndex));
                RefreshRight(next);
                ScrollTo(next);
            }
            co_await engine::WaitForSeconds{0.1};
        }
    }

    // Runs on every pass of the list's loop, so the colours follow the state without the buttons
    // having to report a change. The filter values double as node names: "Mid" is both the value
    // compared and the end of the path Left/MapSize/Mid.
    void ColourFilters(const MapChooseState& state) {
        const auto paint = [this](const char* group, std::span<const char* const> names, const std::string& chosen) {
            for (const char* name : names) {
                Object* button = Owner().Find(std::string("Left/") + group + "/" + name);
                if (!button) continue;
                kit::SetColour(button, chosen == name ? kit::ColorData::SkyBlue : Style::kUnchosen);
            }
        };
        paint("MapSize", kSizeFilters, state.MapSizeSelect);
        paint("MapBelong", kBelongFilters, state.MapBelongSelect);
    }

    // The scroll position runs from 1 at the first line to 0 at the last: with five lines, index 1
    // gives 1 - 1/4 = 0.75. Fewer than two lines return early, since the divisor would be 0 for a
    // single one.
    void ScrollTo(int index) {
        Object* view = Owner().Find("Left/Bg/Scroll View");
        if (!view || lines_.size() < 2) return;
        const float position = 1.0f - static_cast<float>(index) / static_cast<float>(lines_.size() - 1);
        view->GetComponent<engine::ui::ScrollRect>()->SetVerticalNormalizedPosition(std::clamp(position, 0.0f, 1.0f));
    }

    // The lines as filtered, in the order of Content's children; RefreshRight uses one index for
    // both. Each holds a shared pointer to its map, so a map stays alive here after its registry
    // entry is gone, until the list is remade.
    std::vector<MapChooseLine> lines_;
};

// The difficulty window: easy at first, a frame on the chosen difficulty, and confirm.
class DifficultyWindowClass final : public engine::Component {
public:
    // The choice is kept in the context's DifficultyWindowState and not in this component;
    // ShowFrames reads it back from there, so the frame cannot differ from the stored value.
    void Choose(std::int32_t difficulty) {
        game::ContextOf(*this).Get<DifficultyWindowState>().currentDifficulty = difficulty;
        ShowFrames();
    }

protected:
    // Easy is code -1. It is set on waking, whereas OnEnable only redraws the frames, so closing
    // and reopening the window keeps the last choice.
    void Awake() override { Choose(-1); }
    void OnEnable() override { ShowFrames(); }

private:
    // Turns on the frame whose code equals the stored difficulty and turns off the others; a value
    // other than -1, 0 or 1 leaves no frame on. The codes and names have to match the choices in
    // BuildDifficultyWindow.
    void ShowFrames() {
        const std::int32_t chosen = game::ContextOf(*this).Get<DifficultyWindowState>().currentDifficulty;
        const std::pair<const char*, std::int32_t> frames[] = {{"Bg/Easy/OutterBg", -1}, {"Bg/Normal/OutterBg", 0}, {"Bg/Hard/OutterBg", 1}};
        for (const auto& [path, code] : frames) {
            if (Object* frame = Owner().Find(path)) frame->SetActive(code == chosen);
        }
    }
};

void BuildDifficultyWindow(engine::Engine& engine, game::GameContext& context, Object& parent) {
    Object& window = kit::Fill(engine, parent, std::string(kit::kDifficultyWindow), Style::kDimmer);
    window.SetTag(std::string(kit::kWindowTag));
    Object& bg = kit::Fill(engine, window, "Bg", {0.5f, 0.5f}, {0, 0}, {1120, 600}, Style::kPage);
    kit::Label(engine, bg, "Title", TextValue::Key("难度"), {0, 0}, {0, 30}, {1120, 80}, {.size = 44});
    window.SetActive(false);
    DifficultyWindowClass* owner = nullptr;
    const std::pair<const char*, std::int32_t> choices[] = {{"Easy", -1}, {"Normal", 0}, {"Hard", 1}};
    float x = 80;
    // The three choices start at x 80, 420 and 760: each is 300 wide with a gap of 40.
    for (const auto& [name, code] : choices) {
        Object& choice = kit::Node(engine, bg, name, {0, 0}, {x, 160}, {300, 220});
        // Ten units larger than the button on each side, 320 by 240 around 300 by 220, and made
        // before it, so that what shows of it is a border.
        kit::Fill(engine, choice, "OutterBg", {0, 0}, {-10, -10}, {320, 240}, Style::kSelected);
        const std::int32_t picked = code;
        kit::OnClick(&kit::FlatButton(engine, choice, "Button", TextValue::Key(std::string(DifficultyKey(code))),
                                      {0, 0},
                                      {0, 0}, {300, 220}, Style::kButtonLight, kit::kDarkButtonText),
                     [&window, picked] {
                         // The component is looked up at the click because it is added to the
                         // window only after these buttons are made.
                         if (auto* difficulty = window.GetComponent<DifficultyWindowClass>()) difficulty->Choose(picked);
                     });
        x += 340;
    }
    kit::OnClick(&kit::FlatButton(engine, bg, "ConfirmButton", TextValue::Key("确定"), {0.5f, 1}, {0, -40}, {320, 90}),
                 [&context] { OnClickConfirmButton(context); });
    // This window is opened through the OpenWindow hook, so it is closed through the matching hook
    // with the same id rather than by switching the node off.
    kit::OnClick(&kit::FlatButton(engine, bg, "CloseButton", TextValue::Key("取消"), {1, 0}, {-20, 20}, {180, 64},
                                  Style::kButtonLight, kit::kDarkButtonText),
                 [&context] { CallHook(context.Get<SceneWindowHooks>().CloseWindow, kit::kDifficultyWindow); });
    owner = &window.AddComponent<DifficultyWindowClass>();
    (void)owner;
}

// The new map's size picker, beside the map-choice window: each size with its tile count; a
// choice opens the editor on a new map of that size.
void BuildMapSizeWindow(engine::Engine& engine, game::GameContext& context, Object& parent) {
    // Unlike the difficulty window this one gets no window tag and is shown and hidden directly
    // with SetActive, without the window hooks, so the map choice beneath it stays open.
    Object& window = kit::Fill(engine, parent, std::string(kit::kMapSizeWindow), Style::kDimmer);
    Object& bg = kit::Fill(engine, window, "Bg", {0.5f, 0.5f}, {0, 0}, {1040, 520}, Style::kPage);
    Object& group = kit::Place(kit::Row(engine, bg, "ButtonGroup", {.spacing = 40}), {0, 0}, {60, 140}, {920, 260});
    const std::pair<const char*, std::int32_t> sizes[] = {{"Mid", 2}, {"Large", 3}, {"Huge", 4}};
    for (const auto& [name, size] : sizes) {
        Object& choice = kit::Sized(kit::Node(engine, group, name), {280, 260});
        const std::int32_t chosen = size;
        kit::OnClick(&kit::FlatButton(engine, choice, "Button", TextValue::Key(std::string(ReturnStrMapSize(size))),
                                      {0, 0}, {0, 0}, {280, 180}),
                     [&context, &engine, &window, chosen] {
                         // The size and IsNew are written to the context before the load, since
                         // they have to outlast this scene to reach the editor. EditMap fills in
                         // the same two fields for an existing map.
                         context.Get<MapSizeState>().SelectMapSize = chosen;
                         window.SetActive(false);
                         context.Get<MapEditState>().IsNew = true;
                         engine.Scenes().Load(kMapEditScene);
                     });
        // The count comes from the grid less one column and one row: size 2 is 72 by 18, so 71 x
        // 17 = 1207 tiles; size 4 is 96 by 26, so 95 x 25 = 2375.
        kit::Label(engine, choice, "Text",
                   TextValue::Literal(std::to_string(MapSizeTileCount(size)) + " ").Then(TextValue::Key("格")), {0, 0},
                   {0, 200}, {280, 60}, {.size = 28});
    }
    kit::OnClick(&kit::FlatButton(engine, bg, "CloseButton", TextValue::Key("取消"), {1, 0}, {-20, 20}, {180, 64},
                                  Style::kButtonLight, kit::kDarkButtonText),
                 [&window] { window.SetActive(false); });
    window.SetActive(false);
}

// The scene's manager: the map choice opens on a new back stack when the scene starts, and again
// should going back close it, the scene's way out being its back button.
class MapSceneManager final : public engine::Component {
public:
    // A weak reference: once the window is gone Get gives null and Update no longer tries to
    // reopen it.
    engine::WeakRef<Object> ChooseWindow;

protected:
    void OnEnable() override {
        game::Trace(game::ContextOf(*this), "windowList清除");
        Open();
    }
    // Looks at the window's own active flag each frame and reopens it when it is off. Refresh
    // switches the window off and on within one call, so that is not taken for a closing.
    void Update() override {
        if (Object* choose = ChooseWindow.Get(); choose && !choose->ActiveSelf()) Open();
        ToggleWorldGridOnG(Host());
    }

private:
    // Closes whatever is open before opening the choice window, so the window stack starts with
    // it. The size picker comes after that and is moved to the front, or the choice window could
    // cover it.
    void Open() {
        const SceneWindowHooks& windows = game::ContextOf(*this).Get<SceneWindowHooks>();
        CallHook(windows.CloseAllWindows);
        CallHook(windows.OpenWindow, kit::kChooseWindow);
        // The title's map-editor button comes here for the size of a new map.
        bool& sizes = game::ContextOf(*this).Get<MapEditState>().OpenSizePicker;
        Object* windowRoot = sizes ? Host().Find("UICanvas/WindowFatherNode") : nullptr;
        if (Object* picker = windowRoot ? windowRoot->Find(kit::kMapSizeWindow) : nullptr) {
            picker->SetAsLastSibling();
            picker->SetActive(true);
        }
        // sizes is a reference to the flag in the context, so this uses up the request. Left set,
        // it would bring the picker back every time Update reopens the choice window.
        sizes = false;
    }
};

// Deletes the chosen player map: its two files and its registry entries.
void ConfirmDeleteMap(game::GameContext& context) {
    MapChooseState& state = context.Get<MapChooseState>();
    const std::string name = state.SelectFileName;
    std::filesystem::path folder = state.PlayerMapDataPath;
    // Only the map-editor build offers a built-in map's delete button.
    if (!IsPlayerMap(name)) {
        const engine::Application* app = context.Find<engine::Application>();
        // A built-in map lies in SystemMaps under the assets root; without an application the
        // default assets folder stands in for that root.
        folder = (app ? app->Assets().Root() : engine::DefaultAssetsFolder()) / "SystemMaps";
    }
    game::GameManager& manager = game::GameManagerOf(context);
    context.Get<LoadMapManager>().DeleteMapData(name);
    manager.DeleteFile(folder / ("Screenshot_" + name + ".png"));
    manager.DeleteFile(folder / (name + ".bytes"));
    // With the name emptied, the list made next starts on its first line, and EditMap does nothing
    // until a map is selected again. The caller has to refresh the window, because its lines_
    // still holds the deleted map.
    state.SelectFileName.clear();
    state.SelectIndex = 0;
    state.SelectedMapData.reset();
}

// The editor on a copy of the chosen map; a player map whose file no longer reads as a map of
// the game is refused, and its file left as it is.
void EditMap(engine::Engine& engine, game::GameContext& context) {
    const MapChooseState& state = context.Get<MapChooseState>();
    if (!state.SelectedMapData) return;
    if (IsPlayerMap(state.SelectFileName)) {
        const std::filesystem::path file = std::filesystem::path(state.PlayerMapDataPath) / (state.SelectFileName + ".bytes");
        // An empty string means the file passed. Player maps alone are read again from disk here;
        // for built-in maps the template already in memory is enough.
        if (std::string problem = CheckMapForEditing(file); !problem.empty()) {
            engine.Log().Line("cannot edit map " + state.SelectFileName + ": " + problem);
            CallHook(context.Get<SceneWindowHooks>().Notice, kMapDamagedForEdit);
            return;
        }
    }
    // The editor is told that this is an existing map and what size its grid has; the map itself
    // stays in MapChooseState as SelectedMapData.
    context.Get<MapEditState>().IsNew = false;
    context.Get<MapSizeState>().SelectMapSize = state.SelectedMapData->size;
    engine.Scenes().Load(kMapEditScene);
}

}  // namespace

void BuildMapChooseScene(engine::Engine& engine, game::GameContext& context) {
    MakeMainCamera(engine);
    MapChooseState& state = context.Get<MapChooseState>();
    // Set before any window is shown, since screenshots, deletion and the check before editing all
    // build their paths from it. Without an application the path keeps its former value.
    if (const engine::Application* app = context.Find<engine::Application>()) {
        state.PlayerMapDataPath = (app->DataFolder() / state::kPlayerMapFolderName).string();
    }
    SceneWindowHooks& windows = context.Get<SceneWindowHooks>();
    const SceneInterface ui = MakeSceneInterface(engine, context, kMapChooseScene);
    Object& canvas = *ui.canvas;
    kit::Fill(engine, canvas, "Bg", Style::kBackdrop);
    // A window of the scene's window stack, opened by the scene's manager.
    Object& window = kit::Node(engine, *ui.windowRoot, std::string(kit::kChooseWindow), {0, 0}, {0, 0}, {1920, 1080});
    window.SetTag(std::string(kit::kWindowTag));
    Object& left = kit::Node(engine, window, "Left", {0, 0}, {60, 60}, {720, 960});
    // The list ends above the Back and Create Map buttons beneath it.
    Object& leftBg = kit::Fill(engine, left, "Bg", {0, 0}, {0, 200}, {720, 700}, Style::kPageDark);
    // "Left/Bg/Scroll View" is the start of the path by which the component finds the list's
    // content. If a name here changes, LoadMapData finds no content and ends before it makes a
    // line.
    kit::Place(kit::ScrollView(engine, leftBg, "Scroll View", {.framed = false, .spacing = 6, .padding = {}}), {0, 0},
               {20, 20}, {680, 660});
    // names and keys are read by the same index, so keys must be at least as long as names. Four
    // buttons of 170 with three gaps of 10 take 710 of the row's 720.
    const auto filterRow = [&](const char* group, std::span<const char* const> names, std::span<const char* const> keys,
                               float y, bool size) {
        Object& row = kit::Place(kit::Row(engine, left, group, {.spacing = 10}), {0, 0}, {0, y}, {720, 80});
        for (std::size_t i = 0; i < names.size(); ++i) {
            const std::string name = names[i];
            Object& button = kit::FlatButton(engine, row, name, TextValue::Key(keys[i]), {0, 0}, {0, 0}, {170, 80});
            // context and window are references to objects that outlast this function, so the
            // handler may hold them by reference; name and size are locals and are copied.
            kit::OnClick(&kit::Sized(button, {170, 80}), [&context, &window, name, size] {
                MapChooseState& choice = context.Get<MapChooseState>();
                if (size) {
                    SwitchMapSize(choice, name);
                } else {
                    SwitchMapBelong(choice, name);
                }
                // The filter is changed first, because the routine that Refresh starts reads it
                // from the state. The component is looked up at the click, as it is added to the
                // window further down.
                if (auto* list = window.GetComponent<MapChooseWindowClass>()) list->Refresh();
            });
        }
    };
    filterRow("MapSize", kSizeFilters, kSizeFilterKeys, 0, true);
    filterRow("MapBelong", kBelongFilters, kBelongFilterKeys, 100, false);
    Object& right = kit::Fill(engine, window, "Right", {0, 0}, {840, 60}, {1020, 960}, Style::kPage);
    Object& view = kit::Node(engine, right, "MapView", {0, 0}, {30, 30}, {960, 360});
    auto& picture = view.AddComponent<engine::ui::Image>();
    picture.SetColor({1, 1, 1, 1});
    picture.SetPreserveAspect(true);
    Object& score = kit::Node(engine, right, "HighScore", {0, 0}, {30, 400}, {960, 50});
    kit::Label(engine, score, "Text", TextValue::Literal(""), {0, 0}, {0, 0}, {960, 50},
               {.size = 28, .align = {0, 0.5f}});
    kit::Place(kit::Column(engine, right, "InfoContent", {.spacing = -8}), {0, 0}, {30, 455}, {960, 320});
    Object& buttons = kit::Node(engine, right, "Button", {0, 1}, {30, -20}, {960, 80});
    kit::OnClick(&kit::FlatButton(engine, buttons, "ChooseButton", TextValue::Key("开始游戏"), {1, 0}, {0, 0}, {300, 80}),
                 [&context, &windows] {
                     // Opens a window only when a difficulty is still needed; after Loading the
                     // next scene is already on its way, and after Nothing this one stays as it
                     // is.
                     if (ChooseMap(context) != ChooseMapResult::DifficultyWindow) return;
                     CallHook(windows.OpenWindow, kit::kDifficultyWindow);
                 });
    Object& edit = kit::FlatButton(engine, buttons, "EditButton", TextValue::Key("编辑地图"), {0, 0}, {0, 0}, {240, 80});
    kit::OnClick(&edit, [&context, &engine] { EditMap(engine, context); });
    // Stays hidden until RefreshRight selects a map that may be edited, so an empty list offers
    // neither this button nor the delete button.
    edit.SetActive(false);
    Object& remove = kit::FlatButton(engine, buttons, "DeleteButton", TextValue::Key("删除"), {0, 0}, {260, 0},
                                     {240, 80});
    kit::OnClick(&remove, [&context, &windows, &window] {
        // Nothing is deleted here: the deletion is handed to the confirm hook as a callback, and
        // the list is remade inside that callback, after the map has gone.
        CallHook(windows.Confirm, std::string_view("DeleteMap"), std::function<void()>([&context, &window] {
                     ConfirmDeleteMap(context);
                     if (auto* list = window.GetComponent<MapChooseWindowClass>()) list->Refresh();
                 }));
    });
    remove.SetActive(false);
    // The root pointer is copied out because ui is a local of this function. The picker is found
    // at the click, since it is built only further down.
    kit::OnClick(&kit::FlatButton(engine, window, "CreateButton", TextValue::Key("创建地图"), {0, 0}, {460, 980},
                                  {320, 70}),
                 [root = ui.windowRoot] {
                     if (Object* sizes = root->Find(kit::kMapSizeWindow)) {
                         // Over the map choice, beside which it stands.
                         sizes->SetAsLastSibling();
                         sizes->SetActive(true);
                     }
                 });
    kit::OnClick(&kit::FlatButton(engine, window, "BackButton", TextValue::Key("返回"), {0, 0}, {60, 980}, {320, 70}),
                 [&engine] { engine.Scenes().Load(kCoverScene); });
    // The maintainers' count of the maps read at start.
    kit::Label(engine, canvas, "BetaTextObj",
               TextValue::Key("获取到的地图数据个数是{0}")
                   .With("0", std::to_string(context.Get<LoadMapManager>().AllMapDataList.Size())),
               {1, 1}, {-20, -10}, {520, 40}, {.size = 22, .colour = Style::kTextFaint, .align = {1, 0.5f}});
    // Hidden before its component wakes: the list is made, and the first visit's hint spent, only
    // once the window is shown.
    window.SetActive(false);
    window.AddComponent<MapChooseWindowClass>();
    BuildMapSizeWindow(engine, context, *ui.windowRoot);
    BuildDifficultyWindow(engine, context, *ui.windowRoot);
    RaiseWindows(ui);
    // Made last, because its OnEnable opens the choice window and may show the size picker, so
    // both must exist by then. Open goes by window ids and leaves ChooseWindow alone, which is set
    // only after the component has been added.
    engine.CreateObject("MapSceneManager").AddComponent<MapSceneManager>().ChooseWindow = window;
}

}  // namespace veltrane::startup
