/*
 * Drives the single confirmation dialog: which question is up, its text and button labels, and
 * what the answer runs. Ask or Open has the window opened for the stored kind, OnEnable copies
 * that kind to shownKind and fills the labels, and ClickButton closes the window before it runs
 * the action. ConfirmState is shared by these steps and also holds the questions waiting their
 * turn. OnEnable shuts EventManager's gate so that queued events stay behind the dialog, and
 * OnDisable opens it again.
 */
#include "ui/confirm_window.h"

#include "engine/engine.h"
#include "engine/input.h"
#include "engine/object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/game_manager.h"
#include "game/scene_context.h"
#include "kit/window_ids.h"
#include "localisation/language_data.h"
#include "localisation/num_tool.h"
#include "state/game_data.h"
#include "ui/event_manager.h"
#include "ui/game_object_extension.h"
#include "game/tutorial_switch.h"
#include "ui/ui_hooks.h"
#include "ui/ui_state.h"
#include "ui/window_tool.h"

#include <array>

namespace veltrane::ui {

using engine::Object;

namespace {

struct Question {
    std::string_view name;
    std::string_view text;  // a text key; empty for kinds with a computed text or none
};

// Rows are found by casting NeedConfirmEnum to an index, so their order must match the enum
// exactly. A row left out would still compile: the rows after it would shift by one and the last
// would be empty.
constexpr std::array<Question, kConfirmKinds> kQuestions = {{
    {"AbandonMapEdit", "确定要放弃吗？未保存的内容将会丢失"},
    {"DeleteMap", "确定要删除该地图吗？删除后无法恢复"},
    {"CleanMap", "确定要清空地图吗？"},
    {"RebuildOrDestory", "需要改建地块还是拆除地块？"},
    {"DestoryTile", "确定要拆除该地块吗？该地块的所有数据将会清空。"},
    {"DestoryFacility", "确定要拆除该设施吗？"},
    {"MoveTile", "确定要交换这两个地块吗？（交换需要费用: {Cost})"},
    {"WealthLevelUp", ""},
    {"ClearWorkRecord",
     "确定要让该地块居民重新找工作吗？(当附近某个办公地点就业人数过低时，可以使用该功能平衡区域内的工作人数)"},
    {"CleaComeForComRecord",
     "确定要重新分配该商业区的商业吗？(当附近某个住宅区的商业需求过低时，可以使用该功能平衡区域内的商业分配)"},
    {"ClearComeForGoodRecord",
     "确定要重新分配该工业区的商品吗？(当某个商业区的可售商品过低时，可以使用该功能平衡区域内的商品分配)"},
    {"OverWriteSaveGame", "确定要覆盖该存档吗？"},
    {"DeleteSaveFile", "确定要删除该存档吗？删除后无法恢复"},
    {"SwitchToCover", "确定要返回开始界面吗？返回前请保存要保存的进度"},
    {"CloseTutorial", "确定要关闭教程吗？(想要重新进行教程，需要重新使用教学地图进行新的游戏。)"},
    {"GiveUpTask", "确定要放弃这个任务需求吗？"},
    {"QuitRace", "确定要退出本次评选吗？"},
    {"ResearchLabLevelUp", ""},
    {"PauseResearch", "确定要暂停运营研究所吗？*n暂停后，不用支付研究所的维护费，所有研究也将暂停。"},
    {"GrantHonorCertificate", "确定要授予荣誉市民证书吗？授予后该地块的幸福度会直接到达100。"},
    {"EnableTutorial", "是否要开启教程？"},
    {"BuildingShortage", ""},
    {"ConfirmDensityWindow",
     "当前密度下降1级，并将最高密度设为降级后的当前密度。如需恢复密度，需要重新满足升级密度的条件。"},
    {"QuitGame", "确定要退出游戏吗？"},
    {"DestoryAll", "确定要拆除全城吗？拆除后无法恢复。"},
    {"TradeCenterUpgrade", ""},
    {"none", ""},
}};

ConfirmState& StateOf(game::GameContext& context) { return context.Get<ConfirmState>(); }

// The search resumes after the inserted text, so a replacement that contains the placeholder is
// not expanded again. The placeholder must not be empty, or the loop would keep finding a match
// and never end.
void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

// Runs the OK answer after ClickButton has closed the dialog. Kinds with a case here are handled
// by the dialog itself; the rest go to the hook that SetConfirmAction fills.
void RunAction(game::GameContext& context, NeedConfirmEnum kind) {
    ConfirmHooks& hooks = context.Get<ConfirmHooks>();
    UiHooks& ui = context.Get<UiHooks>();
    switch (kind) {
        case NeedConfirmEnum::RebuildOrDestory:
            CallHook(ui.NoneGuihuaWindowClass.SetIsInGuihua, true);
            if (Object* grid = WindowTool::FindWindow(context, kit::kGridWindow)) GameObjectExtension::Refresh(*grid);
            return;
        case NeedConfirmEnum::QuitRace:
            // ClickButton has already made one such call for the dialog itself; this second one is
            // for the race.
            WindowTool::backButtonStatic(context, true, false);
            return;
        case NeedConfirmEnum::EnableTutorial:
            game::RunCommand(context, *game::TutorialSwitchCommand(true));
            return;
        case NeedConfirmEnum::QuitGame:
            // The save has to come before the quit request, and it is made on mobile only.
            if (context.Get<game::PlatformSwitches>().IsMobile) game::GameManagerOf(context).saveSystemData();
            if (engine::Engine* engine = context.Get<UiRoots>().engine) engine->RequestQuit();
            return;
        default:
            if (const std::function<void()>* answer = ConfirmAnswer(hooks, kind)) CallHook(*answer);
    }
}

}  // namespace

std::string_view ConfirmKindName(NeedConfirmEnum kind) { return kQuestions[static_cast<std::size_t>(kind)].name; }

// The returned pointer leads into the given hooks, so it is valid only as long as they are, and
// writing through it replaces the stored action.
std::function<void()>* ConfirmAnswer(ConfirmHooks& hooks, NeedConfirmEnum kind) {
// Expanded once for each kind listed in VELTRANE_CONFIRM_ANSWERED, so a kind added to that list
// gets its case here without further edits. The first parameter only takes up the list's ARG,
// which is passed empty.
#define VELTRANE_CONFIRM_ANSWER_CASE(unused, kind) \
    case NeedConfirmEnum::kind:                    \
        return &hooks.OnConfirm.kind;
    switch (kind) {
        VELTRANE_CONFIRM_ANSWERED(VELTRANE_CONFIRM_ANSWER_CASE, )
        default:
            return nullptr;
    }
#undef VELTRANE_CONFIRM_ANSWER_CASE
}

// A later call for the same kind replaces the earlier action. For a kind the dialog answers
// itself, such as QuitGame, the call does nothing.
void SetConfirmAction(game::GameContext& context, NeedConfirmEnum kind, std::function<void()> action) {
    if (std::function<void()>* answer = ConfirmAnswer(context.Get<ConfirmHooks>(), kind)) *answer = std::move(action);
}

// An empty result carries meaning for OnEnable, which for most kinds then leaves MainText as it
// stands.
std::string ConfirmWindowClass::QuestionText(game::GameContext& context, NeedConfirmEnum kind) {
    localisation::LanguageData& texts = localisation::LanguageOf(context);
    ConfirmHooks& hooks = context.Get<ConfirmHooks>();
    switch (kind) {
        case NeedConfirmEnum::MoveTile: {
            std::string text = texts.trans(kQuestions[std::size_t(kind)].text);
            // The placeholder is filled after translation, so a translated text must keep "{Cost}"
            // spelled exactly like this.
            ReplaceAll(text, "{Cost}", localisation::NumTool::ShortNum(CallHook(hooks.MoveTileCost), 2, false, context));
            return text;
        }
        case NeedConfirmEnum::WealthLevelUp: {
            const state::TileData* tile = CallHook(context.Get<UiHooks>().SelectedTile);
            // With no tile selected there is no level to name, so the question comes out empty.
            if (!tile) return {};
            std::string text = texts.trans(tile->BlockType.view() == "Man"
                                               ? "确定要提升该地块的科技等级吗？(当前科技等级可以提升至：{Level})"
                                               : "确定要提升该地块的财富等级吗？提升后会重置密度等级。(当前财富等级可以提升至：{Level})");
            ReplaceAll(text, "{Level}", texts.trans(tile->WealthLevelMAX.view()));
            return texts.trans(text);
        }
        case NeedConfirmEnum::ResearchLabLevelUp:
            return CallHook(hooks.ResearchLabLevelUpText);
        case NeedConfirmEnum::TradeCenterUpgrade:
            return CallHook(hooks.TradeCenterUpgradeText);
        default: {
            const std::string_view key = kQuestions[std::size_t(kind)].text;
            return key.empty() ? std::string() : texts.trans(key);
        }
    }
}

// Repeated questions are not merged here: asking the same kind twice while the dialog is up puts
// it in the queue twice.
void ConfirmWindowClass::Ask(game::GameContext& context, NeedConfirmEnum kind) {
    ConfirmState& confirm = StateOf(context);
    if (confirm.shown) {
        confirm.waiting.push_back(kind);
        return;
    }
    confirm.NeedConfirmEnumType = kind;
    Open(context);
}

void ConfirmWindowClass::Open(game::GameContext& context) {
    ConfirmState& confirm = StateOf(context);
    if (confirm.shown) {
        // The question on screen keeps its answer; this one is asked after it.
        if (confirm.NeedConfirmEnumType != confirm.shownKind) confirm.waiting.push_back(confirm.NeedConfirmEnumType);
        return;
    }
    // The shown flag is not set here but in OnEnable, once the window really comes up.
    WindowTool::OpenWindow(context, kit::kConfirmWindow, true);
}

void ConfirmWindowClass::ClickButton(game::GameContext& context, bool IsConfirm) {
    ConfirmState& confirm = StateOf(context);
    // Copied before closing, because the action may open another question, and OnEnable would then
    // overwrite shownKind.
    const NeedConfirmEnum kind = confirm.shownKind;
    // Closing comes before the action: OnDisable clears shown, and while that is still set a
    // question asked by the action would be queued instead of opened.
    WindowTool::backButtonStatic(context, kind != NeedConfirmEnum::MoveTile, false);
    if (IsConfirm) {
        RunAction(context, kind);
    } else if (kind == NeedConfirmEnum::RebuildOrDestory) {
        // Cancel on this question is the demolish button, so it leads to a second question,
        // whether to demolish the tile. For other kinds, cancel just closes the dialog.
        confirm.NeedConfirmEnumType = NeedConfirmEnum::DestoryTile;
        Open(context);
    }
    // A question shown again keeps the gate closed, so no queued event comes up over it.
    EventManager::SetIsEventing(context, confirm.shown);
    // If the answer brought up a new question, the gate is shut and the waiting ones stay queued
    // until a later call.
    ServeWaiting(context);
}

void ConfirmWindowClass::ServeWaiting(game::GameContext& context) {
    ConfirmState& confirm = StateOf(context);
    // The gate is tested as well as shown, so a waiting question does not come up over an alert or
    // another running event. EventManager::Dispatch calls this again, so returning early loses
    // nothing.
    if (confirm.shown || confirm.waiting.empty() || EventManager::IsEventing(context)) return;
    // Open reads the kind from this field, so it must be stored first.
    confirm.NeedConfirmEnumType = confirm.waiting.front();
    confirm.waiting.pop_front();
    Open(context);
}

void ConfirmWindowClass::OnEnable() {
    game::GameContext& context = game::ContextOf(*this);
    localisation::LanguageData& texts = localisation::LanguageOf(context);
    ConfirmState& confirm = StateOf(context);
    EventManager::SetIsEventing(context, true);
    confirm.shown = true;
    // Fixes the kind for this showing; NeedConfirmEnumType may change while the window is up, and
    // ClickButton relies on shownKind.
    confirm.shownKind = confirm.NeedConfirmEnumType;
    // Both labels are set anew at each showing, so the special ones below do not carry over to the
    // next question.
    confirm.CancelButtonText = texts.trans("取消");
    confirm.OKButtonText = texts.trans("确定");
    const NeedConfirmEnum kind = confirm.shownKind;
    // A kind without a text of its own, such as BuildingShortage, shows the MainText already
    // stored in the state. The three computed kinds overwrite it even with an empty string, so no
    // earlier question's text stays up.
    if (std::string text = QuestionText(context, kind); !text.empty() || kind == NeedConfirmEnum::WealthLevelUp ||
                                                        kind == NeedConfirmEnum::ResearchLabLevelUp ||
                                                        kind == NeedConfirmEnum::TradeCenterUpgrade) {
        confirm.MainText = std::move(text);
    }
    if (kind == NeedConfirmEnum::RebuildOrDestory) {
        confirm.OKButtonText = texts.trans("改建");
        confirm.CancelButtonText = texts.trans("拆除");
    } else if (kind == NeedConfirmEnum::EnableTutorial) {
        confirm.OKButtonText = texts.trans("开启");
        confirm.CancelButtonText = texts.trans("关闭");
    }
    const std::pair<const char*, const std::string*> texts3[] = {
        {"MainText", &confirm.MainText}, {"Bg/OKButton/Text", &confirm.OKButtonText},
        {"Bg/CancelButton/Text", &confirm.CancelButtonText}};
    for (const auto& [path, text] : texts3) {
        if (Object* object = Owner().Find(path)) GameObjectExtension::setText(*object, *text);
    }
    StartRoutine(FitBackground());
}

engine::Routine ConfirmWindowClass::FitBackground() {
    co_await engine::NextFrame{};
    Object* main = Owner().Find("MainText");
    if (!main) co_return;
    auto* text = main->GetComponent<engine::ui::Text>();
    auto* rect = main->GetComponent<engine::ui::RectTransform>();
    if (!text || !rect) co_return;
    // Measured at the label's current width, so wrapped lines count towards the height. A
    // preferred height of 120 makes the background 420 high.
    const float height = text->PreferredSize(rect->Width()).y;
    co_await engine::NextFrame{};
    if (Object* bg = Owner().Find("Bg")) {
        if (auto* bgRect = bg->GetComponent<engine::ui::RectTransform>()) bgRect->SetHeight(height + 300);
    }
}

// Clears the state however the window was closed, not just after ClickButton.
void ConfirmWindowClass::OnDisable() {
    game::GameContext& context = game::ContextOf(*this);
    StateOf(context).shown = false;
    EventManager::SetIsEventing(context, false);
}

void ConfirmWindowClass::Update() {
    const engine::InputState& input = Host().Input();
    // Enter always means OK, which for RebuildOrDestory is the rebuild button.
    if (input.GetKeyDown(engine::Key::Return) || input.GetKeyDown(engine::Key::KeypadEnter)) {
        ClickButton(game::ContextOf(*this), true);
    }
}

}  // namespace veltrane::ui
