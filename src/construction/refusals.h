#pragma once

#include "state/command.h"

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

namespace veltrane::construction {

// A refusal shown as an alert: its text key, the particulars in plain words, and the values of
// the text's placeholders.
inline state::Refusal Refuse(std::string_view key, std::string detail,
                             std::initializer_list<std::pair<std::string, std::string>> values = {}) {
    return state::Refusal{std::string(key), std::move(detail), std::vector<std::pair<std::string, std::string>>(values)};
}

// A refusal shown as a one-line notice (terrain and neighbour rules).
inline state::Refusal RefuseWithNotice(std::string_view key, std::string detail,
                                       std::initializer_list<std::pair<std::string, std::string>> values = {}) {
    state::Refusal refusal = Refuse(key, std::move(detail), values);
    refusal.notice = true;
    return refusal;
}

// A refusal the player is not told of: the action just does not happen.
inline state::Refusal RefuseSilently(std::string detail) { return state::Refusal{std::string(), std::move(detail)}; }

}  // namespace veltrane::construction
