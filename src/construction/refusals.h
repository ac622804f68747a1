#pragma once

#include "game/command.h"

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

namespace veltrane::construction {

// A refusal shown as an alert: its text key, the particulars in plain words, and the values of
// the text's placeholders.
inline game::Refusal Refuse(std::string_view key, std::string detail,
                             std::initializer_list<std::pair<std::string, std::string>> values = {}) {
    return game::Refusal{std::string(key), std::move(detail), std::vector<std::pair<std::string, std::string>>(values)};
}

// A refusal shown as a one-line notice (terrain and neighbour rules).
inline game::Refusal RefuseWithNotice(std::string_view key, std::string detail,
                                       std::initializer_list<std::pair<std::string, std::string>> values = {}) {
    game::Refusal refusal = Refuse(key, std::move(detail), values);
    refusal.notice = true;
    return refusal;
}

// A refusal the player is not told of: the action just does not happen.
inline game::Refusal RefuseSilently(std::string detail) { return game::Refusal{std::string(), std::move(detail)}; }

}  // namespace veltrane::construction
