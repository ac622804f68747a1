/*
 * Encodes the city as a save would and folds the bytes one by one into a 64-bit number, so equal
 * encodings give equal text.
 */
#include "city_hash.h"

#include "state/save_codec.h"

#include <cstdio>

namespace veltrane::app {

std::string CityHash(const state::GameData& city) {
    const state::ByteBuffer content = state::EncodeCity(city);
    uint64_t hash = 0xcbf29ce484222325ull;
    for (const uint8_t byte : content.view()) {
        hash ^= byte;
        hash *= 0x100000001b3ull;
    }
    // Sixteen digits plus the terminating zero; the format pads with leading zeros, so the length
    // never varies.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

}  // namespace veltrane::app
