/*
 * Advances a clock in place of sounding music, until the clip ends or round its loop.
 */
#include "engine/audio.h"

#include <cmath>

namespace veltrane::engine {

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
        // A step past the end keeps its excess: 2.5 in a 2-second loop becomes 0.5.
        position_ = std::fmod(position_, length);
    } else {
        ended_ = true;
    }
}

}  // namespace veltrane::engine
