#pragma once

#include "synth.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace veltrane::assets::sound {

// Ogg Vorbis bytes of stereo sound at `quality` (-0.1 to 1); the stream serial is fixed by the
// caller, so the same sound gives the same bytes.
std::vector<std::uint8_t> EncodeOgg(const Pcm& pcm, float quality, int serial);

// What a decoder makes of an Ogg Vorbis file: its length, loudest sample, loudness, how many
// samples reach full scale, when it starts to sound and its longest silence.
struct OggCheck {
    double seconds = 0;
    double peak = 0;
    double rms = 0;
    long clipped = 0;
    double onset = -1;          // seconds until a sample passes 2 % of full scale
    double longestSilence = 0;  // seconds, the longest run of frames below 0.2 % of full scale
    int channels = 0;
    long rate = 0;
};
std::optional<OggCheck> CheckOgg(std::span<const std::uint8_t> bytes);

}  // namespace veltrane::assets::sound
