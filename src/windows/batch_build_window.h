#pragma once

#include "engine/component.h"
#include "engine/object.h"
#include "game/game_context.h"

#include <cstdint>

namespace veltrane::windows {

// "BatchBuildWindow" (BatchBuildManager): its own build page; every 0.2 s the tile under the
// pointer becomes the selected tile, lifted (red where the chosen type may not stand), and each
// release of the left button on the map places the chosen type there through the batch tool's
// placement, which leaves built tiles alone unless the settings allow covering them.
class BatchBuildManager final : public engine::Component {
public:
    explicit BatchBuildManager(game::GameContext& context) : context_(context) {}

    static constexpr double duration = 0.2;
    bool isInThisPage = false;
    int32_t LastSelectTileID = -1;

    // The page's controls.
    void ChooseCategory(const std::string& category);
    void ChooseType(const std::string& type);
    // The selected tile follows the pointer's tile (the refresh of the routine).
    void SelectTile(int32_t id);
    // The release's placement on the selected tile (ClickConfirmGuihua of the batch page).
    void ClickConfirmGuihua();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void DrawPage();
    void LiftSelected();

    game::GameContext& context_;
    double elapsed_ = 1;
    bool clickAllowed_ = true;
};

void BuildBatchBuildWindow(engine::Engine& engine, game::GameContext& context, engine::Object& windowRoot);

}  // namespace veltrane::windows
