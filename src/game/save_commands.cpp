#include "game/save_commands.h"

#include "engine/files.h"
#include "game/game_manager.h"
#include "game/name_word.h"
#include "state/save_slots.h"

namespace veltrane::game {
namespace {

class Save final : public Command {
public:
    explicit Save(std::string slot) : slot_(std::move(slot)) {}

    std::string Describe() const override { return "save " + slot_; }

    CommandQuote Check(GameContext& context) const override {
        const GameManager* manager = context.Find<GameManager>();
        if (!manager || !manager->PlayerGameDataRef()) return Refusal{"", "no city is open"};
        if (!state::IsSlotBaseName(slot_)) return Refusal{"", slot_ + " is not a save slot"};
        return std::nullopt;
    }

    void Execute(GameContext& context) override {
        GameManager& manager = GameManagerOf(context);
        if (slot_ == state::kAutoSaveBase) {
            manager.AutoSave();
            return;
        }
        manager.SetSelectFileName(slot_);
        manager.saveGame();
    }

private:
    std::string slot_;
};

class DeleteSave final : public Command {
public:
    explicit DeleteSave(std::string file) : file_(std::move(file)) {}

    std::string Describe() const override { return "delete-save " + NameWord(file_); }

    CommandQuote Check(GameContext& context) const override {
        // An index key names a file of the save folder itself, never one elsewhere.
        if (!engine::IsPlainFileName(file_)) return Refusal{"", "not a save file name: " + file_};
        GameManager* manager = context.Find<GameManager>();
        if (!manager || !manager->SysData().SaveDataDics->contains(file_)) return Refusal{"", "no save is named " + file_};
        return std::nullopt;
    }

    // A file that cannot be removed is told to the player, and its entry stays.
    void Execute(GameContext& context) override { GameManagerOf(context).DeleteSave(file_); }

private:
    std::string file_;
};

}  // namespace

std::unique_ptr<Command> SaveCommand(std::string slot) { return std::make_unique<Save>(std::move(slot)); }

std::unique_ptr<Command> DeleteSaveCommand(std::string file) { return std::make_unique<DeleteSave>(std::move(file)); }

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
}

}  // namespace veltrane::game
