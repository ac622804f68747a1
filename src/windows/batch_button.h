#pragma once

#include "engine/component.h"
#include "engine/object.h"
#include "game/game_context.h"
#include "kit/window_ids.h"

#include <array>
#include <optional>
#include <string_view>

namespace veltrane::windows {

// The batch-tools button (BatchButtonClass): hovering it shows the four batch tools, which hide
// again 0.5 s after the pointer has left both the button and the tools; a right click (a tap on a
// phone) pins them open until the next one or a tool's click. Each tool opens its window, refused
// below the city level that unlocks them or, for moving, without the exchange research.
class BatchButtonClass final : public engine::Component {
public:
    explicit BatchButtonClass(game::GameContext& context) : context_(context) {}

    static constexpr int BatchUnlockLevel = 2;
    // The windows of the four tools, in the tools' order, and the quick level-up tool beside them.
    static constexpr std::array<std::string_view, 5> kToolWindows{kit::kBatchBuildWindow, kit::kBatchDestroyWindow,
                                                                  kit::kBatchMoveWindow, kit::kAllDestroyWindow,
                                                                  kit::kQuickLevelUpWindow};
    // Whether any tool's window is in the game; a tool without one is never shown.
    static bool AnyToolInGame(game::GameContext& context);

    engine::Object* batchBuildButton = nullptr;
    engine::Object* batchDestoryButton = nullptr;
    engine::Object* BatchMoveButton = nullptr;
    engine::Object* AllDestoryButton = nullptr;
    engine::Object* QuickLevelUpButton = nullptr;
    float showDuration = 0.5f;
    // Preset by the scene, else the platform's.
    std::optional<bool> isMobileMode;

    bool isOverMainComponent = false;
    bool isOverAnyButton = false;
    bool buttonsVisible = false;
    bool isClickedOpen = false;
    float hideTimer = 0;

    // Binds the tools set since the component was made, and hides them.
    void Bind();
    void ShowButtons();
    void HideButtons();
    // The pointer over one of the tools (bound on each tool).
    void OnButtonEnter();
    void OnButtonExit();
    // A click on the main button with that mouse button (a tap counts as the left one).
    void ClickMain(bool rightButton);

    void OnBuildButtonClick();
    void OnDestoryButtonClick();
    void OpenBatchMoveWindow();
    void OpenAllDestoryWindow();
    void OpenQuickLevelUpWindow();

protected:
    void Awake() override;
    void Update() override;
    void OnPointerEnter(const engine::PointerEventData&) override;
    void OnPointerExit(const engine::PointerEventData&) override;
    void OnPointerClick(const engine::PointerEventData& data) override;

private:
    std::array<engine::Object*, 5> Tools() const {
        return {batchBuildButton, batchDestoryButton, BatchMoveButton, AllDestoryButton, QuickLevelUpButton};
    }
    void OpenBuildWindow();
    void OpenDestoryWindow();
    void OpenAfterClosingAll(std::string_view window);

    game::GameContext& context_;
};

// What a tool button passes on to the batch-tools button: the pointer entering and leaving it.
class BatchToolHover final : public engine::Component {
public:
    BatchButtonClass* owner = nullptr;

protected:
    void OnPointerEnter(const engine::PointerEventData&) override;
    void OnPointerExit(const engine::PointerEventData&) override;
};

}  // namespace veltrane::windows
