#include "state/city_hash.h"

#include "state/save_codec.h"

#include <cstdio>

namespace veltrane::state {

std::string CityHash(const GameData& city) {
    const ByteBuffer content = EncodeCity(city);
    uint64_t hash = 0xcbf29ce484222325ull;
    for (const uint8_t byte : content.view()) {
        hash ^= byte;
        hash *= 0x100000001b3ull;
    }
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

std::string PlayHash(const GameData& city) {
    // The records are shared, not copied: only the moment differs from the city itself.
    GameData played = city;
    played.SaveDate = DateTime{};
    return CityHash(played);
}

}  // namespace veltrane::state
