#include "engine/sdl/mixer_audio.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace veltrane::engine {
namespace {

std::shared_ptr<const SoundClip> Tone(double seconds, int rate = 8000) {
    // Made apart from its shared count, so that once dropped its address may be reused at once.
    std::shared_ptr<SoundClip> clip(new SoundClip);
    clip->name = "Tone";
    clip->sampleRate = rate;
    clip->samples.resize(std::size_t(seconds * rate));
    for (std::size_t i = 0; i < clip->samples.size(); ++i) clip->samples[i] = std::int16_t((i % 40) * 800 - 16000);
    return clip;
}

// SDL's dummy driver stands in for a sound card, so the mixer's bookkeeping can be checked anywhere.
class MixerAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        audio_ = MixerAudio::Open();
        if (!audio_) GTEST_SKIP() << "SDL has no dummy audio driver here";
    }
    std::unique_ptr<MixerAudio> audio_;
};

TEST_F(MixerAudioTest, MusicPausesResumesAndStops) {
    EXPECT_TRUE(audio_->HasDevice());
    audio_->PlayMusic(Tone(30));
    EXPECT_TRUE(audio_->MusicPlaying());
    audio_->PauseMusic();
    EXPECT_FALSE(audio_->MusicPlaying());
    audio_->SetMusicMuted(true);
    audio_->ResumeMusic();
    EXPECT_TRUE(audio_->MusicPlaying());
    audio_->PlayMusic(nullptr);
    EXPECT_FALSE(audio_->MusicPlaying());
}

TEST_F(MixerAudioTest, EffectsOutliveTheirClipsUntilTheyEnd) {
    // Every clip is dropped as soon as it is handed over, and the next one is usually made at the
    // freed address: each must still play, from samples the mixer keeps while a channel plays them.
    // Those that found a channel are held; the others are let go at once.
    constexpr std::size_t kEffectChannels = 15;
    for (int i = 0; i < 40; ++i) audio_->PlayEffect(Tone(0.5));  // more than there are channels
    audio_->Update(0);
    EXPECT_EQ(audio_->HeldSounds(), kEffectChannels);

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (audio_->HeldSounds() > 0 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        audio_->Update(0.02);
    }
    EXPECT_EQ(audio_->HeldSounds(), 0u) << "ended effects keep their samples";

    audio_->SetEffectVolume(0.5f);
    audio_->PlayEffect(nullptr);
    audio_->PlayEffect(std::make_shared<SoundClip>());
    EXPECT_EQ(audio_->HeldSounds(), 0u);
}

TEST_F(MixerAudioTest, ALiveClipIsConvertedOnce) {
    auto clip = Tone(0.5);
    for (int i = 0; i < 3; ++i) audio_->PlayEffect(clip);
    audio_->PlayMusic(clip);
    audio_->Update(0);
    EXPECT_EQ(audio_->HeldSounds(), 1u);
}

}  // namespace
}  // namespace veltrane::engine
