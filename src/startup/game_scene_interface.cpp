#include "startup/title_scenes.h"

#include "engine/engine.h"
#include "engine/object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/weak_ref.h"
#include "game/game_context.h"
#include "map/map_hooks.h"
#include "startup/game_scene_hooks.h"
#include "startup/game_scene_input.h"
#include "startup/scene_names.h"
#include "startup/scene_widgets.h"
#include "startup/scene_window_hooks.h"

#include <algorithm>

namespace veltrane::startup {

using engine::Object;
using engine::ui::TextValue;
namespace colours = widgets::colours;

void BuildGameSceneInterface(engine::Engine& engine, game::GameContext& context) {
    const SceneInterface ui = MakeSceneInterface(engine, context, kGameScene);
    Object& canvas = *ui.canvas;
    Object& loading = widgets::Fill(engine, canvas, "LoadingBg");
    loading.AddComponent<engine::ui::Image>().SetColor(colours::kBackdrop);
    loading.SetTag("NoMoveAndNoClick");
    engine::ui::Text& label = widgets::Label(engine, loading, "LoadingText", TextValue::Key("读取中"), {0.5f, 0.5f},
                                             {-800, -160}, {1600, 100}, 44, colours::kTextLight);
    Object& bar = widgets::Panel(engine, loading, "LoadingBar", {0.5f, 0.5f}, {-600, 0}, {1200, 40}, colours::kPanelDark);
    Object& fill = engine.CreateObject("Fill", &bar);
    auto& fillRect = fill.AddComponent<engine::ui::RectTransform>();
    fillRect.SetAnchors({0, 0}, {0, 1});
    fillRect.SetSizeDelta({0, 0});
    fill.AddComponent<engine::ui::Image>().SetColor(colours::kHighlight);
    engine::ui::Text& percent = widgets::Label(engine, bar, "Percent", TextValue::Literal("0%"), {0, 0}, {0, 50},
                                               {1200, 50}, 30, colours::kTextLight);

    GameSceneHooks& hooks = context.Get<GameSceneHooks>();
    const engine::WeakRef<Object> labelRef(&label.Owner());
    const engine::WeakRef<Object> percentRef(&percent.Owner());
    const engine::WeakRef<engine::ui::RectTransform> fillRef(&fillRect);
    const engine::WeakRef<Object> loadingRef(&loading);
    hooks.LoadingScreen.LoadingBarChange = [labelRef, percentRef, fillRef](float progress, std::string_view text) {
        const float shown = std::clamp(progress, 0.0f, 1.0f);
        if (auto* rect = fillRef.Get()) rect->SetAnchors({0, 0}, {shown, 1});
        if (Object* node = percentRef.Get()) {
            node->GetComponent<engine::ui::Text>()->SetLiteral(std::to_string(static_cast<int>(shown * 100 + 0.5f)) + "%");
        }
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
