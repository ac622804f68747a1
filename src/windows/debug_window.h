#pragma once

#include "engine/component.h"
#include "engine/engine.h"
#include "engine/object.h"
#include "game/game_context.h"

#include <string_view>

// The maintainers' developer panel behind the HUD's developer button (developer mode only): the
// settings' developer switches, grants to the running city, windows opened directly and the dump
// of the texts without a translation.
namespace veltrane::windows {

// Written into the data folder by the panel's dump.
inline constexpr std::string_view kUnTransTextFile = "UnTransText.txt";

class DebugWindowClass final : public engine::Component {
public:
    // The button of that row (0 to 18) clicked.
    void Click(std::size_t row);

protected:
    void OnEnable() override;

private:
    bool textsWritten_ = false;
};

void BuildDebugWindow(engine::Engine& engine, game::GameContext& context, engine::Object& windowRoot);

}  // namespace veltrane::windows
