#pragma once

#include "engine/audio.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace veltrane::engine {

// The longest sound the game decodes: music tracks run about a minute.
inline constexpr double kLongestSoundSeconds = 20 * 60;

// Reads an Ogg Vorbis file's bytes into 16-bit samples (libvorbisfile): mono or more channels, of
// which the first two are kept. Nothing when they are not such a file, when the stream changes its
// channels or rate midway, or when it would run longer than kLongestSoundSeconds.
std::optional<SoundClip> DecodeOgg(std::span<const std::uint8_t> bytes, std::string name);

}  // namespace veltrane::engine
