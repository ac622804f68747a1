#pragma once

#include "engine/component.h"
#include "engine/object.h"
#include "engine/weak_ref.h"
#include "game/game_context.h"

#include <string_view>

namespace veltrane::windows {

class GridWindowClass;

// QuickBuildButtonManager: the floating "Build", "Move", "Rebuild" and "Destory" buttons just
// below the selected tile while its window shows (the "QuickBuild" setting on), each forwarding to
// the tile window's own action; the group follows the tile and shrinks as the camera zooms out.
class QuickBuildButtonManager final : public engine::Component {
public:
    QuickBuildButtonManager(game::GameContext& context, GridWindowClass& grid) : context_(context), grid_(&grid) {}

    static constexpr float kWorldOffsetY = -0.75f;
    // 2 at the closest zoom, 1 at size 6, 0.5 from size 14 on.
    static float ScaleFor(float orthographicSize);
    void OnClickButton(std::string_view name);

protected:
    void LateUpdate() override;

private:
    game::GameContext& context_;
    engine::WeakRef<GridWindowClass> grid_;
};

void BuildQuickBuildButtons(engine::Engine& engine, game::GameContext& context, engine::Object& canvas, GridWindowClass& grid);

}  // namespace veltrane::windows
