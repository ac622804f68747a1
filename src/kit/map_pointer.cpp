/*
 * Reduces the interface objects under a screen point to three flags for the map, which start true
 * and are only ever cleared, so overlapping hits add up their restrictions.
 */
#include "kit/map_pointer.h"

#include "engine/engine.h"
#include "engine/object.h"
#include "engine/pointer_system.h"
#include "engine/ui/ui_system.h"
#include "kit/kit.h"

#include <vector>

namespace veltrane::kit {
namespace {

bool PartOfAWindow(const engine::Object& hit) {
    // Starts at the hit itself, so a window's own root counts as well as its descendants.
    for (const engine::Object* node = &hit; node; node = node->Parent()) {
        if (node->CompareTag(kWindowTag)) return true;
    }
    return false;
}

}  // namespace

MapPointer MapPointerUnder(std::span<engine::Object* const> hits) {
    MapPointer through;
    for (const engine::Object* hit : hits) {
        if (!hit) continue;
        if (hit->CompareTag(kNoMoveAndNoClickTag)) return {false, false, false};
        // No early return here: a later hit may still clear scroll or move.
        if (hit->CompareTag(kNoClickTag) || PartOfAWindow(*hit)) through.click = false;
        if (hit->Name() == "Scroll View") through.click = through.scroll = false;
    }
    return through;
}

MapPointer MapPointerAt(engine::Engine& engine, engine::Vec2 screen) {
    std::vector<engine::Object*> hits;
    engine.Ui().Raycast(screen, hits);
    MapPointer through = MapPointerUnder(hits);
    const engine::PointerSystem& pointer = engine.Pointer();
    if (pointer.FramePosition() == screen) {
        const MapPointer found = MapPointerUnder(pointer.FrameHits());
        // Each flag needs both readings: {true, true, true} now and {false, true, true} from the
        // frame give {false, true, true}.
        through = {through.click && found.click, through.move && found.move, through.scroll && found.scroll};
    }
    return through;
}

}  // namespace veltrane::kit
