#include "localisation/text_context.h"

#include <array>
#include <charconv>

namespace veltrane::localisation {

std::string FigureText(float value) {
    if (value == 0) {
        return "0";  // also for -0, which would print its sign
    }
    std::array<char, 32> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return std::string(buffer.data(), result.ptr);
}

}  // namespace veltrane::localisation
