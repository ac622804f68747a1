#pragma once

#include <functional>
#include <string_view>
#include <utility>

#include "game/game_context.h"

namespace veltrane::game {

// Where one running game's developer trace goes: nowhere until a maintainer's run gives it a
// writer (--trace-log, simulate --trace). A part of the context, so two games in one process
// each trace to their own.
class TraceSink {
public:
    using Writer = std::function<void(std::string_view line)>;

    void SetWriter(Writer writer) { writer_ = std::move(writer); }
    void operator()(std::string_view line) const {
        if (writer_) writer_(line);
    }

private:
    Writer writer_;
};

inline void Trace(GameContext& context, std::string_view line) { context.Get<TraceSink>()(line); }

}  // namespace veltrane::game
