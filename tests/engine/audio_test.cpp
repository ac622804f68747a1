#include "engine/audio.h"
#include "engine/mixer_audio.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

namespace veltrane::engine {
namespace {

std::shared_ptr<const SoundClip> Tone(double seconds, int rate = 8000) {
    auto clip = std::make_shared<SoundClip>();
    clip->name = "Tone";
    clip->sampleRate = rate;
    clip->samples.resize(std::size_t(seconds * rate));
    for (std::size_t i = 0; i < clip->samples.size(); ++i) clip->samples[i] = std::int16_t((i % 40) * 800 - 16000);
    return clip;
}

TEST(SilentAudio, MusicEndsAfterItsLengthUnlessLooping) {
    SilentAudio audio;
    EXPECT_FALSE(audio.MusicPlaying());
    audio.PlayMusic(Tone(1.0));
    EXPECT_TRUE(audio.MusicPlaying());
    audio.Update(0.6);
    audio.PauseMusic();
    audio.Update(5);  // paused time does not count
    EXPECT_FALSE(audio.MusicPlaying());
    audio.ResumeMusic();
    EXPECT_TRUE(audio.MusicPlaying());
    audio.Update(0.5);
    EXPECT_FALSE(audio.MusicPlaying());

    audio.SetMusicLooping(true);
    audio.PlayMusic(Tone(1.0));
    audio.Update(2.5);
    EXPECT_TRUE(audio.MusicPlaying());
    audio.SetMusicLooping(false);
    audio.Update(0.6);
    EXPECT_FALSE(audio.MusicPlaying());
}

TEST(DecodeWav, ReadsPcmAndRefusesOtherBytes) {
    // A 4-sample mono 8-bit WAV file, built by hand.
    const std::uint8_t data[] = {0x80, 0xFF, 0x00, 0x80};
    std::vector<std::uint8_t> wav;
    auto put = [&](const void* p, std::size_t n) {
        for (std::size_t i = 0; i < n; ++i) wav.push_back(static_cast<const std::uint8_t*>(p)[i]);
    };
    auto put32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) wav.push_back(std::uint8_t(v >> (8 * i)));
    };
    auto put16 = [&](std::uint16_t v) {
        for (int i = 0; i < 2; ++i) wav.push_back(std::uint8_t(v >> (8 * i)));
    };
    put("RIFF", 4);
    put32(36 + sizeof data);
    put("WAVEfmt ", 8);
    put32(16);
    put16(1);      // PCM
    put16(1);      // mono
    put32(11025);  // rate
    put32(11025);  // bytes a second
    put16(1);      // block align
    put16(8);      // bits
    put("data", 4);
    put32(sizeof data);
    put(data, sizeof data);

    auto clip = DecodeWav(wav, "Res");
    ASSERT_TRUE(clip.has_value());
    EXPECT_EQ(clip->name, "Res");
    EXPECT_EQ(clip->sampleRate, 11025);
    EXPECT_EQ(clip->channels, 1);
    ASSERT_EQ(clip->samples.size(), 4u);
    EXPECT_GT(clip->samples[1], 30000);
    EXPECT_LT(clip->samples[2], -30000);

    wav.resize(20);
    EXPECT_FALSE(DecodeWav(wav, "Cut").has_value());
    EXPECT_FALSE(DecodeWav({}, "Empty").has_value());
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

TEST_F(MixerAudioTest, EffectsMayOutliveTheirClips) {
    for (int i = 0; i < 40; ++i) audio_->PlayEffect(Tone(5));  // more than there are channels
    audio_->Update(0);
    audio_->SetEffectVolume(0.5f);
    audio_->PlayEffect(nullptr);
    audio_->PlayEffect(std::make_shared<SoundClip>());
}

}  // namespace
}  // namespace veltrane::engine
