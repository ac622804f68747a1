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
#include "localisation/language_data.h"
#include "map/map_hooks.h"
#include "startup/difficulty_window.h"
#include "startup/load_map_manager.h"
#include "startup/map_choose.h"
#include "startup/map_io_manager.h"
#include "startup/platform_manager.h"
#include "startup/scene_names.h"
#include "startup/scene_widgets.h"
#include "startup/scene_window_hooks.h"
#include "state/trace.h"

#include <filesystem>

namespace veltrane::startup {
namespace {

using engine::Object;
using engine::ui::TextValue;
using map::CallHook;
namespace colours = widgets::colours;

constexpr const char* kSizeFilters[] = {"All", "Mid", "Large", "Huge"};
constexpr const char* kSizeFilterKeys[] = {"所有地图", "所有中型地图", "所有大型地图", "所有巨大地图"};
constexpr const char* kBelongFilters[] = {"All", "System", "Player"};
constexpr const char* kBelongFilterKeys[] = {"全部地图", "系统地图", "玩家地图"};

// The map-choice window: the filtered list on the left, the chosen map's picture and facts on
// the right. It lists the maps again each time it is shown.
class MapChooseWindowClass final : public engine::Component {
public:
    void RefreshRight(int index) {
        game::GameContext& context = game::ContextOf(*this);
        MapChooseState& state = context.Get<MapChooseState>();
        SelectLine(state, lines_, index);
        if (index < 0 || static_cast<std::size_t>(index) >= lines_.size()) return;
        Object* right = Owner().Find("Right");
        if (!right) return;
        for (const char* button : {"Button/DeleteButton", "Button/EditButton"}) {
            if (Object* node = right->Find(button)) node->SetActive(false);
        }
        Object* content = Owner().Find("Left/Bg/Scroll View/Viewport/Content");
        for (std::size_t i = 0; content && i < content->ChildCount(); ++i) {
            widgets::SetLineSelected(*content->Child(i), static_cast<int>(i) == index);
        }
        const MapChooseLine& line = lines_[static_cast<std::size_t>(index)];
        const bool player = IsPlayerMap(line.fileName);
        const engine::Sprite* shot = nullptr;
        if (player || context.Get<PlatformManager>().IsInEdit) {
            for (const char* button : {"Button/DeleteButton", "Button/EditButton"}) {
                if (Object* node = right->Find(button)) node->SetActive(true);
            }
            const std::string path = player ? state.PlayerMapDataPath + "/Screenshot_" + line.fileName + ".png"
                                            : "SystemMaps/Screenshot_" + line.fileName;
            if (std::filesystem::exists(path)) shot = widgets::LoadTextureFromFile(Host(), path);
        } else if (const engine::Application* app = Host().App()) {
            shot = app->Assets().FindSprite(Host().Sprites(), "SystemMaps/Screenshot_" + line.fileName);
            if (!shot) engine::LogLine("截图资源未找到: SystemMaps/Screenshot_" + line.fileName);
        }
        if (shot) {
            if (Object* view = right->Find("MapView")) view->GetComponent<engine::ui::Image>()->SetSprite(shot);
        }
        if (Object* score = right->Find("HighScore/Text")) {
            const float best = game::SettingsOf(context).MapHighScoreDic->value_or(state.SelectFileName, 0.0f);
            score->GetComponent<engine::ui::Text>()->SetValue(
                TextValue::Key("最高分").Then(": ").Then(TextValue::Number(best)));
        }
        if (Object* facts = right->Find("InfoContent")) {
            widgets::DestroyChildren(Host(), *facts);
            const auto translate = [&context](std::string_view key) { return localisation::LanguageOf(context).trans(key); };
            for (const auto& [key, value] : MapFacts(*line.map, translate)) {
                widgets::InfoRow(Host(), *facts, "MapInfoLine", key,
                                 key == "地图规模" ? TextValue::Key(std::string(ReturnStrMapSize(line.map->size)))
                                                  : TextValue::Literal(value));
            }
        }
    }

