#pragma once

#include "game/command.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

// A name the player typed, as one word of a command file.
namespace veltrane::game {

// Bytes up to the blank, "%" and "#" (and DEL) as "%XX", so a name with blanks or a comment sign
// reads back as it was typed; "%" alone is the empty name.
std::string NameWord(std::string_view name);
// The name of such a word; none when a "%" is not followed by two hex digits.
std::optional<std::string> NameFromWord(std::string_view word);

// A command made from a name word, or why the word is no name.
template <class Make>
CommandParse CommandOfName(std::string_view word, Make make) {
    std::optional<std::string> name = NameFromWord(word);
    if (!name) return std::string("a '%' of the name is not followed by two hex digits");
    return std::unique_ptr<Command>(make(std::move(*name)));
}

}  // namespace veltrane::game
