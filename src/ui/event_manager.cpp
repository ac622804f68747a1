/*
 * Queues the city's events and shows them one at a time, in the order they were added. The Add
 * methods append to ListEventData, and EventManagerComponent calls Dispatch from LateUpdate, which
 * takes the front event and has Start open what its type asks for. EventState::IsEventing is the
 * gate: while it is set no further event is taken, and the windows clear it as they close. The
 * alert window reads its event from the same state, so that must be stored before the window is
 * activated. One-time notices use a separate list and their own polling loop, and do not pass the
 * gate.
 */
#include "ui/event_manager.h"

#include "engine/engine.h"
#include "engine/input.h"
#include "engine/object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/game_manager.h"
#include "game/save_commands.h"
#include "game/scene_context.h"
#include "kit/window_ids.h"
#include "localisation/language_data.h"
#include "state/game_data.h"
#include "state/game_scene_flags.h"
#include "state/save_slots.h"
#include "state/system_data.h"
#include "tables/city_level_static_data.h"
#include "ui/confirm_window.h"
#include "ui/game_log.h"
#include "ui/templates.h"
#include "ui/ui_hooks.h"
#include "ui/ui_state.h"
#include "ui/window_tool.h"

#include <algorithm>
#include <array>

namespace veltrane::ui {

using engine::Object;
using state::EventData;

namespace {

// Indexed by EventTypeEnum, so the order must match it. The names are also stored in each event
// and compared as text in Start, so changing one here means changing it there too.
constexpr std::array<std::string_view, 10> kTypeNames = {
    "Alert", "PeopleSay", "LevelUpAnimation", "TaskFinish", "AchievementFinish",
    "NewsPaper", "CityNameWindow", "AutoSave", "ConfirmTutorialWindow", "ConfirmDensityWindow",
};

EventState& StateOf(game::GameContext& context) { return context.Get<EventState>(); }

state::Ref<EventData> NewEvent(EventTypeEnum type) {
    auto event = std::make_shared<EventData>();
    event->Type = std::string(EventTypeName(type));
    return event;
}

// Appends at the back while Dispatch takes from the front, which keeps events in the order they
// were added.
void Queue(game::GameContext& context, state::Ref<EventData> event) {
    game::CityOf(context).ListEventData->push_back(std::move(event));
}

void QueueType(game::GameContext& context, EventTypeEnum type) { Queue(context, NewEvent(type)); }

// A date of -1 stands for the city's current day, taken when the event is queued and not when it
// is shown. The exact comparison works because -1 has an exact float value.
float DayOf(game::GameContext& context, float date) { return date == -1 ? game::CityOf(context).Date : date; }

// Shows a window of the scene; false when the scene has none of that name.
bool ShowOnStack(game::GameContext& context, std::string_view name) {
    // Looked up first so that a missing window can be reported to Dispatch, which then drops the
    // event.
    Object* window = WindowTool::FindWindow(context, name);
    if (!window) return false;
    WindowTool::OpenWindow(context, name, true);
    return true;
}

// Starts what the event asks for; false when nothing in the scene can show it.
bool Start(game::GameContext& context, const state::Ref<EventData>& event, Object* cityLevelUpWindow) {
    UiHooks& hooks = context.Get<UiHooks>();
    const std::string_view type = event->Type.view();
    if (type == "Alert") {
        // Tested here because OpenAlertWindow returns nothing and would just stop if the window
        // were missing, leaving Dispatch to count the event as started.
        if (!WindowTool::FindWindow(context, kit::kAlertWindow)) return false;
        AlertWindowClass::OpenAlertWindow(context, event);
        return true;
    }
    if (type == "PeopleSay") {
        // The hook is tested directly instead of going through CallHook, so that an unset one
        // counts as a failure and the event is dropped.
        if (!hooks.PeopleSayWindowClass.OpenPeopleSayWindow) return false;
        hooks.PeopleSayWindowClass.OpenPeopleSayWindow(*event);
        return true;
    }
    if (type == "LevelUpAnimation" || type == "TaskFinish") {
        if (!cityLevelUpWindow) return false;
        // The image type is set before the window is activated, so code that runs on activation
        // already finds the right one. Both event types share this window and differ only here.
        CallHook(hooks.CityLevelUpAniClass.SetImageType, type == "TaskFinish" ? "TaskFinish" : "LevelUp");
        cityLevelUpWindow->SetActive(true);
        return true;
    }
    if (type == "AchievementFinish") return ShowOnStack(context, kit::kAchieveDisplayWindow);
    if (type == "CityNameWindow") {
        // Set before the window opens, so that the rename window knows on opening what is being
        // named.
        CallHook(hooks.RenameWindowClass.SetRenameType, "CityName");
        return ShowOnStack(context, kit::kRenameWindow);
    }
    if (type == "AutoSave") {
        // No window is involved: the save command runs within this call.
        const std::unique_ptr<game::Command> save = game::SaveCommand(std::string(state::kAutoSaveBase));
        game::RunCommand(context, *save);
        return true;
    }
    if (type == "ConfirmTutorialWindow" || type == "ConfirmDensityWindow") {
        if (!WindowTool::FindWindow(context, kit::kConfirmWindow)) return false;
        if (type == "ConfirmDensityWindow") context.Get<ConfirmState>().MainText = event->Content.str();
        // Ask opens the dialog, or queues the question if another is on screen; the event counts
        // as started either way.
        ConfirmWindowClass::Ask(context, type == "ConfirmTutorialWindow" ? NeedConfirmEnum::EnableTutorial
                                                                          : NeedConfirmEnum::ConfirmDensityWindow);
        return true;
    }
    // A type without a branch above ends here, and Dispatch logs it and drops it.
    return false;
}

}  // namespace

std::string_view EventTypeName(EventTypeEnum type) { return kTypeNames[static_cast<std::size_t>(type)]; }

// Content and button text are translated now, so a queued alert keeps the language that was
// current when it was added.
void EventManager::AddAlert(game::GameContext& context, std::string_view Content, float Date, int AlertCode,
                            int AlertCodeAfter, std::string_view ButtonText, bool NoRepeat) {
    localisation::LanguageData& texts = localisation::LanguageOf(context);
    std::string content = texts.trans(Content);
    if (NoRepeat) {
        const auto& queue = *game::CityOf(context).ListEventData;
        // Compares the translated content with queued events of every type. An alert already on
        // screen has left the queue, so the same text can be queued again while it is showing.
        if (std::any_of(queue.begin(), queue.end(), [&](const auto& e) { return e && e->Content.view() == content; })) {
            return;
        }
    }
    auto event = NewEvent(EventTypeEnum::Alert);
    event->Content = std::move(content);
    event->Date = DayOf(context, Date);
    event->EventCode = AlertCode;
    event->AfterCode = AlertCodeAfter;
    event->ButtonText = texts.trans(ButtonText);
    Queue(context, std::move(event));
}

// Unlike AddAlert, this stores the content and button text as given, without translating them.
void EventManager::AddPeopleSay(game::GameContext& context, std::string_view Content, float Date, int EventCode,
                                int AfterCode, std::string_view ButtonTextA, std::string_view PeopleName,
                                bool IsAutoSkip) {
    auto event = NewEvent(EventTypeEnum::PeopleSay);
    event->Content = std::string(Content);
    event->Date = DayOf(context, Date);
    event->EventCode = EventCode;
    event->AfterCode = AfterCode;
    event->ButtonText = std::string(ButtonTextA);
    event->PeopleName = std::string(PeopleName);
    event->IsAutoSkip = IsAutoSkip;
    Queue(context, std::move(event));
}

// An ordinary PeopleSay event whose speaker name is fixed.
void EventManager::AddPresidentSay(game::GameContext& context, std::string_view Content, float Date, int EventCode,
                                   int AfterCode, std::string_view ButtonTextA, bool IsAutoSkip) {
    AddPeopleSay(context, Content, Date, EventCode, AfterCode, ButtonTextA, "President", IsAutoSkip);
}

void EventManager::AddCityLevvelUpAnimation(game::GameContext& context) {
    QueueType(context, EventTypeEnum::LevelUpAnimation);
}
void EventManager::AddTaskFinishAnimation(game::GameContext& context) { QueueType(context, EventTypeEnum::TaskFinish); }
void EventManager::AddCityNameWindow(game::GameContext& context) { QueueType(context, EventTypeEnum::CityNameWindow); }
void EventManager::AutoSave(game::GameContext& context) { QueueType(context, EventTypeEnum::AutoSave); }
void EventManager::AddTutorialConfirmWindow(game::GameContext& context) {
    QueueType(context, EventTypeEnum::ConfirmTutorialWindow);
}
// Only builds the event and does not queue it; that is left to the caller.
state::Ref<EventData> EventManager::AddAchievementFinishAnimation() { return NewEvent(EventTypeEnum::AchievementFinish); }

bool EventManager::IsEventing(game::GameContext& context) { return StateOf(context).IsEventing; }
void EventManager::SetIsEventing(game::GameContext& context, bool on) { StateOf(context).IsEventing = on; }

// Starts at most one event per call. What stays in the queue is looked at again on the next call.
void EventManager::Dispatch(game::GameContext& context) {
    EventState& events = StateOf(context);
    // Waiting questions go first: if one opens, its OnEnable shuts the gate and the check below
    // leaves the events queued.
    ConfirmWindowClass::ServeWaiting(context);
    auto& queue = *game::CityOf(context).ListEventData;
    if (queue.empty() || events.IsEventing) return;
    // Holding a reference of its own keeps the event alive after its entry is erased on the next
    // line.
    const state::Ref<EventData> head = queue.front();
    // Removed before it starts, so an event that cannot be shown does not block those behind it,
    // and events added while it starts do not disturb the removal.
    queue.erase(queue.begin());
    // An empty entry is used up without being shown, and the gate stays open.
    if (!head) return;
    if (!Start(context, head, events.CityLevelUpWindow.Get())) {
        // The gate has not been shut on this path, so the next event gets its turn at the next
        // call.
        GameLog::OnlyPrint(context, "无法显示的事件, 已丢弃: " + head->Type.str() + " " + head->Content.str());
        return;
    }
    // An action that ended at once (the save request) or a dialog that could not stay open has
    // cleared the gate already; what is still shown holds it until it ends.
    events.IsEventing = true;
}

void EventManagerComponent::Awake() {
    game::GameContext& context = game::ContextOf(*this);
    AttachUi(context, Host());
    // Dispatch has no access to this component, so the window reference is handed over through the
    // shared state.
    StateOf(context).CityLevelUpWindow = CityLevelUpWindow;
}

void EventManagerComponent::LateUpdate() {
    game::GameContext& context = game::ContextOf(*this);
    // With waitForGameScene set, events pile up in the queue until the scene reports that it is
    // initialised.
    if (waitForGameScene && !context.Get<state::GameSceneFlags>().GameSceneInit) return;
    EventManager::Dispatch(context);
}

void AlertWindowClass::OpenAlertWindow(game::GameContext& context, const state::Ref<EventData>& event) {
    EventState& events = StateOf(context);
    // OnEnable reads this for the text and the log, so it must be set before the window is
    // activated below.
    events.ThisEventData = event;
    // The window is looked up once and kept; an empty reference leads to a new lookup.
    if (!events.ThisObj) events.ThisObj = WindowTool::FindWindow(context, kit::kAlertWindow);
    Object* window = events.ThisObj.Get();
    if (!window) return;
    WindowTool::AddWindowList(context, *window);
    window->SetActive(true);
}

void AlertWindowClass::ClickComfirmButton(game::GameContext& context) {
    WindowTool::backButtonStatic(context, true, false);
    StateOf(context).IsEventing = false;
}

// Repeats are allowed, so each call queues another alert.
void AlertWindowClass::LackOfMoney(game::GameContext& context) {
    EventManager::AddAlert(context, "资金不足", -1, -1, -1, "确定", false);
}

void AlertWindowClass::LackOfFacilitySlot(game::GameContext& context) {
    EventManager::AddAlert(context, "设施容量不足，请拆除不需要的设施", game::CityOf(context).Date, -1, -1, "确定", false);
}

void AlertWindowClass::LackOfCityLevel(game::GameContext& context, int UnlockLevel) {
    localisation::LanguageData& texts = localisation::LanguageOf(context);
    std::string text = texts.trans("城市等级到达{CityLevel}解锁");
    const std::string title = tables::CityLevelStaticData::ReturnCityLevelTitleStr(UnlockLevel, texts.Current());
    for (std::size_t at = text.find("{CityLevel}"); at != std::string::npos; at = text.find("{CityLevel}", at)) {
        // 11 is the length of "{CityLevel}" and must change along with the placeholder.
        text.replace(at, 11, title);
        // Moves past the inserted title, so that text within it is not searched again.
        at += title.size();
    }
    EventManager::AddAlert(context, text, -1, -1, -1, "确定", false);
}

void AlertWindowClass::Awake() {
    game::GameContext& context = game::ContextOf(*this);
    if (Object* main = Owner().Find("MainText")) {
        if (auto* text = main->GetComponent<engine::ui::Text>()) {
            text->SetFontSize(game::SettingsOf(context).Language.view() == "EN" ? 28 : 30);
        }
    }
}

void AlertWindowClass::OnEnable() {
    game::GameContext& context = game::ContextOf(*this);
    EventState& events = StateOf(context);
    events.IsInThisWindow = true;
    // Enabled without an event, the window leaves its text and the log untouched.
    if (!events.ThisEventData) return;
    // An alert enters the log when it is shown, not when it is queued. Old entries leave from the
    // front, at most one for each alert added.
    auto& log = *game::CityOf(context).ListAlertData;
    if (log.size() > kKeptAlerts) log.erase(log.begin());
    log.push_back(events.ThisEventData);
    if (Object* main = Owner().Find("MainText")) {
        if (auto* text = main->GetComponent<engine::ui::Text>()) text->SetKey(events.ThisEventData->Content.str());
    }
    StartRoutine(FitBackground());
}

engine::Routine AlertWindowClass::FitBackground() {
    co_await engine::NextFrame{};
    Object* main = Owner().Find("MainText");
    Object* bg = Owner().Find("Bg");
    if (!main || !bg) co_return;
    auto* text = main->GetComponent<engine::ui::Text>();
    auto* mainRect = main->GetComponent<engine::ui::RectTransform>();
    auto* bgRect = bg->GetComponent<engine::ui::RectTransform>();
    // The height is measured at the text's current width, so wrapped lines count: a preferred
    // height of 90 gives a background of 340.
    if (text && mainRect && bgRect) bgRect->SetHeight(text->PreferredSize(mainRect->Width()).y + 250);
}

void AlertWindowClass::OnDisable() {
    game::GameContext& context = game::ContextOf(*this);
    EventState& events = StateOf(context);
    events.IsInThisWindow = false;
    // Opens the gate however the window was closed, so Dispatch can go on to the next event.
    events.IsEventing = false;
}

void AlertWindowClass::Update() {
    const engine::InputState& input = Host().Input();
    if (input.GetKeyDown(engine::Key::Return) || input.GetKeyDown(engine::Key::KeypadEnter)) {
        ClickComfirmButton(game::ContextOf(*this));
    }
}

void OneTimeMessageManager::Awake() {
    // Works on a copy of the child list, so destroying children cannot disturb the iteration.
    std::vector<Object*> children(Owner().Children().begin(), Owner().Children().end());
    for (Object* child : children) Host().Destroy(*child);
}

void OneTimeMessageManager::Start() {
    // The flag stops an OnEnable that comes before Start from launching a loop of its own, which
    // would leave two loops working on the same list. Later enables start the loop again.
    started_ = true;
    StartRoutine(Show());
}

void OneTimeMessageManager::OnEnable() {
    if (started_) StartRoutine(Show());
}

// Polls about every 0.1 seconds and adds at most one line per pass, so a burst of notices appears
// one after another. Lines remove themselves through OneTimeMessageLine, which frees room for the
// next.
engine::Routine OneTimeMessageManager::Show() {
    game::GameContext& context = game::ContextOf(*this);
    if (waitForGameScene) {
        co_await engine::WaitUntil{[&context] { return context.Get<state::GameSceneFlags>().GameSceneInit; }};
    }
    for (;;) {
        auto& pending = *game::CityOf(context).ListOneTimeEventData;
        std::size_t standing = 0;
        // Destroyed children can still be in the list, so they are left out of the count;
        // otherwise they would hold back new lines.
        for (Object* child : Owner().Children()) standing += child->IsDestroyed() ? 0 : 1;
        // Without the template nothing is shown and the notices stay pending.
        const Object* line = GetPrefeb::Template(context, "OneTimeMessageLine");
        if (standing < kMostLines && !pending.empty() && line) {
            Object& made = Host().Instantiate(*line, &Owner());
            made.SetName("OneTimeMessageLine");
            Object* text = made.Find("Content/Text");
            if (text) {
                if (auto* shown = text->GetComponent<engine::ui::Text>()) shown->SetLiteral(pending.front().str());
            }
            // The size is measured only after this wait, once the frame that set the text has
            // ended.
            co_await engine::EndOfFrame{};
            Object* bg = made.Find("Content/Bg");
            if (text && bg) {
                auto* shown = text->GetComponent<engine::ui::Text>();
                auto* rect = bg->GetComponent<engine::ui::RectTransform>();
                // A notice of two lines (the saved notice with its play time) stands in a taller box.
                if (shown && rect) {
                    const engine::Vec2 size = shown->PreferredSize();
                    // A text of 200 by 20 gets a box of 240 by 46, the least height; one of 200 by
                    // 50 gets 240 by 62.
                    rect->SetSizeDelta({size.x + 40, std::max(46.0f, size.y + 12)});
                }
            }
            // Fetched again because the routine was suspended in between and the list may have
            // changed or been emptied. The notice is removed only now, after its line was made.
            auto& still = *game::CityOf(context).ListOneTimeEventData;
            if (!still.empty()) still.erase(still.begin());
        }
        co_await engine::WaitForSeconds{0.1};
    }
}

void OneTimeMessageLine::Start() { StartRoutine(Fade()); }

// The line stands for standSeconds, fades over fadeSeconds and then destroys itself. The graphic
// pointers are held across the waits, so nothing below this object may be destroyed before the
// fade ends.
engine::Routine OneTimeMessageLine::Fade() {
    co_await engine::WaitForSeconds{standSeconds};
    std::vector<engine::ui::Graphic*> graphics;
    Owner().GetComponentsInChildren(graphics, true);
    std::vector<float> alphas;
    // The starting values are kept so that graphics of different opacity fade in proportion.
    for (auto* g : graphics) alphas.push_back(g->Alpha());
    const int steps = 10;
    for (int i = 1; i <= steps; ++i) {
        co_await engine::WaitForSeconds{fadeSeconds / steps};
        // Each step scales the starting alpha, not the current one, which makes the fade linear:
        // 0.8 becomes 0.72 after the first step, 0.4 after the fifth and 0 after the tenth.
        for (std::size_t g = 0; g < graphics.size(); ++g) graphics[g]->SetAlpha(alphas[g] * float(steps - i) / steps);
    }
    Host().Destroy(Owner());
}

}  // namespace veltrane::ui
