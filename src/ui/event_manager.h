#pragma once

#include "engine/component.h"
#include "engine/weak_ref.h"
#include "game/game_context.h"
#include "state/sub_records.h"
#include "state/value_kinds.h"

#include <array>
#include <string>
#include <string_view>

namespace veltrane::engine {
class Object;
}

namespace veltrane::ui {

// The kinds of queued event, in their stored names' order.
enum class EventTypeEnum {
    Alert,
    PeopleSay,
    LevelUpAnimation,
    TaskFinish,
    AchievementFinish,
    NewsPaper,
    CityNameWindow,
    AutoSave,
    ConfirmTutorialWindow,
    ConfirmDensityWindow,
};
std::string_view EventTypeName(EventTypeEnum type);

// The event queue of the city (GameData.ListEventData): refusals, notices, dialogue lines,
// animations, the naming window, the automatic save and two questions, shown one at a time while
// EventState.IsEventing is clear.
class EventManager {
public:
    EventManager() = delete;

    // The translated text, on the game day `Date` (the current day for -1). With NoRepeat, nothing
    // when an event with the same translated text is queued already.
    static void AddAlert(game::GameContext& context, std::string_view Content, float Date = -1, int AlertCode = -1,
                         int AlertCodeAfter = -1, std::string_view ButtonText = "确定", bool NoRepeat = false);
    // A dialogue line, kept untranslated (the dialogue window translates it).
    static void AddPeopleSay(game::GameContext& context, std::string_view Content, float Date, int EventCode,
                             int AfterCode, std::string_view ButtonTextA, std::string_view PeopleName,
                             bool IsAutoSkip);
    static void AddPresidentSay(game::GameContext& context, std::string_view Content, float Date, int EventCode,
                                int AfterCode, std::string_view ButtonTextA, bool IsAutoSkip);
    static void AddCityLevvelUpAnimation(game::GameContext& context);
    static void AddTaskFinishAnimation(game::GameContext& context);
    static void AddCityNameWindow(game::GameContext& context);
    static void AutoSave(game::GameContext& context);
    static void AddTutorialConfirmWindow(game::GameContext& context);
    // Made and not queued.
    static state::Ref<state::EventData> AddAchievementFinishAnimation();

    // One step of the dispatch: the head event starts its dialog or action and leaves the queue.
    // An event that nothing can show (a kind without dispatch, from old or damaged data, or a
    // dialog missing from the scene) is dropped with a trace and leaves the gate clear.
    static void Dispatch(game::GameContext& context);
    static bool IsEventing(game::GameContext& context);
    static void SetIsEventing(game::GameContext& context, bool on);
};

// The scene's event manager: dispatches once a frame, once the game scene is built (or at once in
// a scene that does not build a city).
class EventManagerComponent final : public engine::Component {
public:
    engine::WeakRef<engine::Object> CityLevelUpWindow;
    bool waitForGameScene = true;

protected:
    void Awake() override;
    // After every Update, so a dialog shown now first hears the keys of the next frame.
    void LateUpdate() override;
};

// The modal alert box, on the window "AlertWindow".
class AlertWindowClass final : public engine::Component {
public:
    static constexpr std::size_t kKeptAlerts = 500;

    static void OpenAlertWindow(game::GameContext& context, const state::Ref<state::EventData>& event);
    // The OK button, Return, and Space in the game scene.
    static void ClickComfirmButton(game::GameContext& context);

    static void LackOfMoney(game::GameContext& context);
    static void LackOfFacilitySlot(game::GameContext& context);
    static void LackOfCityLevel(game::GameContext& context, int UnlockLevel);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    engine::Routine FitBackground();
};

// Short one-line notices (GameData.ListOneTimeEventData), at most four standing, 0.1 s apart;
// each line fades and removes itself.
class OneTimeMessageManager final : public engine::Component {
public:
    static constexpr std::size_t kMostLines = 4;
    bool waitForGameScene = true;

protected:
    void Awake() override;
    void Start() override;
    // Shown again after being hidden: the lines go on.
    void OnEnable() override;

private:
    engine::Routine Show();
    bool started_ = false;
};

// What a notice line does once shown: stands, fades, removes itself.
class OneTimeMessageLine final : public engine::Component {
public:
    float standSeconds = 2.5f;
    float fadeSeconds = 0.5f;

protected:
    void Start() override;

private:
    engine::Routine Fade();
};

}  // namespace veltrane::ui
