/*
 * Binds the owner's click to Save, which closes the windows, asks the game manager for a slot and
 * runs the save command; with no slot left the player gets an alert and no command runs.
 */
#include "windows/quick_save.h"

#include "engine/object.h"
#include "kit/kit.h"
#include "game/game_manager.h"
#include "game/save_commands.h"
#include "ui/window_tool.h"
#include "windows/ui_nodes.h"

namespace veltrane::windows {

void QuickSave::Start() {
    kit::OnClick(&Owner(), [this] { Save(); });
}

void QuickSave::Save() {
    ui::WindowTool::CloseButtonFuncStatic(context_, true);
    const std::optional<std::string> slot = game::GameManagerOf(context_).QuickSaveSlot();
    if (!slot) {
        context_.Get<game::GameNotices>().Alert(game::save_texts::kSlotsFull, "");
        return;
    }
    const std::unique_ptr<game::Command> save = game::SaveCommand(*slot);
    game::RunCommand(context_, *save);
}

}  // namespace veltrane::windows
