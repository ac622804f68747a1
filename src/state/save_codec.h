#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "state/byte_buffer.h"
#include "state/game_data.h"
#include "state/record_codec.h"

namespace veltrane::state {

// The save file of a city: a gzip stream holding one MessagePack map, the city's GameData
// with its map, tiles and sub-records.

// A save's content may not decompress to more than this.
inline constexpr std::size_t kMaxSaveContentBytes = std::size_t{512} << 20;
// The deflate level of saves: the fastest, since a city saves many times its bytes and
// any level is read alike.
inline constexpr int kSaveCompressionLevel = 1;
// A save's content is compressed in gzip members of this much (the last one less), so that
// a large city is never held whole as MessagePack, and its members are compressed and inflated
// a few at once.
inline constexpr std::size_t kSaveMemberBytes = std::size_t{16} << 20;

// The MessagePack content of a save, by the record rules alone.
ByteBuffer EncodeCity(const GameData& city);
Decoded<GameData> DecodeCity(std::span<const uint8_t> content);

// The bytes of a save file, and a save file read back, decompressed into the decoder piece by
// piece. A damaged, truncated or hostile file yields no city and a one-line reason, and so does
// a city that reads but is not one the game can open (CityShapeProblem).
ByteBuffer EncodeSave(const GameData& city);
Decoded<GameData> DecodeSave(std::span<const uint8_t> file);

}  // namespace veltrane::state
