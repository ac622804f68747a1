#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace veltrane::engine {

// A sound in memory: signed 16-bit samples, channels interleaved.
struct SoundClip {
    std::string name;
    int sampleRate = 44100;
    int channels = 1;  // 1 or 2
    std::vector<std::int16_t> samples;

    double LengthSeconds() const {
        if (sampleRate <= 0 || channels <= 0) return 0;
        return double(samples.size() / std::size_t(channels)) / sampleRate;
    }
};

// Reads a WAV file's bytes: integer PCM of 8, 16, 24 or 32 bits or 32- or 64-bit floats, mono or
// more channels (of which the first two are kept); nothing when they are not such a file.
std::optional<SoundClip> DecodeWav(std::span<const std::uint8_t> bytes, std::string name);

// The game's two players: one music source, one source of effects played on top of each other.
// Volumes run from 0 to 1. A game without an audio device gets a silent one that still keeps
// time, so the game behaves the same with or without sound.
class Audio {
public:
    virtual ~Audio() = default;
    virtual bool HasDevice() const = 0;

    // Starts the clip from its beginning, replacing the current one; null stops the music.
    virtual void PlayMusic(std::shared_ptr<const SoundClip> clip) = 0;
    virtual void PauseMusic() = 0;
    virtual void ResumeMusic() = 0;
    virtual void SetMusicMuted(bool muted) = 0;
    virtual void SetMusicVolume(float volume) = 0;
    // A looping track starts again when it ends; may change while it plays.
    virtual void SetMusicLooping(bool looping) = 0;
    // Started, not paused and not at its end.
    virtual bool MusicPlaying() const = 0;

    virtual void PlayEffect(std::shared_ptr<const SoundClip> clip) = 0;
    virtual void SetEffectVolume(float volume) = 0;

    // Once a frame, with the frame's step.
    virtual void Update(double deltaSeconds) = 0;
};

// Plays nothing, but tracks the music's position as if it did.
class SilentAudio final : public Audio {
public:
    bool HasDevice() const override { return false; }
    void PlayMusic(std::shared_ptr<const SoundClip> clip) override;
    void PauseMusic() override { paused_ = true; }
    void ResumeMusic() override { paused_ = false; }
    void SetMusicMuted(bool) override {}
    void SetMusicVolume(float) override {}
    void SetMusicLooping(bool looping) override { looping_ = looping; }
    bool MusicPlaying() const override { return music_ && !paused_ && !ended_; }
    void PlayEffect(std::shared_ptr<const SoundClip>) override {}
    void SetEffectVolume(float) override {}
    void Update(double deltaSeconds) override;

private:
    std::shared_ptr<const SoundClip> music_;
    double position_ = 0;
    bool paused_ = false;
    bool looping_ = false;
    bool ended_ = false;
};

}  // namespace veltrane::engine
