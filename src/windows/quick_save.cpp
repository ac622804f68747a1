#include "windows/quick_save.h"

#include "engine/object.h"
#include "kit/kit.h"
#include "game/game_manager.h"
#include "ui/window_tool.h"
#include "windows/ui_nodes.h"

namespace veltrane::windows {

void QuickSave::Start() {
    kit::OnClick(&Owner(), [this] { Save(); });
}

void QuickSave::Save() {
    ui::WindowTool::CloseButtonFuncStatic(context_, true);
    game::GameManagerOf(context_).QuickSave();
}

}  // namespace veltrane::windows
