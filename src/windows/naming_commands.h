#pragma once

#include "game/command.h"
#include "game/game_context.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

// The names the player gives: the city's and a district's. Each is a command, so the journal
// plays a naming again as it went.
namespace veltrane::windows {

// A name as one word of a command file: bytes up to the blank, "%" and "#" (and DEL) as "%XX",
// so a name with blanks or a comment sign reads back as it was typed; "%" alone is the empty name.
std::string NameWord(std::string_view name);
// The name of such a word; none when a "%" is not followed by two hex digits.
std::optional<std::string> NameFromWord(std::string_view word);

// A command made from a name word, or why the word is no name.
template <class Make>
game::CommandParse CommandOfName(std::string_view word, Make make) {
    std::optional<std::string> name = NameFromWord(word);
    if (!name) return std::string("a '%' of the name is not followed by two hex digits");
    return std::unique_ptr<game::Command>(make(std::move(*name)));
}

// The refusal of a command while no city is open.
std::optional<game::Refusal> CheckCityOpen(game::GameContext& context);

// "city-name NAME": the city's name. The first naming of a new city has the secretary answer,
// marks the city named and, on the tutorial map, asks whether to play the tutorial.
class CityNameCommand final : public game::Command {
public:
    explicit CityNameCommand(std::string name) : name_(std::move(name)) {}
    std::string Describe() const override { return "city-name " + NameWord(name_); }
    std::optional<game::Refusal> Check(game::GameContext& context) const override;
    void Execute(game::GameContext& context) override;

private:
    std::string name_;
};

// "district-name KIND INDEX NAME": the INDEX-th name (from 0) of the districts of a kind.
class RangeNameCommand final : public game::Command {
public:
    RangeNameCommand(std::string kind, int32_t index, std::string name)
        : kind_(std::move(kind)), index_(index), name_(std::move(name)) {}
    std::string Describe() const override;
    std::optional<game::Refusal> Check(game::GameContext& context) const override;
    void Execute(game::GameContext& context) override;

private:
    std::string kind_;
    int32_t index_;
    std::string name_;
};

// The key of the refusal of an empty name, also the naming window's placeholder then.
inline constexpr std::string_view kEmptyName = "不能为空";

void RegisterNamingVerbs(game::CommandVerbs& verbs);

}  // namespace veltrane::windows
