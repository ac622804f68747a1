/*
 * Keeps one mark object below the owner switched on or off to match a flag shared through
 * HudWidgetsState.
 */
#include "windows/gov_office_window.h"

#include "windows/hud_widgets_state.h"

namespace veltrane::windows {

void GovOfficeWindowClass::Awake() {
    if (engine::Object* mark = Owner().Find(markPath_)) mark->SetActive(false);
}

void GovOfficeWindowClass::Update() {
    if (engine::Object* mark = Owner().Find(markPath_)) mark->SetActive(context_.Get<HudWidgetsState>().cityLevelMarkShown);
}

}  // namespace veltrane::windows
