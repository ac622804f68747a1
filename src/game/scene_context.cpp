/*
 * Finds the context with a dynamic_cast of the hosted object, so an object of another type throws
 * as well.
 */
#include "game/scene_context.h"

#include "engine/engine.h"

namespace veltrane::game {

GameContext& ContextOf(const engine::Component& component) {
    auto* context = dynamic_cast<GameContext*>(component.Host().Hosted());
    if (context == nullptr) throw MissingPart(typeid(GameContext));
    return *context;
}

}  // namespace veltrane::game
