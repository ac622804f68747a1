#include "windows/save_window.h"

#include "engine/engine.h"
#include "engine/input.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "engine/ui/graphic.h"
#include "engine/ui/input_field.h"
#include "engine/ui/layout.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/game_context.h"
#include "game/game_manager.h"
#include "game/scene_context.h"
#include "map/map_hooks.h"
#include "startup/scene_widgets.h"
#include "startup/scene_window_hooks.h"
#include "state/save_slots.h"
#include "ui/window_tool.h"
#include "windows/save_list.h"
#include "windows/scene_windows.h"
#include "windows/window_shell.h"

#include <filesystem>

namespace veltrane::windows {
namespace {

using engine::Object;
using engine::ui::TextValue;
namespace widgets = startup::widgets;
namespace colours = startup::widgets::colours;

constexpr const char* kListContent = "Left/Bg/Scroll View/Viewport/Content";

class SaveAndLoadWindow final : public engine::Component {
public:
    void RefreshRight(int index) {
        game::GameContext& context = game::ContextOf(*this);
        if (index < 0 || static_cast<std::size_t>(index) >= lines_.size()) return;
        game::GameManager& manager = game::GameManagerOf(context);
        const state::SaveIndexEntry* entry = manager.SysData().SaveDataDics->find(lines_[index].key);
        if (!entry) return;
        Object* right = Owner().Find("Right");
        if (right) right->SetActive(true);
        if (Object* content = Owner().Find(kListContent)) {
            for (std::size_t i = 0; i < content->ChildCount(); ++i) {
                widgets::SetLineSelected(*content->Child(i), static_cast<int>(i) == index);
            }
        }
        SaveAndLoadState& state = context.Get<SaveAndLoadState>();
        manager.SetSelectFileName(lines_[index].key);
        state.SelectIndex = index;
        state.SelectData = *entry;
        if (!right) return;
        const std::filesystem::path shot =
            manager.PlayerSaveDataPath() / state::ScreenshotFileName(state::GetSaveBaseName(lines_[index].key));
        std::error_code error;
        if (std::filesystem::exists(shot, error)) {
            if (const engine::Sprite* sprite = widgets::LoadTextureFromFile(Host(), shot.string())) {
                right->Find("MapView")->GetComponent<engine::ui::Image>()->SetSprite(sprite);
            }
        }
        if (Object* info = right->Find("InfoContent")) {
            widgets::DestroyChildren(Host(), *info);
            for (SaveDetail& row : SaveDetails(context, *entry)) {
                widgets::InfoRow(Host(), *info, row.row, row.key, std::move(row.value));
            }
        }
        ScrollTo(index);
    }

protected:
    void OnEnable() override { StartRoutine(Run()); }

private:
    engine::Routine Run() {
        game::GameContext& context = game::ContextOf(*this);
        game::GameManager& manager = game::GameManagerOf(context);
        SaveAndLoadState& state = context.Get<SaveAndLoadState>();
        Object* none = Owner().Find("NoneDataLabel");
        if (none) none->SetActive(false);
        if (Object* right = Owner().Find("Right")) right->SetActive(false);
        Object* content = Owner().Find(kListContent);
        if (content) widgets::DestroyChildren(Host(), *content);
        manager.SetConfirmLoadGame(false);
        if (Object* newSave = Owner().Find("NewSaveButton")) newSave->SetActive(!state.IsLoadGame);
        state.saveFileCount = ReconcileSaveFolder(manager);
        lines_ = BuildSaveLines(manager.SysData().SaveDataDics, state.IsLoadGame);
        const int selected = SelectedLine(lines_, manager.SelectFileName());
        for (std::size_t i = 0; content && i < lines_.size(); ++i) {
            const int index = static_cast<int>(i);
            widgets::ListLine(Host(), *content, lines_[i].key, lines_[i].label, [this, index] { RefreshRight(index); });
        }
        if (selected >= 0) RefreshRight(selected);
        co_await engine::NextFrame{};
        ScrollTo(state.SelectIndex);
        if (state.saveFileCount == 0 && none) none->SetActive(true);
        for (;;) {
            co_await engine::WaitForSeconds{0.1};
            const engine::InputState& input = Host().Input();
            if (lines_.empty()) continue;
            const int count = static_cast<int>(lines_.size());
            if (input.GetKey(engine::Key::Up)) {
                RefreshRight(state.SelectIndex <= 0 ? count - 1 : state.SelectIndex - 1);
            } else if (input.GetKey(engine::Key::Down)) {
                RefreshRight(state.SelectIndex >= count - 1 ? 0 : state.SelectIndex + 1);
            }
        }
    }

