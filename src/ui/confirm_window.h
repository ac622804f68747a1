#pragma once

#include "engine/component.h"
#include "game/game_context.h"
#include "game/hook_table.h"

#include <deque>
#include <functional>
#include <string>
#include <string_view>

namespace veltrane::ui {

// The questions of the one yes/no dialog "ConfirmWindow", in their declaration order.
enum class NeedConfirmEnum {
    AbandonMapEdit,
    DeleteMap,
    CleanMap,
    RebuildOrDestory,
    DestoryTile,
    DestoryFacility,
    MoveTile,
    WealthLevelUp,
    ClearWorkRecord,
    CleaComeForComRecord,
    ClearComeForGoodRecord,
    OverWriteSaveGame,
    DeleteSaveFile,
    SwitchToCover,
    CloseTutorial,
    GiveUpTask,
    QuitRace,
    ResearchLabLevelUp,
    PauseResearch,
    GrantHonorCertificate,
    EnableTutorial,
    BuildingShortage,
    ConfirmDensityWindow,
    QuitGame,
    DestoryAll,
    TradeCenterUpgrade,
    none,
};
inline constexpr std::size_t kConfirmKinds = static_cast<std::size_t>(NeedConfirmEnum::none) + 1;
std::string_view ConfirmKindName(NeedConfirmEnum kind);

// The dialog's state (ConfirmWindowClass's statics). A question asked while another is shown
// waits in `waiting` and is shown when that one is answered; OK runs the action of the question
// on screen (`shownKind`), whatever was asked since.
struct ConfirmState {
    NeedConfirmEnum NeedConfirmEnumType = NeedConfirmEnum::none;
    std::string MainText;
    std::string OKButtonText;
    std::string CancelButtonText;
    NeedConfirmEnum shownKind = NeedConfirmEnum::none;
    bool shown = false;
    std::deque<NeedConfirmEnum> waiting;
};

// The questions whose OK runs an action of the subsystem that owns them, as KIND(ARG, kind). The
// dialog's own actions (RebuildOrDestory, QuitRace, EnableTutorial, QuitGame) run without one.
#define VELTRANE_CONFIRM_ANSWERED(KIND, ARG)                                                             \
    KIND(ARG, AbandonMapEdit) KIND(ARG, DeleteMap) KIND(ARG, CleanMap) KIND(ARG, DestoryTile)             \
    KIND(ARG, DestoryFacility) KIND(ARG, MoveTile) KIND(ARG, WealthLevelUp) KIND(ARG, ClearWorkRecord)    \
    KIND(ARG, CleaComeForComRecord) KIND(ARG, ClearComeForGoodRecord) KIND(ARG, OverWriteSaveGame)        \
    KIND(ARG, DeleteSaveFile) KIND(ARG, SwitchToCover) KIND(ARG, CloseTutorial) KIND(ARG, GiveUpTask)     \
    KIND(ARG, ResearchLabLevelUp) KIND(ARG, PauseResearch) KIND(ARG, GrantHonorCertificate)              \
    KIND(ARG, BuildingShortage) KIND(ARG, ConfirmDensityWindow) KIND(ARG, DestoryAll)                     \
    KIND(ARG, TradeCenterUpgrade)
#define VELTRANE_CONFIRM_ANSWER(OPTIONAL, kind) \
    OPTIONAL(kind, "the window that asks the question sets its answer as it asks", void())

// What OK runs, by kind, in the subsystems that own the questions (an answer left empty does
// nothing); and the texts they compose, which the windows that ask fill when they are built.
#define VELTRANE_CONFIRM_HOOKS(GROUP, HOOK, UI_HOOK, OPTIONAL)                                          \
    GROUP(OnConfirm, VELTRANE_CONFIRM_ANSWERED(VELTRANE_CONFIRM_ANSWER, OPTIONAL))                       \
    /* The exchange's cost: the selected tile's land price times the multiplier, plus the target's  */ \
    /* when the target is built. */                                                                      \
    UI_HOOK(MoveTileCost, float())                                                                       \
    UI_HOOK(ResearchLabLevelUpText, std::string())                                                       \
    UI_HOOK(TradeCenterUpgradeText, std::string())
struct ConfirmHooks {
    VELTRANE_HOOKS(ConfirmHooks, "ConfirmHooks", VELTRANE_CONFIRM_HOOKS)
};

// The answer of a question its owner answers; null for one the dialog answers itself.
std::function<void()>* ConfirmAnswer(ConfirmHooks& hooks, NeedConfirmEnum kind);

// Fills the action of one kind.
void SetConfirmAction(game::GameContext& context, NeedConfirmEnum kind, std::function<void()> action);

// The component of the window "ConfirmWindow".
class ConfirmWindowClass final : public engine::Component {
public:
    // Asks `kind`: stores it and opens the dialog (or queues it while another question is shown).
    static void Ask(game::GameContext& context, NeedConfirmEnum kind);
    // Opens the dialog for the stored kind.
    static void Open(game::GameContext& context);
    static void ClickButton(game::GameContext& context, bool IsConfirm);
    // Shows the next waiting question once nothing else is shown.
    static void ServeWaiting(game::GameContext& context);
    // The question's text for a kind, translated.
    static std::string QuestionText(game::GameContext& context, NeedConfirmEnum kind);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    engine::Routine FitBackground();
};

}  // namespace veltrane::ui
