/*
 * Builds a hidden frame of four red bars under one node, so a single switch shows or hides them
 * together. It then fills two hooks in ClockHooks: one turns the frame on and off, the other reads
 * the day-pause switch from PlatformManager at the time of the call.
 */
#include "windows/red_edge.h"

#include "engine/engine.h"
#include "engine/object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/weak_ref.h"
#include "game/game_context.h"
#include "kit/kit.h"
#include "simulation/clock_hooks.h"
#include "startup/platform_manager.h"

namespace veltrane::windows {

namespace {
constexpr float kEdge = 6;
constexpr engine::Color kRed{0.9f, 0.12f, 0.1f, 0.85f};
}  // namespace

void BuildRedEdge(engine::Engine& engine, game::GameContext& context, engine::Object& canvas) {
    engine::Object& edge = kit::Node(engine, canvas, "RedEdge");
    // Taking the window node's index puts the frame before it among the siblings, so the windows
    // draw over the bars.
    if (engine::Object* windows = canvas.Find("WindowFatherNode")) edge.SetSiblingIndex(windows->SiblingIndex());
    // Top, bottom, left and right, each along its side of the screen.
    const struct {
        const char* name;
        engine::Vec2 anchorMin, anchorMax, size;
    } sides[] = {{"Top", {0, 0}, {1, 0}, {0, kEdge}},
                 {"Bottom", {0, 1}, {1, 1}, {0, kEdge}},
                 {"Left", {0, 0}, {0, 1}, {kEdge, 0}},
                 {"Right", {1, 0}, {1, 1}, {kEdge, 0}}};
    for (const auto& side : sides) {
        engine::Object& bar = kit::Fill(engine, edge, side.name, kRed);
        auto* rect = bar.GetComponent<engine::ui::RectTransform>();
        rect->SetAnchors(side.anchorMin, side.anchorMax);
        // The pivot lies on the anchored edge, so a bar grows inwards: Bottom has pivot (0, 1) and
        // its 6 units reach up from the lower edge.
        rect->SetPivot({side.anchorMin.x, side.anchorMin.y});
        rect->SetAnchoredPosition({0, 0});
        rect->SetSizeDelta(side.size);
        bar.GetComponent<engine::ui::Image>()->SetRaycastTarget(false);
    }
    edge.SetActive(false);
    simulation::ClockHooks& clock = context.Get<simulation::ClockHooks>();
    // The hook holds a weak reference, so a call after the frame is destroyed does nothing.
    const engine::WeakRef<engine::Object> shown(edge);
    clock.DateManagerScene.RedEdge = [shown](bool on) {
        if (engine::Object* node = shown.Get()) node->SetActive(on);
    };
    clock.PlatformManager.OpenDayPause = [&context] { return context.Get<startup::PlatformManager>().OpenDayPause; };
}

}  // namespace veltrane::windows
