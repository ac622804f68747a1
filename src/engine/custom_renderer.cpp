/*
 * Enters a custom renderer in the world's renderer list on attach and withdraws it on detach.
 */
#include "engine/custom_renderer.h"

#include "engine/internal/world.h"

namespace veltrane::engine {

void CustomRenderer::Attached(World& world) { world.renderers.AddCustom(*this); }

void CustomRenderer::Detached(World& world) { world.renderers.RemoveCustom(*this); }

}  // namespace veltrane::engine
