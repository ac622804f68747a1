/*
 * Checks the audio that keeps a record of sound calls instead of being listened to, and that the
 * Ogg decoder turns down malformed input. Time moves only through Update, so each record's time is
 * the sum of the steps given before the call, and its volume is the one set by then.
 */
#include "engine/backend.h"
#include "engine/ogg.h"
#include "engine/recording_audio.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace veltrane::engine {
namespace {

std::shared_ptr<const SoundClip> Clip(std::string name, double seconds) {
    SoundClip clip;
    clip.name = std::move(name);
    // At 1000 samples a second the sample count gives the length directly: 0.5 seconds makes 500
    // samples.
    clip.sampleRate = 1000;
    clip.samples.assign(static_cast<std::size_t>(seconds * 1000), 0);
    return std::make_shared<const SoundClip>(std::move(clip));
}

TEST(RecordingAudio, RecordsWhatPlayedWhenAndAtWhatVolume) {
    RecordingAudio audio;
    audio.SetEffectVolume(0.25f);
    audio.Update(1.5);
    audio.PlayEffect(Clip("Res", 0.5));
    audio.SetMusicVolume(0.75f);
    audio.PlayMusic(Clip("Bgm1", 2));
    audio.Update(0.5);
    audio.PauseMusic();
    audio.PauseMusic();  // no change, no record
    audio.ResumeMusic();
    audio.PlayEffect(nullptr);
    // Effect, music, one pause and one resume make four. Setting a volume, pausing twice and
    // playing a null clip add nothing.
    ASSERT_EQ(audio.Record().size(), 4u);
    const auto& r = audio.Record();
    EXPECT_EQ(r[0].kind, RecordingAudio::Kind::Effect);
    EXPECT_EQ(r[0].clip, "Res");
    EXPECT_DOUBLE_EQ(r[0].time, 1.5);
    EXPECT_FLOAT_EQ(r[0].volume, 0.25f);
    EXPECT_EQ(r[1].kind, RecordingAudio::Kind::Music);
    EXPECT_FLOAT_EQ(r[1].volume, 0.75f);
    EXPECT_EQ(r[2].kind, RecordingAudio::Kind::PauseMusic);
    EXPECT_DOUBLE_EQ(r[2].time, 2.0);
    EXPECT_EQ(r[3].kind, RecordingAudio::Kind::ResumeMusic);
    EXPECT_TRUE(audio.MusicPlaying());
    // The clip lasts 2 seconds and had played 0.5 before the pause, so another 2 seconds carry it
    // past its end.
    audio.Update(2);
    EXPECT_FALSE(audio.MusicPlaying()) << "the music keeps its time as the silent audio does";
}

TEST(RecordingAudio, KeepsOnlyTheMostRecentRecords) {
    RecordingAudio audio;
    const auto clip = Clip("Click", 0.1);
    // Five more than the limit: the kept list stays at kKept while the running count goes on.
    for (std::size_t i = 0; i < RecordingAudio::kKept + 5; ++i) audio.PlayEffect(clip);
    EXPECT_EQ(audio.Record().size(), RecordingAudio::kKept);
    EXPECT_EQ(audio.RecordCount(), RecordingAudio::kKept + 5);
}

TEST(RecordingAudio, IsTheAudioOfTheHeadlessBackend) {
    auto backend = CreateHeadlessBackend();
    EXPECT_NE(dynamic_cast<RecordingAudio*>(&backend->Sound()), nullptr);
}

TEST(OggReader, RefusesWhatIsNoOggVorbisFile) {
    const std::vector<std::vector<std::uint8_t>> inputs = {
        {},
        {'O', 'g', 'g', 'S'},
        std::vector<std::uint8_t>(4096, 0xFF),
        {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'},
    };
    for (const auto& bytes : inputs) EXPECT_FALSE(DecodeOgg(bytes, "x")) << bytes.size();
}

}  // namespace
}  // namespace veltrane::engine
