#include "engine/audio.h"

#include <SDL.h>

#include <cmath>
#include <cstring>

namespace veltrane::engine {

std::optional<SoundClip> DecodeWav(std::span<const std::uint8_t> bytes, std::string name) {
    if (bytes.empty() || bytes.size() > std::size_t(INT32_MAX)) return std::nullopt;
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_AudioSpec source{};
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    if (!stream || !SDL_LoadWAV_RW(stream, 1, &source, &buffer, &length)) return std::nullopt;

    int channels = source.channels >= 2 ? 2 : 1;
    SDL_AudioCVT convert;
    std::optional<SoundClip> clip;
    if (SDL_BuildAudioCVT(&convert, source.format, source.channels, source.freq, AUDIO_S16SYS, Uint8(channels),
                          source.freq) >= 0) {
        std::vector<Uint8> work(std::size_t(length) * std::size_t(convert.len_mult));
        std::memcpy(work.data(), buffer, length);
        convert.buf = work.data();
        convert.len = static_cast<int>(length);
        if (SDL_ConvertAudio(&convert) == 0) {
            clip = SoundClip{std::move(name), source.freq, channels, {}};
            clip->samples.resize(std::size_t(convert.len_cvt) / 2);
            std::memcpy(clip->samples.data(), work.data(), clip->samples.size() * 2);
        }
    }
    SDL_FreeWAV(buffer);
    return clip;
}

void SilentAudio::PlayMusic(std::shared_ptr<const SoundClip> clip) {
    music_ = std::move(clip);
    position_ = 0;
    paused_ = false;
    ended_ = false;
}

void SilentAudio::Update(double deltaSeconds) {
    if (!MusicPlaying()) return;
    double length = music_->LengthSeconds();
    position_ += deltaSeconds;
    if (position_ < length) return;
    if (looping_ && length > 0) {
        position_ = std::fmod(position_, length);
    } else {
        ended_ = true;
    }
}

}  // namespace veltrane::engine
