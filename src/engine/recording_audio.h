#pragma once

#include "engine/audio.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <string>

namespace veltrane::engine {

// The audio of a headless run: it plays nothing, keeps the music's time as SilentAudio does, and
// records what was asked of it, when (seconds of the time it was given through Update) and at what
// volume, for tests to read.
class RecordingAudio final : public Audio {
public:
    enum class Kind : std::uint8_t { Music, Effect, PauseMusic, ResumeMusic, StopMusic };
    struct Played {
        Kind kind = Kind::Effect;
        std::string clip;  // the clip's name; "" for the music's pause, resume and stop
        double time = 0;
        float volume = 1;    // the effect or music volume then
        bool muted = false;  // the music was muted then
    };
    // The records kept: the most recent ones, the older dropped so that a long run stays small.
    static constexpr std::size_t kKept = 10000;

    bool HasDevice() const override { return false; }
    void PlayMusic(std::shared_ptr<const SoundClip> clip) override;
    void PauseMusic() override;
    void ResumeMusic() override;
    void SetMusicMuted(bool muted) override { muted_ = muted; }
    void SetMusicVolume(float volume) override { musicVolume_ = volume; }
    void SetMusicLooping(bool looping) override { music_.SetMusicLooping(looping); }
    bool MusicPlaying() const override { return music_.MusicPlaying(); }
    void PlayEffect(std::shared_ptr<const SoundClip> clip) override;
    void SetEffectVolume(float volume) override { effectVolume_ = volume; }
    void Update(double deltaSeconds) override;

    const std::deque<Played>& Record() const { return record_; }
    // Every record ever made, the dropped ones included.
    std::uint64_t RecordCount() const { return count_; }
    double Time() const { return time_; }
    float MusicVolume() const { return musicVolume_; }
    bool MusicMuted() const { return muted_; }
    float EffectVolume() const { return effectVolume_; }

private:
    void Note(Kind kind, std::string clip, float volume);

    SilentAudio music_;
    std::deque<Played> record_;
    std::uint64_t count_ = 0;
    double time_ = 0;
    float musicVolume_ = 1;
    float effectVolume_ = 1;
    bool muted_ = false;
};

}  // namespace veltrane::engine
