#include "ui/ui_parts.h"

#include "ui/confirm_window.h"
#include "ui/game_texts.h"
#include "ui/small_behaviours.h"
#include "ui/templates.h"
#include "ui/tips_window.h"
#include "ui/ui_hooks.h"
#include "ui/ui_state.h"
#include "view/view_parts.h"

namespace veltrane::ui {

game::PartList UiParts() {
    game::PartList parts = view::ViewParts();
    // The texts resolve through the context they are made in.
    parts.Add<UiHooks, ConfirmHooks, ConfirmState, GameTextResolver, UiRoots, WindowStackState, InputGuards, EventState,
              ImageCacheState, PrefabState, TipsState, CursorState>();
    return parts;
}

}  // namespace veltrane::ui
