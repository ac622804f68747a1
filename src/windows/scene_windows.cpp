#include "windows/scene_windows.h"

#include "engine/engine.h"
#include "engine/object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "startup/scene_names.h"
#include "startup/scene_widgets.h"
#include "startup/scene_window_hooks.h"
#include "state/game_context.h"
#include "windows/save_window.h"
#include "windows/setting_window.h"

#include <algorithm>
#include <functional>

namespace veltrane::windows {
namespace {

using engine::Object;
using engine::ui::TextValue;
namespace widgets = startup::widgets;
namespace colours = startup::widgets::colours;

// What the confirmation box runs when the player accepts.
struct PendingConfirm {
    std::function<void()> ok;
};

Object* Father(state::GameContext& context) { return context.Get<OpenWindows>().father.Get(); }

Object* WindowObject(state::GameContext& context, std::string_view name) {
    Object* father = Father(context);
    return father ? father->Find(name) : nullptr;
}

// A box over everything with one text and OK, or OK and Cancel.
Object& BuildQuestionBox(engine::Engine& engine, state::GameContext& context, Object& father, std::string name,
                         bool withCancel) {
    Object& box = widgets::Fill(engine, father, name);
    box.AddComponent<engine::ui::Image>().SetColor(colours::kShade);
    box.SetTag("NoMoveAndNoClick");
    Object& bg = widgets::Panel(engine, box, "Bg", {0.5f, 0.5f}, {-500, -220}, {1000, 440}, colours::kPanel);
    widgets::Label(engine, bg, "Text", TextValue::Literal(""), {0, 0}, {40, 30}, {920, 260}, 34);
    const std::string boxName = name;
    widgets::TextButton(engine, bg, "ConfirmButton", TextValue::Key("确定"), {0.5f, 1}, {withCancel ? -340.0f : -150.0f, -120},
                        {300, 90}, [&context, boxName] {
                            CloseWindow(context, boxName);
                            std::function<void()> ok = std::move(context.Get<PendingConfirm>().ok);
                            context.Get<PendingConfirm>().ok = nullptr;
                            if (ok && boxName == "ConfirmWindow") ok();
                        });
    if (withCancel) {
        widgets::TextButton(engine, bg, "CancelButton", TextValue::Key("取消"), {0.5f, 1}, {40, -120}, {300, 90},
                            [&context, boxName] {
                                context.Get<PendingConfirm>().ok = nullptr;
                                CloseWindow(context, boxName);
                            },
                            colours::kButtonLight, colours::kText);
    }
    box.SetActive(false);
    return box;
}

void ShowQuestion(state::GameContext& context, std::string_view boxName, std::string_view key) {
    Object* box = WindowObject(context, boxName);
    if (!box) return;
    if (Object* text = box->Find("Bg/Text")) text->GetComponent<engine::ui::Text>()->SetKey(std::string(key));
    OpenWindow(context, boxName);
    box->SetAsLastSibling();
}

void BuildWindows(engine::Engine& engine, state::GameContext& context, Object& father, std::string_view scene) {
    OpenWindows& open = context.Get<OpenWindows>();
    open.names.clear();
    open.father = &father;
    if (scene == startup::kCoverScene || scene == startup::kGameScene) {
        BuildSaveWindow(engine, context, father);
        BuildGameSettingWindow(engine, context, father);
    }
    if (scene == startup::kGameScene) BuildSettingWindow(engine, context, father);
    BuildQuestionBox(engine, context, father, "NoticeWindow", false);
    BuildQuestionBox(engine, context, father, "ConfirmWindow", true);
}

}  // namespace

bool OpenWindow(state::GameContext& context, std::string_view name) {
    Object* window = WindowObject(context, name);
    if (!window) return false;
    OpenWindows& open = context.Get<OpenWindows>();
    open.names.erase(std::remove(open.names.begin(), open.names.end(), name), open.names.end());
    open.names.emplace_back(name);
    window->SetAsLastSibling();
    window->SetActive(true);
    return true;
}

void CloseWindow(state::GameContext& context, std::string_view name) {
    OpenWindows& open = context.Get<OpenWindows>();
    open.names.erase(std::remove(open.names.begin(), open.names.end(), name), open.names.end());
    if (Object* window = WindowObject(context, name)) window->SetActive(false);
}

bool IsWindowShown(state::GameContext& context, std::string_view name) {
    Object* window = WindowObject(context, name);
    return window && window->ActiveSelf();
}

std::string CurrentWindow(state::GameContext& context) {
    OpenWindows& open = context.Get<OpenWindows>();
    while (!open.names.empty() && !IsWindowShown(context, open.names.back())) open.names.pop_back();
    return open.names.empty() ? std::string() : open.names.back();
}

void RefreshWindow(state::GameContext& context, std::string_view name) {
    Object* window = WindowObject(context, name);
    if (!window || !window->ActiveSelf()) return;
    window->SetActive(false);
    window->SetActive(true);
}

void InstallSceneWindows(state::GameContext& context) {
    startup::SceneWindowHooks& hooks = context.Get<startup::SceneWindowHooks>();
    hooks.BuildWindows = [&context](engine::Engine& engine, Object& father, std::string_view scene) {
        BuildWindows(engine, context, father, scene);
    };
    hooks.OpenWindow = [&context](std::string_view name) { OpenWindow(context, name); };
    hooks.OpenSaveWindow = [&context](bool load) { OpenSaveWindow(context, load); };
    hooks.BackAction = [&context](bool) {
        const std::string current = CurrentWindow(context);
        if (!current.empty()) CloseWindow(context, current);
    };
    hooks.Notice = [&context](std::string_view key) { ShowQuestion(context, "NoticeWindow", key); };
    hooks.Confirm = [&context](std::string_view key, std::function<void()> ok) {
        context.Get<PendingConfirm>().ok = std::move(ok);
        ShowQuestion(context, "ConfirmWindow", key);
    };
}

}  // namespace veltrane::windows
