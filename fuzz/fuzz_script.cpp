// Input scripts are written by hand; whatever a file holds, reading it must end in steps or in one
// message naming the line, and playing what was read must never fail.
#include "engine/script.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace veltrane::engine;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    auto parsed = ParseScript(text, "fuzz.txt");
    if (!parsed.script) {
        if (parsed.error.rfind("fuzz.txt:", 0) != 0) std::abort();
        return 0;
    }
    ScriptPlayer player(*parsed.script);
    auto locate = [](std::string_view path) -> std::optional<Vec2> {
        if (path.size() % 2 == 0) return std::nullopt;
        return Vec2{float(path.size()), 1};
    };
    for (int frame = 0; frame < 200 && !player.Finished(); ++frame) {
        auto next = player.Next(1.0 / 60, locate);
        if (!next.error.empty()) break;
    }
    return 0;
}
