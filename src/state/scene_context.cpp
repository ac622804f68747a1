/*
 * Finds the GameContext by a dynamic cast of what the component's host holds, and throws
 * MissingPart when the cast gives null.
 */
#include "state/scene_context.h"

#include "engine/engine.h"

namespace veltrane::state {

GameContext& ContextOf(const engine::Component& component) {
    auto* context = dynamic_cast<GameContext*>(component.Host().Hosted());
    if (context == nullptr) throw MissingPart(typeid(GameContext));
    return *context;
}

}  // namespace veltrane::state
