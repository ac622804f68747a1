/*
 * Builds the save window and runs it while it is shown: a list of saves on the left, the picture
 * and details of the selected one on the right, and buttons to load, overwrite, rename, delete or
 * add. BuildSaveWindow makes the objects once, and each time the window is enabled a routine
 * reconciles the folder, rebuilds the list and then polls the arrow keys. Clicks and keys both end
 * in RefreshRight, which records the selection in the game manager and in SaveAndLoadState. The
 * buttons read the selection from there, so they need no link to the component.
 */
#include "windows/save_window.h"

#include "engine/engine.h"
#include "engine/input.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/weak_ref.h"
#include "game/game_context.h"
#include "game/game_manager.h"
#include "game/save_commands.h"
#include "game/scene_context.h"
#include "kit/kit.h"
#include "kit/window_ids.h"
#include "map/map_hooks.h"
#include "startup/scene_window_hooks.h"
#include "state/save_slots.h"
#include "ui/window_tool.h"
#include "windows/rename_window.h"
#include "windows/save_list.h"
#include "windows/scene_windows.h"

#include <filesystem>

namespace veltrane::windows {
namespace {

using engine::Object;
using engine::ui::TextValue;
using kit::Style;

// Left, Bg and Scroll View are names given in BuildSaveWindow; renaming one there without changing
// this path leaves the list empty, as a failed find is passed over.
constexpr const char* kListContent = "Left/Bg/Scroll View/Viewport/Content";

// Sits on the window object and finds its parts by name. Turning the window off and on again
// enables it anew, and that is how the list is rebuilt after a change.
class SaveAndLoadWindow final : public engine::Component {
public:
    // Selects the line at `index` and fills the right side from its index entry. An index out of
    // range, or a key no longer in the save index, returns before anything changes, so the former
    // selection stays.
    void RefreshRight(int index) {
        game::GameContext& context = game::ContextOf(*this);
        if (index < 0 || static_cast<std::size_t>(index) >= lines_.size()) return;
        game::GameManager& manager = game::GameManagerOf(context);
        const state::SaveIndexEntry* entry = manager.SysData().SaveDataDics->find(lines_[index].key);
        if (!entry) return;
        Object* right = Owner().Find("Right");
        if (right) right->SetActive(true);
        // The references are weak because a line object may be destroyed while this vector still
        // names it.
        for (std::size_t i = 0; i < shown_.size(); ++i) {
            if (Object* line = shown_[i].Get()) kit::SetLineSelected(*line, static_cast<int>(i) == index);
        }
        SaveAndLoadState& state = context.Get<SaveAndLoadState>();
        // The selection is kept in three forms: the file name for loading, overwriting and
        // deleting, the line number for the arrow keys, and the entry, whose presence lets the
        // rename button act. They are set together so that they describe the same save.
        manager.SetSelectFileName(lines_[index].key);
        state.SelectIndex = index;
        state.SelectData = *entry;
        if (!right) return;
        const std::filesystem::path shot =
            manager.PlayerSaveDataPath() / state::ScreenshotFileName(state::GetSaveBaseName(lines_[index].key));
        std::error_code error;
        if (std::filesystem::exists(shot, error)) {
            if (const engine::Sprite* sprite = kit::LoadTextureFromFile(Host(), shot.string())) {
                right->Find("MapView")->GetComponent<engine::ui::Image>()->SetSprite(sprite);
            }
        }
        if (Object* info = right->Find("InfoContent")) {
            kit::ClearChildren(Host(), *info);
            for (SaveDetail& row : SaveDetails(context, *entry)) {
                kit::InfoRow(Host(), *info, row.row, row.key, std::move(row.value));
            }
        }
        ScrollTo(index);
    }

protected:
    void OnEnable() override { StartRoutine(Run()); }

private:
    // Everything up to the first wait fills the window in one go; what follows corrects the scroll
    // and then serves the arrow keys. The right side starts hidden and appears only when a line is
    // selected.
    engine::Routine Run() {
        game::GameContext& context = game::ContextOf(*this);
        game::GameManager& manager = game::GameManagerOf(context);
        SaveAndLoadState& state = context.Get<SaveAndLoadState>();
        Object* none = Owner().Find("NoneDataLabel");
        if (none) none->SetActive(false);
        if (Object* right = Owner().Find("Right")) right->SetActive(false);
        Object* content = Owner().Find(kListContent);
        if (content) kit::ClearChildren(Host(), *content);
        manager.SetConfirmLoadGame(false);
        if (Object* newSave = Owner().Find("NewSaveButton")) newSave->SetActive(!state.IsLoadGame);
        // Must come before BuildSaveLines, since it adds and removes index entries, and before any
        // scrolling, since ScrollTo works from this count.
        state.saveFileCount = ReconcileSaveFolder(manager, Host().Log());
        lines_ = BuildSaveLines(manager.SysData().SaveDataDics, state.IsLoadGame);
        const int selected = SelectedLine(lines_, manager.SelectFileName());
        shown_.clear();
        for (std::size_t i = 0; content && i < lines_.size(); ++i) {
            const int index = static_cast<int>(i);
            Object& line = kit::ListLine(Host(), *content, lines_[i].key, lines_[i].label);
            shown_.emplace_back(line);
            kit::OnClick(&line, [this, index] { RefreshRight(index); });
        }
        if (selected >= 0) RefreshRight(selected);
        // Lines cleared from an earlier list stay among the content's children until the frame
        // ends, so the position set by RefreshRight is set again once only the new lines are left.
        co_await engine::NextFrame{};
        ScrollTo(state.SelectIndex);
        if (state.saveFileCount == 0 && none) none->SetActive(true);
        for (;;) {
            // Waiting at the head of the loop makes every pass give way, even when the list is
            // empty and the pass ends early. It also limits the arrow keys to about ten steps a
            // second.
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
    // The lines made for `lines_`, one each: a rebuild in the frame of a deletion or a renaming
    // leaves the old lines among the content's children until the frame ends.
    std::vector<engine::WeakRef<Object>> shown_;
};

// In load mode the selected save is loaded at once. In save mode any name containing "AutoSave" is
// refused; the list hides the automatic save there, but it may still be selected from load mode.
void ChooseButton(game::GameContext& context) {
    game::GameManager& manager = game::GameManagerOf(context);
    if (context.Get<SaveAndLoadState>().IsLoadGame) {
        manager.LoadGameMethod(manager.SelectFileName());
        return;
    }
    if (manager.SelectFileName().find("AutoSave") != std::string::npos) {
        context.Get<game::GameNotices>().Alert("自动保存文件不能覆盖", "");
        return;
    }
    // The action runs only on confirmation, and it reads the selected name then, not when the
    // question is asked. As with a new slot, the windows are closed before the save command runs.
    map::CallHook(context.Get<startup::SceneWindowHooks>().Confirm, std::string_view("OverWriteSaveGame"),
                  std::function<void()>([&context] {
                      ui::WindowTool::CloseButtonFuncStatic(context, true);
                      const std::unique_ptr<game::Command> save =
                          game::SaveCommand(state::GetSaveBaseName(game::GameManagerOf(context).SelectFileName()));
                      game::RunCommand(context, *save);
                  }));
}

}  // namespace

// The click handlers keep `context` and `window` by reference, so both must outlive the buttons.
void BuildSaveWindow(engine::Engine& engine, game::GameContext& context, Object& father) {
    Object& window = kit::ShadedWindow(engine, father, std::string(kit::kSaveAndLoadWindow));
    Object& frame = kit::Fill(engine, window, "Frame", {0.5f, 0.5f}, {0, 0}, {1760, 940}, Style::kPageDark);
    kit::OnClick(&kit::FlatButton(engine, frame, "CloseButton", TextValue::Literal("X"), {1, 0}, {-10, 10}, {80, 70}),
                 [&context] { ui::WindowTool::CloseWindow(context, kit::kSaveAndLoadWindow); });
    Object& left = kit::Node(engine, window, "Left", {0.5f, 0.5f}, {-510, 40}, {700, 840});
    Object& leftBg = kit::Fill(engine, left, "Bg", {0, 0}, {0, 0}, {700, 740}, Style::kPage);
    kit::Place(kit::ScrollView(engine, leftBg, "Scroll View", {.framed = false, .spacing = 6, .padding = {}}), {0, 0},
               {16, 16}, {668, 708});
    kit::Label(engine, window, "NoneDataLabel", TextValue::Key("暂无存档"), {0.5f, 0.5f}, {-510, -20}, {700, 80},
               {.size = 32});
    Object& right = kit::Fill(engine, window, "Right", {0.5f, 0.5f}, {365, 40}, {990, 840}, Style::kPage);
    Object& view = kit::Node(engine, right, "MapView", {0, 0}, {25, 25}, {940, 420});
    view.AddComponent<engine::ui::Image>().SetPreserveAspect(true);
    kit::Place(kit::Column(engine, right, "InfoContent", {.spacing = -4}), {0, 0}, {25, 460}, {940, 280});
    Object& group = kit::Node(engine, right, "ButtonGroup", {0, 1}, {25, -15}, {940, 80});
    SaveAndLoadState& state = context.Get<SaveAndLoadState>();
    kit::OnClick(&kit::FlatButton(engine, group, "ChooseButton", TextValue::Key("确定"), {1, 0}, {0, 0}, {280, 80}),
                 [&context] { ChooseButton(context); });
    kit::OnClick(&kit::FlatButton(engine, group, "RenameButton", TextValue::Key("重命名"), {0, 0}, {0, 0}, {280, 80}),
                        [&state, &context] {
                            // Without a selected entry, as after a deletion that leaves no saves,
                            // the click does nothing.
                            if (state.SelectData) OpenRenameWindow(context, "SaveNameEdit");
                        });
    kit::OnClick(&kit::FlatButton(engine, group, "DeleteButton", TextValue::Key("删除"), {0, 0}, {300, 0}, {280, 80}),
                        [&context, &window] {
                            map::CallHook(context.Get<startup::SceneWindowHooks>().Confirm,
                                          std::string_view("DeleteSaveFile"),
                                          std::function<void()>([&context, &window] {
                                              ConfirmDeleteSave(context);
                                              // Off and on again starts the component's routine
                                              // afresh. The deletion has cleared the selection, so
                                              // the rebuilt list selects its first line, if it has
                                              // one.
                                              window.SetActive(false);
                                              window.SetActive(true);
                                          }));
                        });
    kit::OnClick(&kit::FlatButton(engine, window, "NewSaveButton", TextValue::Key("新建存档"), {0.5f, 0.5f}, {-510, 420},
                                  {700, 80}),
                        [&context] { OpenRenameWindow(context, "SaveName"); });
    window.AddComponent<SaveAndLoadWindow>();
}

// The mode is set before the window is opened or refreshed, because the routine reads it as it
// starts. A window that is already open has to be refreshed to show the new mode.
void OpenSaveWindow(game::GameContext& context, bool load) {
    context.Get<SaveAndLoadState>().IsLoadGame = load;
    if (ui::WindowTool::IsOpen(context, kit::kSaveAndLoadWindow)) {
        RefreshWindow(context, kit::kSaveAndLoadWindow);
        return;
    }
    ui::WindowTool::OpenWindow(context, kit::kSaveAndLoadWindow);
}

}  // namespace veltrane::windows