    void ScrollTo(int index) {
        game::GameContext& context = game::ContextOf(*this);
        const SaveAndLoadState& state = context.Get<SaveAndLoadState>();
        const std::optional<float> position = ScrollPositionOf(index, state.saveFileCount, state.IsLoadGame);
        Object* view = Owner().Find("Left/Bg/Scroll View");
        if (position && view) view->GetComponent<engine::ui::ScrollRect>()->SetVerticalNormalizedPosition(*position);
    }

    std::vector<SaveLine> lines_;
};

void ChooseButton(game::GameContext& context) {
    game::GameManager& manager = game::GameManagerOf(context);
    if (context.Get<SaveAndLoadState>().IsLoadGame) {
        manager.LoadGameMethod(manager.SelectFileName());
        return;
    }
    if (manager.SelectFileName().find("AutoSave") != std::string::npos) {
        context.Need<game::GameNotices>().Alert("自动保存文件不能覆盖", "");
        return;
    }
    map::CallHook(context.Get<startup::SceneWindowHooks>().Confirm, std::string_view("OverWriteSaveGame"),
                  std::function<void()>([&context] {
                      ui::WindowTool::CloseButtonFuncStatic(context, true);
                      game::GameManagerOf(context).saveGame();
                  }));
}

void BuildRenameBox(engine::Engine& engine, game::GameContext& context, Object& window) {
    Object& box = widgets::Fill(engine, window, "RenameBox");
    box.AddComponent<engine::ui::Image>().SetColor(colours::kShade);
    Object& bg = widgets::Panel(engine, box, "Bg", {0.5f, 0.5f}, {-450, -160}, {900, 320}, colours::kPanel);
    Object& field = widgets::Panel(engine, bg, "InputField", {0, 0}, {50, 50}, {800, 80}, {1, 1, 1, 1});
    engine::ui::Text& text = widgets::Label(engine, field, "Text", TextValue::Literal(""), {0, 0}, {16, 0}, {770, 80}, 32,
                                            colours::kText, {0, 0.5f});
    auto& input = field.AddComponent<engine::ui::InputField>();
    input.SetTextComponent(&text);
    input.SetCharacterLimit(24);
    widgets::TextButton(engine, bg, "ConfirmButton", TextValue::Key("确定"), {0.5f, 1}, {-320, -120}, {280, 80},
                        [&context, &box, &input, &window] {
                            const std::string title = input.GetText();
                            box.SetActive(false);
                            game::GameManager& manager = game::GameManagerOf(context);
                            if (title.empty()) return;
                            if (context.Get<SaveAndLoadState>().mode == SaveAndLoadState::Naming::NewSave) {
                                manager.PlayerGameData().DisplayName = state::Text(title);
                                ui::WindowTool::CloseButtonFuncStatic(context, true);
                                ConfirmNewSaveData(context);
                                return;
                            }
                            RenameSave(context, manager.SelectFileName(), title);
                            window.SetActive(false);
                            window.SetActive(true);
                        });
    widgets::TextButton(engine, bg, "CancelButton", TextValue::Key("取消"), {0.5f, 1}, {40, -120}, {280, 80},
                        [&box] { box.SetActive(false); }, colours::kButtonLight, colours::kText);
    box.SetActive(false);
}

void AskName(Object& window, SaveAndLoadState& state, SaveAndLoadState::Naming mode, std::string current) {
    state.mode = mode;
    Object* box = window.Find("RenameBox");
    if (!box) return;
    box->Find("Bg/InputField")->GetComponent<engine::ui::InputField>()->SetText(std::move(current));
    box->SetActive(true);
}

}  // namespace

void BuildSaveWindow(engine::Engine& engine, game::GameContext& context, Object& father) {
    Object& window = WindowShell(engine, father, "SaveAndLoadWindow");
    Object& frame = widgets::Panel(engine, window, "Frame", {0.5f, 0.5f}, {-880, -470}, {1760, 940}, colours::kPanelDark);
    widgets::TextButton(engine, frame, "CloseButton", TextValue::Literal("X"), {1, 0}, {-90, 10}, {80, 70},
                        [&context] { ui::WindowTool::CloseWindow(context, "SaveAndLoadWindow"); });
    Object& left = widgets::Node(engine, window, "Left", {0.5f, 0.5f}, {-860, -380}, {700, 840});
    Object& leftBg = widgets::Panel(engine, left, "Bg", {0, 0}, {0, 0}, {700, 740}, colours::kPanel);
    widgets::ScrollList(engine, leftBg, {0, 0}, {16, 16}, {668, 708});
    widgets::Label(engine, window, "NoneDataLabel", TextValue::Key("暂无存档"), {0.5f, 0.5f}, {-860, -60}, {700, 80}, 32,
                   colours::kTextLight);
    Object& right = widgets::Panel(engine, window, "Right", {0.5f, 0.5f}, {-130, -380}, {990, 840}, colours::kPanel);
    Object& view = widgets::Node(engine, right, "MapView", {0, 0}, {25, 25}, {940, 420});
    view.AddComponent<engine::ui::Image>().SetPreserveAspect(true);
    Object& info = widgets::Node(engine, right, "InfoContent", {0, 0}, {25, 460}, {940, 280});
    info.AddComponent<engine::ui::LayoutGroup>().SetSpacing(-4);
    Object& group = widgets::Node(engine, right, "ButtonGroup", {0, 1}, {25, -95}, {940, 80});
    SaveAndLoadState& state = context.Get<SaveAndLoadState>();
    widgets::TextButton(engine, group, "ChooseButton", TextValue::Key("确定"), {1, 0}, {-280, 0}, {280, 80},
                        [&context] { ChooseButton(context); });
    widgets::TextButton(engine, group, "RenameButton", TextValue::Key("重命名"), {0, 0}, {0, 0}, {280, 80},
                        [&window, &state, &context] {
                            const state::Text title = state.SelectData ? state::SaveIndexTitle(*state.SelectData) : state::Text();
                            (void)context;
                            AskName(window, state, SaveAndLoadState::Naming::Rename, title.str());
                        });
    widgets::TextButton(engine, group, "DeleteButton", TextValue::Key("删除"), {0, 0}, {300, 0}, {280, 80},
                        [&context, &window] {
                            map::CallHook(context.Get<startup::SceneWindowHooks>().Confirm,
                                          std::string_view("DeleteSaveFile"),
                                          std::function<void()>([&context, &window] {
                                              ConfirmDeleteSave(context);
                                              window.SetActive(false);
                                              window.SetActive(true);
                                          }));
                        });
    widgets::TextButton(engine, window, "NewSaveButton", TextValue::Key("新建存档"), {0.5f, 0.5f}, {-860, 380}, {700, 80},
                        [&window, &state, &context] {
                            AskName(window, state, SaveAndLoadState::Naming::NewSave,
                                    game::CityOf(context).DisplayName.str());
                        });
    BuildRenameBox(engine, context, window);
    window.AddComponent<SaveAndLoadWindow>();
}

void OpenSaveWindow(game::GameContext& context, bool load) {
    context.Get<SaveAndLoadState>().IsLoadGame = load;
    if (ui::WindowTool::IsOpen(context, "SaveAndLoadWindow")) {
        RefreshWindow(context, "SaveAndLoadWindow");
        return;
    }
    ui::WindowTool::OpenWindow(context, "SaveAndLoadWindow");
}

}  // namespace veltrane::windows