    // Hidden and shown again: the list is made anew.
    void Refresh() {
        Owner().SetActive(false);
        Owner().SetActive(true);
    }

protected:
    void OnEnable() override { StartRoutine(LoadMapData()); }

    void OnDisable() override {
        game::GameManager& manager = game::GameManagerOf(game::ContextOf(*this));
        if (manager.SysData().FirstChooseMap) {
            manager.SysData().FirstChooseMap = false;
            manager.saveSystemData();
        }
    }

private:
    engine::Routine LoadMapData() {
        game::GameContext& context = game::ContextOf(*this);
        MapChooseState& state = context.Get<MapChooseState>();
        Object* content = Owner().Find("Left/Bg/Scroll View/Viewport/Content");
        if (!content) co_return;
        widgets::DestroyChildren(Host(), *content);
        lines_.clear();
        co_await engine::NextFrame{};
        const LoadMapManager& maps = context.Get<LoadMapManager>();
        co_await engine::WaitUntil{[&maps] { return maps.IsMapLoadComplete; }};
        lines_ = MapChooseLines(maps, state.MapSizeSelect, state.MapBelongSelect);
        for (std::size_t i = 0; i < lines_.size(); ++i) {
            const int index = static_cast<int>(i);
            engine::ui::Button& line = widgets::ListLine(Host(), *content, lines_[i].fileName,
                                                         TextValue::Key(lines_[i].map->mapName),
                                                         [this, index] { RefreshRight(index); });
            Object& finger = widgets::Panel(Host(), line.Owner(), "Finger", {1, 0.5f}, {-60, -20}, {40, 40}, colours::kButton);
            finger.SetActive(index == 0 && game::SettingsOf(context).FirstChooseMap);
        }
        const int selected = InitialSelection(state, lines_);
        if (selected >= 0) RefreshRight(selected);
        for (;;) {
            ColourFilters(state);
            const engine::InputState& input = Host().Input();
            const int next = ArrowStep(state.SelectIndex, static_cast<int>(lines_.size()), input.GetKey(engine::Key::Up),
                                       input.GetKey(engine::Key::Down));
            if (next >= 0) {
                if (!input.GetKey(engine::Key::Up)) state::Trace("SelectIndex " + std::to_string(state.SelectIndex));
                RefreshRight(next);
                ScrollTo(next);
            }
            co_await engine::WaitForSeconds{0.1};
        }
    }

    void ColourFilters(const MapChooseState& state) {
        const auto paint = [this](const char* group, std::span<const char* const> names, const std::string& chosen) {
            for (const char* name : names) {
                Object* button = Owner().Find(std::string("Left/") + group + "/" + name);
                if (!button) continue;
                button->GetComponent<engine::ui::Image>()->SetColor(chosen == name ? colours::kHighlight : colours::kGrey);
            }
        };
        paint("MapSize", kSizeFilters, state.MapSizeSelect);
        paint("MapBelong", kBelongFilters, state.MapBelongSelect);
    }

    void ScrollTo(int index) {
        Object* view = Owner().Find("Left/Bg/Scroll View");
        if (!view || lines_.size() < 2) return;
        const float position = 1.0f - static_cast<float>(index) / static_cast<float>(lines_.size() - 1);
        view->GetComponent<engine::ui::ScrollRect>()->SetVerticalNormalizedPosition(std::clamp(position, 0.0f, 1.0f));
    }

