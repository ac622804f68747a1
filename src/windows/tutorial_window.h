#pragma once

#include "engine/component.h"
#include "engine/engine.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "game/game_context.h"
#include "windows/tutorial.h"

#include <optional>
#include <vector>

// The tutorial as the player meets it: the HUD's panel naming the step under way, the routine that
// tests and pays the steps, and the window that explains a step.
namespace veltrane::windows {

// The steps of this game scene (rebuilt with each) and what the window shows.
struct TutorialState {
    std::vector<TutorialStep> Tutorials;
    int32_t DoingIndex = 0;
    std::optional<std::size_t> CurrentTutorial;
    int32_t CurrentIndex = 0;
    bool IsInCurrentPage = false;
};

// The routine of the HUD's panel (TutorialManager.UpdateByFame).
class TutorialManagerComponent final : public engine::Component {
public:
    // Ends the routine and hides the panel.
    void CloseTutorialMethod();

protected:
    void Awake() override;

private:
    engine::Routine UpdateByFame();
    // One walk over the steps: the label of the current one, its window, its test and payment.
    engine::Routine Walk(bool& complete);
};

class TutorialWindow final : public engine::Component {
public:
    void DisplayTutorial();
    void FindTutorial(int32_t InputIndex);
    void PreviousTurorial() { FindTutorial(CurrentIndex() - 1); }
    void NextTurorial() { FindTutorial(CurrentIndex() + 1); }
    // Closes the tutorial for good, after the player's confirmation.
    void CloseTutorial();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    int32_t CurrentIndex();
    // The window's height from its step: the picture's place only when there is a picture.
    void FitToStep();
};

// The panel on the HUD, the window under the window root, and the hooks of the clock, the back
// action, the construction gates and the closing question.
void BuildTutorial(engine::Engine& engine, game::GameContext& context, engine::Object& hud, engine::Object& windowRoot);

}  // namespace veltrane::windows
