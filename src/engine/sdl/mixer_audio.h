#pragma once

#include "engine/audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <memory>
#include <unordered_map>
#include <vector>

namespace veltrane::engine {

// Sound through SDL_mixer: channel 0 is the music source, the others play effects.
class MixerAudio final : public Audio {
public:
    // Opens the audio device; null (and one log line) when there is none to open.
    static std::unique_ptr<MixerAudio> Open();
    ~MixerAudio() override;

    bool HasDevice() const override { return true; }
    void PlayMusic(std::shared_ptr<const SoundClip> clip) override;
    void PauseMusic() override;
    void ResumeMusic() override;
    void SetMusicMuted(bool muted) override;
    void SetMusicVolume(float volume) override;
    void SetMusicLooping(bool looping) override { looping_ = looping; }
    bool MusicPlaying() const override;
    void PlayEffect(std::shared_ptr<const SoundClip> clip) override;
    void SetEffectVolume(float volume) override;
    void Update(double deltaSeconds) override;

    // Clips held in the device's format: those of live clips, and those of dropped clips that a
    // channel still plays.
    std::size_t HeldSounds() const { return converted_.size() + orphans_.size(); }

private:
    MixerAudio() = default;

    // A clip converted to the device's format. The samples stay while any channel plays them.
    struct Converted {
        std::weak_ptr<const SoundClip> clip;
        std::vector<Uint8> samples;
        Mix_Chunk* chunk = nullptr;
    };
    Mix_Chunk* ChunkOf(const std::shared_ptr<const SoundClip>& clip);
    bool Sounding(const Mix_Chunk* chunk) const;
    void ApplyMusicVolume();

    int frequency_ = 0;
    Uint16 format_ = 0;
    int channels_ = 0;
    int channelCount_ = 0;
    std::unordered_map<const SoundClip*, Converted> converted_;
    // Samples of dropped clips still sounding, kept apart so that a new clip may take the address.
    std::vector<Converted> orphans_;
    std::shared_ptr<const SoundClip> music_;
    bool looping_ = false;
    bool musicPaused_ = false;
    bool muted_ = false;
    float musicVolume_ = 1;
    float effectVolume_ = 1;
};

}  // namespace veltrane::engine
