#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "state/byte_buffer.h"
#include "state/record_codec.h"
#include "state/system_data.h"

// The settings file: one MessagePack map of SystemData, written by the record rules of the save
// codec but not compressed.
namespace veltrane::state {

// No settings file is larger than this; a larger one is damaged.
inline constexpr std::size_t kMaxSettingsFileBytes = std::size_t{64} << 20;

// A save index value keeps its kind: a text (or nil), an integer, a float32, a timestamp or a bool.
template <>
struct ValueCodec<SaveIndexValue> {
    static void Write(RecordWriter& w, const SaveIndexValue& v);
    static void Read(RecordReader& r, SaveIndexValue& v);
};

ByteBuffer EncodeSettings(const SystemData& settings);
// A damaged, truncated or hostile file yields no record and a one-line reason.
Decoded<SystemData> DecodeSettings(std::span<const uint8_t> file);

}  // namespace veltrane::state
