/*
 * Builds the loading screen of the game scene, a backdrop with a message, a bar and a percentage,
 * and installs the two hooks through which progress reports reach it. The hooks hold weak
 * references to the nodes, so a call that arrives after a node is gone leaves it alone. The object
 * that carries the scene's input is created last.
 */
#include "startup/title_scenes.h"

#include "engine/engine.h"
#include "engine/object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/weak_ref.h"
#include "game/game_context.h"
#include "kit/kit.h"
#include "map/map_hooks.h"
#include "startup/game_scene_hooks.h"
#include "startup/game_scene_input.h"
#include "startup/scene_names.h"
#include "startup/scene_window_hooks.h"

#include <algorithm>

namespace veltrane::startup {

using engine::Object;
using engine::ui::TextValue;
using kit::Style;

void BuildGameSceneInterface(engine::Engine& engine, game::GameContext& context) {
    const SceneInterface ui = MakeSceneInterface(engine, context, kGameScene);
    Object& canvas = *ui.canvas;
    Object& loading = kit::Fill(engine, canvas, "LoadingBg", Style::kBackdrop);
    loading.SetTag("NoMoveAndNoClick");
    Object& label = kit::Label(engine, loading, "LoadingText", TextValue::Key("读取中"), {0.5f, 0.5f}, {0, -110},
                               {1600, 100}, {.size = 44, .colour = Style::kTextOnDark});
    Object& bar = kit::Fill(engine, loading, "LoadingBar", {0.5f, 0.5f}, {0, 20}, {1200, 40}, Style::kPageDark);
    Object& fill = engine.CreateObject("Fill", &bar);
    auto& fillRect = fill.AddComponent<engine::ui::RectTransform>();
    // The fill hangs on the bar's left edge with no size of its own, so its width comes from the
    // right anchor alone: an anchor of 0.4 fills 40 percent of the bar.
    fillRect.SetAnchors({0, 0}, {0, 1});
    fillRect.SetSizeDelta({0, 0});
    fill.AddComponent<engine::ui::Image>().SetColor(Style::kSelected);
    Object& percent = kit::Label(engine, bar, "Percent", TextValue::Literal("0%"), {0, 0}, {0, 50}, {1200, 50},
                                 {.size = 30, .colour = Style::kTextOnDark});

    GameSceneHooks& hooks = context.Get<GameSceneHooks>();
    const engine::WeakRef<Object> labelRef(&label);
    const engine::WeakRef<Object> percentRef(&percent);
    const engine::WeakRef<engine::ui::RectTransform> fillRef(&fillRect);
    const engine::WeakRef<Object> loadingRef(&loading);
    hooks.LoadingScreen.LoadingBarChange = [labelRef, percentRef, fillRef](float progress, std::string_view text) {
        // Clamping keeps the fill inside the bar and the figure between 0% and 100%.
        const float shown = std::clamp(progress, 0.0f, 1.0f);
        if (auto* rect = fillRef.Get()) rect->SetAnchors({0, 0}, {shown, 1});
        if (Object* node = percentRef.Get()) {
            // Adding 0.5 before the cast rounds to the nearest whole percent: 0.826 becomes 83.1
            // and shows 83%.
            node->GetComponent<engine::ui::Text>()->SetLiteral(std::to_string(static_cast<int>(shown * 100 + 0.5f)) + "%");
        }
        // An empty text keeps the last message, so a step may report progress alone.
        if (Object* node = labelRef.Get(); node && !text.empty()) {
            node->GetComponent<engine::ui::Text>()->SetLiteral(std::string(text));
        }
    };
    hooks.LoadingScreen.ShowLoadingBg = [loadingRef](bool shown) {
        if (Object* node = loadingRef.Get()) node->SetActive(shown);
    };
    engine.CreateObject("GameSceneInput").AddComponent<GameSceneInput>();
}

}  // namespace veltrane::startup
