#include "windows/gov_office_window.h"

#include "windows/hud_widgets_state.h"

namespace veltrane::windows {

void GovOfficeWindowClass::Awake() {
    Gantanhao = Owner().Find("Bg/Content/CityLevel/Gantanhao");
    if (Gantanhao) Gantanhao->SetActive(false);
}

void GovOfficeWindowClass::Update() {
    if (Gantanhao) Gantanhao->SetActive(context_.Get<HudWidgetsState>().cityLevelMarkShown);
}

}  // namespace veltrane::windows
