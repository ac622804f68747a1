#pragma once

#include "game/command.h"
#include "game/game_context.h"
#include "game/name_word.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

// The name the player gives the city, a command so the journal plays a naming again as it went (a
// district's is the economy's `rename-district`).
namespace veltrane::windows {

// The refusal of a command while no city is open.
std::optional<game::Refusal> CheckCityOpen(game::GameContext& context);

// "city-name NAME": the city's name. The first naming of a new city has the secretary answer,
// marks the city named and, on the tutorial map, asks whether to play the tutorial.
class CityNameCommand final : public game::Command {
public:
    explicit CityNameCommand(std::string name) : name_(std::move(name)) {}
    std::string Describe() const override { return "city-name " + game::NameWord(name_); }
    game::CommandQuote Check(game::GameContext& context) const override;
    void Execute(game::GameContext& context) override;

private:
    std::string name_;
};

// "save-title NAME": the title of the save slot the running city is written to next (the new
// slot's name the player typed).
class SaveTitleCommand final : public game::Command {
public:
    explicit SaveTitleCommand(std::string title) : title_(std::move(title)) {}
    std::string Describe() const override { return "save-title " + game::NameWord(title_); }
    game::CommandQuote Check(game::GameContext& context) const override;
    void Execute(game::GameContext& context) override;

private:
    std::string title_;
};

// "rename-save FILE NAME": the title of a save in the save index (FILE its file name there),
// written to the settings file; the running city takes it when FILE is its own slot. A file the
// index does not hold keeps nothing.
class RenameSaveCommand final : public game::Command {
public:
    RenameSaveCommand(std::string file, std::string title) : file_(std::move(file)), title_(std::move(title)) {}
    std::string Describe() const override { return "rename-save " + game::NameWord(file_) + " " + game::NameWord(title_); }
    game::CommandQuote Check(game::GameContext& context) const override;
    void Execute(game::GameContext& context) override;

private:
    std::string file_;
    std::string title_;
};

// The key of the refusal of an empty name, also the naming window's placeholder then.
inline constexpr std::string_view kEmptyName = "不能为空";

void RegisterNamingVerbs(game::CommandVerbs& verbs);

}  // namespace veltrane::windows
