#include "windows/quick_save.h"

#include "engine/object.h"
#include "game/game_manager.h"
#include "ui/window_tool.h"
#include "windows/ui_nodes.h"

namespace veltrane::windows {

void QuickSave::Start() {
    BindClick(&Owner(), [this] { Save(); });
}

void QuickSave::Save() {
    ui::WindowTool::CloseButtonFuncStatic(context_, true);
    game::GameManagerOf(context_).QuickSave();
}

}  // namespace veltrane::windows
