#pragma once

#include "game/command.h"

#include <memory>
#include <string>

// A save asked for (the quick-save button, the save window, the automatic save) as a command: the
// day clock's hand-over of a save takes frames from the passes, so a journal's play must ask for
// it on the frame the game did. Deleting or titling a save changes the settings' save index or
// the city, a command too.
namespace veltrane::game {

// `save SLOT`: a save of the running city to the slot of that base name (Save1 ...), or the
// automatic save for `AutoSave`, taken up by the day clock's next pass.
std::unique_ptr<Command> SaveCommand(std::string slot);

// `delete-save FILE`: a save's file, its screenshot and its entry of the save index (FILE its
// file name there) deleted; a save the index does not hold is refused.
std::unique_ptr<Command> DeleteSaveCommand(std::string file);

// "save-title NAME": the title of the save slot the running city is written to next (the new
// slot's name the player typed).
std::unique_ptr<Command> SaveTitleCommand(std::string title);

// "rename-save FILE NAME": the title of a save in the save index (FILE its file name there),
// written to the settings file; the running city takes it when FILE is its own slot. A file the
// index does not hold keeps nothing.
std::unique_ptr<Command> RenameSaveCommand(std::string file, std::string title);

void RegisterSaveVerbs(CommandVerbs& verbs);

}  // namespace veltrane::game
