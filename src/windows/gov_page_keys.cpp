/*
 * Joins the Return key to two callbacks given at construction, asking the first at each press
 * whether the second should run.
 */
#include "windows/gov_page_keys.h"

#include "engine/engine.h"
#include "engine/input.h"
#include "engine/object.h"
#include "game/scene_context.h"
#include "game/trace.h"

namespace veltrane::windows {

void GovPageKeys::Update() {
    if (!Owner().ActiveInHierarchy() || !Owner().Host().Input().GetKeyDown(engine::Key::Return)) return;
    game::Trace(game::ContextOf(*this), "GovPageClass检测到按了回车键");
    if (!haveGov_()) createGov_();
}

}  // namespace veltrane::windows
