#pragma once

#include "engine/ui/text_value.h"

#include <string>
#include <string_view>

namespace veltrane::engine {
class Engine;
}
namespace veltrane::state {
class GameContext;
}

namespace veltrane::startup {

// The interface's texts through the game's one lookup, in the language of the settings at the
// moment each text is resolved, with numbers in the game's short form.
class GameTextResolver final : public engine::ui::TextResolver {
public:
    explicit GameTextResolver(state::GameContext& context) : context_(context) {}

    std::string Translate(std::string_view key) const override;
    std::string FormatNumber(double value, int decimals, bool plusSymbol) const override;

private:
    state::GameContext& context_;
};

// Sets the interface's language: the settings' code, the faces of that language, and every text
// node resolved again. The number of texts whose words changed.
std::size_t ApplyLanguage(engine::Engine& engine, state::GameContext& context);

}  // namespace veltrane::startup
