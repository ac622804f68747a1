/*
 * Turns saving, deleting and titling a save into commands that a window can make directly or a
 * command file can spell as a verb. The verbs decode their words and build the same command
 * objects as the factory functions do. Check refuses what cannot be done now, and Execute relies
 * on that answer, so it must not run after a refusal. Files and titles pass through NameWord in
 * Describe and NameFromWord in the verbs, which keeps a described command readable as a command.
 */
#include "game/save_commands.h"

#include "engine/files.h"
#include "game/command_checks.h"
#include "game/game_manager.h"
#include "game/name_word.h"
#include "state/save_slots.h"

namespace veltrane::game {
namespace {

class Save final : public Command {
public:
    explicit Save(std::string slot) : slot_(std::move(slot)) {}

    // The slot is written as it stands, and the verb takes it back without decoding, unlike the
    // files and titles below.
    std::string Describe() const override { return "save " + slot_; }

    CommandQuote Check(GameContext& context) const override {
        if (auto closed = CheckCityOpen(context)) return closed;
        if (!state::IsSlotBaseName(slot_)) return Refusal{"", slot_ + " is not a save slot"};
        return std::nullopt;
    }

    void Execute(GameContext& context) override {
        GameManager& manager = GameManagerOf(context);
        // The automatic save has its own request and leaves the selected file name untouched.
        if (slot_ == state::kAutoSaveBase) {
            manager.AutoSave();
            return;
        }
        // saveGame takes no slot, so the name is selected before the save is asked for.
        manager.SetSelectFileName(slot_);
        manager.saveGame();
    }

private:
    std::string slot_;
};

class DeleteSave final : public Command {
public:
    explicit DeleteSave(std::string file) : file_(std::move(file)) {}

    // Encoding keeps the file one argument: "My City" is written as "delete-save My%20City", where
    // a plain blank would make two words and the verb would refuse them.
    std::string Describe() const override { return "delete-save " + NameWord(file_); }

    CommandQuote Check(GameContext& context) const override {
        // An index key names a file of the save folder itself, never one elsewhere.
        if (!engine::IsPlainFileName(file_)) return Refusal{"", "not a save file name: " + file_};
        GameManager* manager = context.Find<GameManager>();
        // Without a game manager there is no index to look in, so the answer is the same as for an
        // unknown file.
        if (!manager || !manager->SysData().SaveDataDics->contains(file_)) return Refusal{"", "no save is named " + file_};
        return std::nullopt;
    }

    // A file that cannot be removed is told to the player, and its entry stays.
    void Execute(GameContext& context) override { GameManagerOf(context).DeleteSave(file_); }

private:
    std::string file_;
};

class SaveTitle final : public Command {
public:
    explicit SaveTitle(std::string title) : title_(std::move(title)) {}
    std::string Describe() const override { return "save-title " + NameWord(title_); }

    CommandQuote Check(GameContext& context) const override {
        if (auto closed = CheckCityOpen(context)) return closed;
        return CheckName(title_);
    }

    // Only the open city changes here; neither the save index nor a file is written by this
    // command.
    void Execute(GameContext& context) override { CityOf(context).DisplayName = state::Text(title_); }

private:
    std::string title_;
};

// Changes a title in the save index and, when the file belongs to the running city's slot, in the
// city too. Unlike save-title it needs no open city.
class RenameSave final : public Command {
public:
    RenameSave(std::string file, std::string title) : file_(std::move(file)), title_(std::move(title)) {}
    std::string Describe() const override { return "rename-save " + NameWord(file_) + " " + NameWord(title_); }

    CommandQuote Check(GameContext& context) const override {
        if (auto bad = CheckName(title_)) return bad;
        GameManager* manager = context.Find<GameManager>();
        if (!manager || !manager->SysData().SaveDataDics->find(file_)) return Refusal{"", "no save is named " + file_};
        return std::nullopt;
    }

    void Execute(GameContext& context) override {
        GameManager& manager = GameManagerOf(context);
        // Check has found this entry before; the pointer is used without another test, so a rename
        // must be checked against the same index it runs on.
        state::SaveIndexEntry* entry = manager.SysData().SaveDataDics->find(file_);
        (*entry)->insert_or_assign("DisplayName", state::SaveIndexValue(state::Text(title_)));
        // Without this step the running city would keep its old DisplayName while the index shows
        // the new one. An empty slot name means no match is tried, so a city without a slot is
        // left alone.
        if (!manager.RunningCitySlot().empty() && state::GetSaveBaseName(file_) == manager.RunningCitySlot()) {
            manager.PlayerGameData().DisplayName = state::Text(title_);
        }
        // Comes after the index change, so that the settings are saved with the new title.
        manager.saveSystemData();
    }

private:
    std::string file_;
    std::string title_;
};

}  // namespace

std::unique_ptr<Command> SaveTitleCommand(std::string title) { return std::make_unique<SaveTitle>(std::move(title)); }

std::unique_ptr<Command> RenameSaveCommand(std::string file, std::string title) {
    return std::make_unique<RenameSave>(std::move(file), std::move(title));
}

std::unique_ptr<Command> SaveCommand(std::string slot) { return std::make_unique<Save>(std::move(slot)); }

std::unique_ptr<Command> DeleteSaveCommand(std::string file) { return std::make_unique<DeleteSave>(std::move(file)); }

// Each parser checks the number of words first, because the lines after it index args directly.
// Whether the slot, file or title is acceptable is left to the command's Check.
void RegisterSaveVerbs(CommandVerbs& verbs) {
    verbs.Add("save", "SLOT", [](std::span<const std::string> args) -> CommandParse {
        if (args.size() != 1) return std::string("save takes a slot (Save1 ... or AutoSave)");
        return SaveCommand(args[0]);
    });
    verbs.Add("delete-save", "FILE", [](std::span<const std::string> args) -> CommandParse {
        if (args.size() != 1) return std::string("delete-save takes a save's file (as the save index names it)");
        std::optional<std::string> file = NameFromWord(args[0]);
        if (!file) return std::string("a '%' of the file is not followed by two hex digits");
        return DeleteSaveCommand(std::move(*file));
    });
    verbs.Add("save-title", "NAME", [](std::span<const std::string> args) -> CommandParse {
        if (args.size() != 1) return std::string("save-title takes one name (blanks as %20)");
        return CommandOfName(args[0], [](std::string name) { return SaveTitleCommand(std::move(name)); });
    });
    verbs.Add("rename-save", "FILE NAME", [](std::span<const std::string> args) -> CommandParse {
        if (args.size() != 2) return std::string("rename-save takes a save's file and a name (blanks as %20)");
        const std::optional<std::string> file = NameFromWord(args[0]);
        if (!file) return std::string("a '%' of the file is not followed by two hex digits");
        // The lambda may hold the file by reference because CommandOfName calls it before
        // returning, and RenameSaveCommand receives its own copy.
        return CommandOfName(args[1], [&](std::string name) { return RenameSaveCommand(*file, std::move(name)); });
    });
}

}  // namespace veltrane::game