    std::vector<MapChooseLine> lines_;
};

// The difficulty window: easy at first, a frame on the chosen difficulty, and confirm.
class DifficultyWindowClass final : public engine::Component {
public:
    void Choose(std::int32_t difficulty) {
        game::ContextOf(*this).Get<DifficultyWindowState>().currentDifficulty = difficulty;
        ShowFrames();
    }

protected:
    void Awake() override { Choose(-1); }
    void OnEnable() override { ShowFrames(); }

private:
    void ShowFrames() {
        const std::int32_t chosen = game::ContextOf(*this).Get<DifficultyWindowState>().currentDifficulty;
        const std::pair<const char*, std::int32_t> frames[] = {{"Bg/Easy/OutterBg", -1}, {"Bg/Normal/OutterBg", 0}, {"Bg/Hard/OutterBg", 1}};
        for (const auto& [path, code] : frames) {
            if (Object* frame = Owner().Find(path)) frame->SetActive(code == chosen);
        }
    }
};

void BuildDifficultyWindow(engine::Engine& engine, game::GameContext& context, Object& parent) {
    Object& window = widgets::Fill(engine, parent, "DifficultyWindow");
    window.SetTag("Window");
    window.AddComponent<engine::ui::Image>().SetColor(colours::kShade);
    Object& bg = widgets::Panel(engine, window, "Bg", {0.5f, 0.5f}, {-560, -300}, {1120, 600}, colours::kPanel);
    widgets::Label(engine, bg, "Title", TextValue::Key("难度"), {0, 0}, {0, 30}, {1120, 80}, 44);
    window.SetActive(false);
    DifficultyWindowClass* owner = nullptr;
    const std::pair<const char*, std::int32_t> choices[] = {{"Easy", -1}, {"Normal", 0}, {"Hard", 1}};
    float x = 80;
    for (const auto& [name, code] : choices) {
        Object& choice = widgets::Node(engine, bg, name, {0, 0}, {x, 160}, {300, 220});
        widgets::Panel(engine, choice, "OutterBg", {0, 0}, {-10, -10}, {320, 240}, colours::kHighlight);
        const std::int32_t picked = code;
        widgets::TextButton(engine, choice, "Button", TextValue::Key(std::string(DifficultyKey(code))), {0, 0}, {0, 0},
                            {300, 220}, [&window, picked] {
                                if (auto* difficulty = window.GetComponent<DifficultyWindowClass>()) difficulty->Choose(picked);
                            },
                            colours::kButtonLight, colours::kText);
        x += 340;
    }
    widgets::TextButton(engine, bg, "ConfirmButton", TextValue::Key("确定"), {0.5f, 1}, {-160, -130}, {320, 90},
                        [&context] { OnClickConfirmButton(context); });
    widgets::TextButton(engine, bg, "CloseButton", TextValue::Key("取消"), {1, 0}, {-200, 20}, {180, 64},
                        [&context] { CallHook(context.Get<SceneWindowHooks>().CloseWindow, std::string_view("DifficultyWindow")); },
                        colours::kButtonLight, colours::kText);
    owner = &window.AddComponent<DifficultyWindowClass>();
    (void)owner;
}

// The new map's size picker, beside the map-choice window: each size with its tile count; a
// choice would open the editor on a new map of that size.
void BuildMapSizeWindow(engine::Engine& engine, game::GameContext& context, Object& parent) {
    Object& window = widgets::Fill(engine, parent, "MapSizeWindow");
    window.AddComponent<engine::ui::Image>().SetColor(colours::kShade);
    Object& bg = widgets::Panel(engine, window, "Bg", {0.5f, 0.5f}, {-520, -260}, {1040, 520}, colours::kPanel);
    Object& group = widgets::Node(engine, bg, "ButtonGroup", {0, 0}, {60, 140}, {920, 260});
    const std::pair<const char*, std::int32_t> sizes[] = {{"Mid", 2}, {"Large", 3}, {"Huge", 4}};
    float x = 0;
    for (const auto& [name, size] : sizes) {
        Object& choice = widgets::Node(engine, group, name, {0, 0}, {x, 0}, {280, 260});
        const std::int32_t chosen = size;
        widgets::TextButton(engine, choice, "Button", TextValue::Key(std::string(ReturnStrMapSize(size))), {0, 0},
                            {0, 0}, {280, 180}, [&context, &window, chosen] {
                                context.Get<MapSizeState>().SelectMapSize = chosen;
                                window.SetActive(false);
                                CallHook(context.Get<SceneWindowHooks>().Notice, std::string_view("地图编辑器即将开放，敬请期待"));
                            });
        widgets::Label(engine, choice, "Text",
                       TextValue::Literal(std::to_string(MapSizeTileCount(size)) + " ").Then(TextValue::Key("格")),
                       {0, 0}, {0, 200}, {280, 60}, 28);
        x += 320;
    }
    widgets::TextButton(engine, bg, "CloseButton", TextValue::Key("取消"), {1, 0}, {-200, 20}, {180, 64},
                        [&window] { window.SetActive(false); }, colours::kButtonLight, colours::kText);
    window.SetActive(false);
}

// The scene's manager: the map choice opens on a new back stack when the scene starts, and again
// should going back close it, the scene's way out being its back button.
class MapSceneManager final : public engine::Component {
public:
    engine::WeakRef<Object> ChooseWindow;

protected:
    void OnEnable() override {
        state::Trace("windowList清除");
        Open();
    }
    void Update() override {
        if (Object* choose = ChooseWindow.Get(); choose && !choose->ActiveSelf()) Open();
    }

private:
    void Open() {
        const SceneWindowHooks& windows = game::ContextOf(*this).Get<SceneWindowHooks>();
        CallHook(windows.CloseAllWindows);
        CallHook(windows.OpenWindow, std::string_view("ChooseWindow"));
    }
};

// Deletes the chosen player map: its two files and its registry entries.
void ConfirmDeleteMap(game::GameContext& context) {
    MapChooseState& state = context.Get<MapChooseState>();
    const std::string name = state.SelectFileName;
    const std::filesystem::path folder = state.PlayerMapDataPath;
    game::GameManager& manager = game::GameManagerOf(context);
    context.Get<LoadMapManager>().DeleteMapData(name);
    manager.DeleteFile(folder / ("Screenshot_" + name + ".png"));
    manager.DeleteFile(folder / (name + ".bytes"));
    state.SelectFileName.clear();
    state.SelectIndex = 0;
    state.SelectedMapData.reset();
}

}  // namespace

void BuildMapChooseScene(engine::Engine& engine, game::GameContext& context) {
    MakeMainCamera(engine);
    MapChooseState& state = context.Get<MapChooseState>();
    if (const engine::Application* app = context.Find<engine::Application>()) {
        state.PlayerMapDataPath = (app->DataFolder() / "PlayerMapData").string();
    }
    SceneWindowHooks& windows = context.Get<SceneWindowHooks>();
    const SceneInterface ui = MakeSceneInterface(engine, context, kMapChooseScene);
    Object& canvas = *ui.canvas;
    Object& backdrop = widgets::Fill(engine, canvas, "Bg");
    backdrop.AddComponent<engine::ui::Image>().SetColor(colours::kBackdrop);
    // A window of the scene's window stack, opened by the scene's manager.
    Object& window = widgets::Node(engine, *ui.windowRoot, "ChooseWindow", {0, 0}, {0, 0}, {1920, 1080});
    window.SetTag("Window");
    Object& left = widgets::Node(engine, window, "Left", {0, 0}, {60, 60}, {720, 960});
    // The list ends above the Back and Create Map buttons beneath it.
    Object& leftBg = widgets::Panel(engine, left, "Bg", {0, 0}, {0, 200}, {720, 700}, colours::kPanelDark);
    widgets::ScrollList(engine, leftBg, {0, 0}, {20, 20}, {680, 660});
    const auto filterRow = [&](const char* group, std::span<const char* const> names, std::span<const char* const> keys,
                               float y, bool size) {
        Object& row = widgets::Node(engine, left, group, {0, 0}, {0, y}, {720, 80});
        for (std::size_t i = 0; i < names.size(); ++i) {
            const std::string name = names[i];
            widgets::TextButton(engine, row, name, TextValue::Key(keys[i]), {0, 0}, {static_cast<float>(i) * 180.0f, 0},
                                {170, 80}, [&context, &window, name, size] {
                                    MapChooseState& choice = context.Get<MapChooseState>();
                                    if (size) {
                                        SwitchMapSize(choice, name);
                                    } else {
                                        SwitchMapBelong(choice, name);
                                    }
                                    if (auto* list = window.GetComponent<MapChooseWindowClass>()) list->Refresh();
                                });
        }
    };
    filterRow("MapSize", kSizeFilters, kSizeFilterKeys, 0, true);
    filterRow("MapBelong", kBelongFilters, kBelongFilterKeys, 100, false);
    Object& right = widgets::Panel(engine, window, "Right", {0, 0}, {840, 60}, {1020, 960}, colours::kPanel);
    Object& view = widgets::Node(engine, right, "MapView", {0, 0}, {30, 30}, {960, 360});
    auto& picture = view.AddComponent<engine::ui::Image>();
    picture.SetColor({1, 1, 1, 1});
    picture.SetPreserveAspect(true);
    Object& score = widgets::Node(engine, right, "HighScore", {0, 0}, {30, 400}, {960, 50});
    widgets::Label(engine, score, "Text", TextValue::Literal(""), {0, 0}, {0, 0}, {960, 50}, 28, colours::kText, {0, 0.5f});
    Object& info = widgets::Node(engine, right, "InfoContent", {0, 0}, {30, 455}, {960, 320});
    info.AddComponent<engine::ui::LayoutGroup>().SetSpacing(-8);
    Object& buttons = widgets::Node(engine, right, "Button", {0, 1}, {30, -100}, {960, 80});
    widgets::TextButton(engine, buttons, "ChooseButton", TextValue::Key("开始游戏"), {1, 0}, {-300, 0}, {300, 80},
                        [&context, &windows] {
                            if (ChooseMap(context) != ChooseMapResult::DifficultyWindow) return;
                            CallHook(windows.OpenWindow, std::string_view("DifficultyWindow"));
                        });
    widgets::TextButton(engine, buttons, "EditButton", TextValue::Key("编辑地图"), {0, 0}, {0, 0}, {240, 80},
                        [&windows] { CallHook(windows.Notice, std::string_view("地图编辑器即将开放，敬请期待")); })
        .Owner()
        .SetActive(false);
    widgets::TextButton(engine, buttons, "DeleteButton", TextValue::Key("删除"), {0, 0}, {260, 0}, {240, 80},
                        [&context, &windows, &window] {
                            CallHook(windows.Confirm, std::string_view("DeleteMap"),
                                     std::function<void()>([&context, &window] {
                                         ConfirmDeleteMap(context);
                                         if (auto* list = window.GetComponent<MapChooseWindowClass>()) list->Refresh();
                                     }));
                        })
        .Owner()
        .SetActive(false);
    widgets::TextButton(engine, window, "CreateButton", TextValue::Key("创建地图"), {0, 0}, {460, 980}, {320, 70},
                        [root = ui.windowRoot] {
                            if (Object* sizes = root->Find("MapSizeWindow")) {
                                // Over the map choice, beside which it stands.
                                sizes->SetAsLastSibling();
                                sizes->SetActive(true);
                            }
                        });
    widgets::TextButton(engine, window, "BackButton", TextValue::Key("返回"), {0, 0}, {60, 980}, {320, 70},
                        [&engine] { engine.Scenes().Load(kCoverScene); });
    // Hidden before its component wakes: the list is made, and the first visit's hint spent, only
    // once the window is shown.
    window.SetActive(false);
    window.AddComponent<MapChooseWindowClass>();
    BuildMapSizeWindow(engine, context, *ui.windowRoot);
    BuildDifficultyWindow(engine, context, *ui.windowRoot);
    RaiseWindows(ui);
    engine.CreateObject("MapSceneManager").AddComponent<MapSceneManager>().ChooseWindow = window;
}

}  // namespace veltrane::startup
