#include "windows/game_windows.h"

#include "construction/ui_hooks.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text_shaper.h"
#include "engine/ui/ui_system.h"
#include "localisation/game_fonts.h"
#include "localisation/language_data.h"
#include "windows/grid_window_class.h"
#include "windows/ui_class.h"

namespace veltrane::windows {

GameWindows BuildGameWindows(engine::Engine& engine, state::GameContext& context, engine::Object& canvas) {
    // The faces of the player's language, unless the interface has chosen its own.
    if (engine.Ui().Fonts().regular.empty()) {
        engine::ui::FontSet fonts;
        for (const localisation::FontFace& face : localisation::GameFontFaces(localisation::LanguageOf(context).Language())) {
            fonts.regular.push_back({face.path, face.faceIndex});
        }
        fonts.bold = fonts.regular;
        engine.Ui().SetFonts(std::move(fonts));
    }
    GameWindows windows;
    engine::Object& hud = engine.CreateObject("HUD", &canvas);
    hud.AddComponent<engine::ui::RectTransform>().Stretch();
    windows.hud = &hud.AddComponent<UIClass>(context);

    engine::Object& grid = engine.CreateObject("GridWindow", &canvas);
    grid.AddComponent<engine::ui::RectTransform>().Place({1, 0.5f}, {-30, -40}, {560, 820});
    windows.gridWindow = &grid.AddComponent<GridWindowClass>(context);

    construction::UiHooks& hooks = context.Get<construction::UiHooks>();
    if (!hooks.CloseAllWindows) {
        GridWindowClass* window = windows.gridWindow;
        hooks.CloseAllWindows = [window] { window->CloseWindow(); };
    }
    return windows;
}

}  // namespace veltrane::windows
