#include "game/save_commands.h"

#include "game/game_manager.h"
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

}  // namespace

std::unique_ptr<Command> SaveCommand(std::string slot) { return std::make_unique<Save>(std::move(slot)); }

void RegisterSaveVerbs(CommandVerbs& verbs) {
    verbs.Add("save", "SLOT", [](std::span<const std::string> args) -> CommandParse {
        if (args.size() != 1) return std::string("save takes a slot (Save1 ... or AutoSave)");
        return SaveCommand(args[0]);
    });
}

}  // namespace veltrane::game
