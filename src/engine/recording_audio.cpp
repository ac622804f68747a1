/*
 * Requests to play, pause, resume or stop become records stamped with the accumulated time, while
 * a silent player tracks the music's state and so decides whether a pause or a resume changed
 * anything.
 */
#include "engine/recording_audio.h"

namespace veltrane::engine {

void RecordingAudio::Note(Kind kind, std::string clip, float volume) {
    record_.push_back({kind, std::move(clip), time_, volume, muted_});
    ++count_;
    if (record_.size() > kKept) record_.pop_front();
}

void RecordingAudio::PlayMusic(std::shared_ptr<const SoundClip> clip) {
    if (clip) {
        // The name is read before the clip is moved on below.
        Note(Kind::Music, clip->name, musicVolume_);
    } else {
        Note(Kind::StopMusic, "", musicVolume_);
    }
    music_.PlayMusic(std::move(clip));
}

void RecordingAudio::PauseMusic() {
    if (music_.MusicPlaying()) Note(Kind::PauseMusic, "", musicVolume_);
    music_.PauseMusic();
}

void RecordingAudio::ResumeMusic() {
    // The state is read on both sides of the call, so a resume that starts nothing leaves no
    // record.
    const bool wasPlaying = music_.MusicPlaying();
    music_.ResumeMusic();
    if (!wasPlaying && music_.MusicPlaying()) Note(Kind::ResumeMusic, "", musicVolume_);
}

void RecordingAudio::PlayEffect(std::shared_ptr<const SoundClip> clip) {
    if (clip) Note(Kind::Effect, clip->name, effectVolume_);
}

void RecordingAudio::Update(double deltaSeconds) {
    time_ += deltaSeconds;
    music_.Update(deltaSeconds);
}

}  // namespace veltrane::engine
