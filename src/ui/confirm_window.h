#pragma once

#include "engine/component.h"
#include "game/game_context.h"

#include <array>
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

// What OK runs, by kind, in the subsystems that own the questions; and the texts they compose.
// Each does nothing (or answers "") until its owner fills it. The dialog's own actions
// (RebuildOrDestory, QuitRace, EnableTutorial, QuitGame) run without one.
struct ConfirmHooks {
    std::array<std::function<void()>, kConfirmKinds> OnConfirm;
    // The exchange's cost: the selected tile's land price times the multiplier, plus the target's
    // when the target is built.
    std::function<float()> MoveTileCost;
    std::function<std::string()> ResearchLabLevelUpText;
    std::function<std::string()> TradeCenterUpgradeText;
};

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
