#include "engine/sdl/mixer_audio.h"

#include "engine/log.h"

#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace veltrane::engine {

namespace {

constexpr int kMusicChannel = 0;
constexpr int kChannels = 16;

void IgnoreAlsaFault(const char*, int, const char*, int, const char*, ...) {}

// ALSA writes every fault of its device probing to stderr itself; the one line "no sound: ..."
// says what the player needs. The library stays loaded, so SDL's own loading finds it with the
// handler set.
void QuietAlsa() {
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
    if (!alsa) return;
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(Handler);
    if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) set(IgnoreAlsaFault);
}

int MixerVolume(float volume) { return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

}  // namespace

std::unique_ptr<MixerAudio> MixerAudio::Open() {
    QuietAlsa();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        LogLine(std::string("no sound: ") + SDL_GetError());
        return nullptr;
    }
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        // The audio system stays up until SDL closes: closing it now waits for SDL's device-watching
        // thread to wake from its sleep, a tenth of a second of start-up for a machine without sound.
        LogLine(std::string("no sound: ") + Mix_GetError());
        return nullptr;
    }
    std::unique_ptr<MixerAudio> audio(new MixerAudio());
    Mix_QuerySpec(&audio->frequency_, &audio->format_, &audio->channels_);
    audio->channelCount_ = Mix_AllocateChannels(kChannels);
    // Keeps effects off the music's channel.
    Mix_ReserveChannels(1);
    return audio;
}

MixerAudio::~MixerAudio() {
    Mix_HaltChannel(-1);
    for (auto& [clip, converted] : converted_) Mix_FreeChunk(converted.chunk);
    for (auto& orphan : orphans_) Mix_FreeChunk(orphan.chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* MixerAudio::ChunkOf(const std::shared_ptr<const SoundClip>& clip) {
    if (!clip || clip->samples.empty() || clip->sampleRate <= 0 || clip->channels < 1 || clip->channels > 2) {
        return nullptr;
    }
    auto it = converted_.find(clip.get());
    if (it != converted_.end() && it->second.clip.lock() == clip) return it->second.chunk;
    if (it != converted_.end()) {
        // The clip that had this address is gone; its samples stay only while a channel plays them.
        if (Sounding(it->second.chunk)) {
            orphans_.push_back(std::move(it->second));
        } else {
            Mix_FreeChunk(it->second.chunk);
        }
        converted_.erase(it);
    }

    SDL_AudioCVT convert;
    if (SDL_BuildAudioCVT(&convert, AUDIO_S16SYS, Uint8(clip->channels), clip->sampleRate, format_,
                          Uint8(channels_), frequency_) < 0) {
        return nullptr;
    }
    std::size_t length = clip->samples.size() * 2;
    if (length > std::size_t(INT32_MAX) / std::size_t(std::max(convert.len_mult, 1))) return nullptr;
    Converted entry{clip, std::vector<Uint8>(length * std::size_t(convert.len_mult)), nullptr};
    std::memcpy(entry.samples.data(), clip->samples.data(), length);
    convert.buf = entry.samples.data();
    convert.len = static_cast<int>(length);
    if (SDL_ConvertAudio(&convert) != 0) return nullptr;
    entry.samples.resize(std::size_t(convert.len_cvt));
    entry.chunk = Mix_QuickLoad_RAW(entry.samples.data(), Uint32(entry.samples.size()));
    if (!entry.chunk) return nullptr;
    return converted_.emplace(clip.get(), std::move(entry)).first->second.chunk;
}

bool MixerAudio::Sounding(const Mix_Chunk* chunk) const {
    for (int channel = 0; channel < channelCount_; ++channel) {
        if (Mix_Playing(channel) && Mix_GetChunk(channel) == chunk) return true;
    }
    return false;
}

void MixerAudio::ApplyMusicVolume() { Mix_Volume(kMusicChannel, muted_ ? 0 : MixerVolume(musicVolume_)); }

void MixerAudio::PlayMusic(std::shared_ptr<const SoundClip> clip) {
    Mix_HaltChannel(kMusicChannel);
    music_ = std::move(clip);
    musicPaused_ = false;
    Mix_Chunk* chunk = ChunkOf(music_);
    if (!chunk) return;
    ApplyMusicVolume();
    Mix_PlayChannel(kMusicChannel, chunk, 0);
}

void MixerAudio::PauseMusic() {
    musicPaused_ = true;
    Mix_Pause(kMusicChannel);
}

void MixerAudio::ResumeMusic() {
    musicPaused_ = false;
    Mix_Resume(kMusicChannel);
}

void MixerAudio::SetMusicMuted(bool muted) {
    muted_ = muted;
    ApplyMusicVolume();
}

void MixerAudio::SetMusicVolume(float volume) {
    musicVolume_ = volume;
    ApplyMusicVolume();
}

bool MixerAudio::MusicPlaying() const {
    return music_ && !musicPaused_ && Mix_Playing(kMusicChannel) && !Mix_Paused(kMusicChannel);
}

void MixerAudio::PlayEffect(std::shared_ptr<const SoundClip> clip) {
    Mix_Chunk* chunk = ChunkOf(clip);
    if (!chunk) return;
    int channel = Mix_PlayChannel(-1, chunk, 0);
    if (channel >= 0) Mix_Volume(channel, MixerVolume(effectVolume_));
}

void MixerAudio::SetEffectVolume(float volume) {
    effectVolume_ = volume;
    for (int channel = kMusicChannel + 1; channel < channelCount_; ++channel) {
        Mix_Volume(channel, MixerVolume(volume));
    }
}

void MixerAudio::Update(double) {
    // Loops are restarted here rather than by the mixer so that looping can change mid-track.
    if (looping_ && music_ && !musicPaused_ && !Mix_Playing(kMusicChannel)) {
        if (Mix_Chunk* chunk = ChunkOf(music_)) Mix_PlayChannel(kMusicChannel, chunk, 0);
    }
    for (auto it = converted_.begin(); it != converted_.end();) {
        if (it->second.clip.expired() && !Sounding(it->second.chunk)) {
            Mix_FreeChunk(it->second.chunk);
            it = converted_.erase(it);
        } else {
            ++it;
        }
    }
    std::erase_if(orphans_, [this](const Converted& orphan) {
        if (Sounding(orphan.chunk)) return false;
        Mix_FreeChunk(orphan.chunk);
        return true;
    });
}

}  // namespace veltrane::engine
