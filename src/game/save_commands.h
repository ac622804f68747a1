#pragma once

#include "game/command.h"

#include <memory>
#include <string>

// A save asked for (the quick-save button, the save window, the automatic save) as a command: the
// day clock's hand-over of a save takes frames from the passes, so a journal's play must ask for
// it on the frame the game did. Deleting a save changes the settings' save index, a command too.
namespace veltrane::game {

// `save SLOT`: a save of the running city to the slot of that base name (Save1 ...), or the
// automatic save for `AutoSave`, taken up by the day clock's next pass.
std::unique_ptr<Command> SaveCommand(std::string slot);

// `delete-save FILE`: a save's file, its screenshot and its entry of the save index (FILE its
// file name there) deleted; a save the index does not hold is refused.
std::unique_ptr<Command> DeleteSaveCommand(std::string file);

void RegisterSaveVerbs(CommandVerbs& verbs);

}  // namespace veltrane::game
