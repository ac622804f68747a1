/*
 * Checks the timing of music in the silent audio backend and the decoding of WAV bytes into 16-bit
 * samples. The playback tests feed time by hand through Update, so nothing waits on a real clock.
 * The decoding tests build their files in memory, the first one field by field and the rest
 * through Wav and BytesOf, then compare sample rate, channels and samples, or expect no clip at
 * all.
 */
#include "engine/audio.h"

#include <gtest/gtest.h>

#include <cstring>

namespace veltrane::engine {
namespace {

// The sample count sets the length: one second at 8000 Hz is 8000 samples. The values form a
// sawtooth from -16000 to 15200 that repeats every 40 samples.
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
    // 0.6 s before the pause and 0.5 s now make 1.1 s, past the end of the 1 s clip.
    audio.Update(0.5);
    EXPECT_FALSE(audio.MusicPlaying());

    audio.SetMusicLooping(true);
    audio.PlayMusic(Tone(1.0));
    audio.Update(2.5);
    EXPECT_TRUE(audio.MusicPlaying());
    // After 2.5 s the clip is halfway through its third run. Turning looping off lets that run
    // finish, so the music goes on for 0.5 s more and the 0.6 s below pass its end.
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
    // The RIFF size leaves out its own 8 bytes: 4 for WAVE, 24 for the format chunk and 8 for the
    // data header make 36, plus the data.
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
    // 8-bit WAV samples are unsigned with silence at 0x80, so 0xFF has to come out near the top of
    // the 16-bit range and 0x00 near the bottom.
    EXPECT_GT(clip->samples[1], 30000);
    EXPECT_LT(clip->samples[2], -30000);

    // 20 bytes end right after the format chunk's header, before any of its fields.
    wav.resize(20);
    EXPECT_FALSE(DecodeWav(wav, "Cut").has_value());
    EXPECT_FALSE(DecodeWav({}, "Empty").has_value());
}

// A WAV file of one format chunk (`tag`, `channels`, `bits`; the extensible form when asked) and
// one data chunk, with chunks the reader must step over before the data.
std::vector<std::uint8_t> Wav(std::uint16_t tag, std::uint16_t channels, std::uint16_t bits,
                              const std::vector<std::uint8_t>& data, bool extensible = false) {
    std::vector<std::uint8_t> wav;
    // Byte by byte: g++ misreads inserts into a growing vector as overflows.
    auto put = [&](std::string_view text) {
        for (char c : text) wav.push_back(std::uint8_t(c));
    };
    auto put16 = [&](std::uint32_t v) {
        for (int i = 0; i < 2; ++i) wav.push_back(std::uint8_t(v >> (8 * i)));
    };
    auto put32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) wav.push_back(std::uint8_t(v >> (8 * i)));
    };
    put("RIFF");
    put32(0);  // readers go by the chunks, not by this
    put("WAVEfmt ");
    put32(extensible ? 40 : 16);
    put16(extensible ? 0xFFFE : tag);
    put16(channels);
    put32(22050);
    put32(22050u * channels * bits / 8);
    put16(channels * bits / 8);
    put16(bits);
    // The extensible form adds 24 bytes to the usual 16: the extension's size of 22, the valid
    // bits, the speaker mask and a 16-byte subformat. The real tag is the subformat's first two
    // bytes, so a reader that stopped at 0xFFFE would not know the sample type.
    if (extensible) {
        put16(22);
        put16(bits);
        put32(3);
        put16(tag);
        for (int i = 0; i < 14; ++i) wav.push_back(0);
    }
    put("LIST");  // an odd-sized chunk, padded to an even length
    put32(3);
    put("abc");
    wav.push_back(0);
    put("data");
    put32(std::uint32_t(data.size()));
    for (std::uint8_t byte : data) wav.push_back(byte);
    return wav;
}

template <class T>
std::vector<std::uint8_t> BytesOf(std::initializer_list<T> values) {
    std::vector<std::uint8_t> bytes(values.size() * sizeof(T));
    // Copies the host's byte order, while WAV data is little-endian, so the cases rely on a
    // little-endian host.
    std::memcpy(bytes.data(), values.begin(), bytes.size());
    return bytes;
}

TEST(DecodeWav, EveryKindOfSampleBecomesSixteenBits) {
    struct Case {
        const char* name;
        std::vector<std::uint8_t> wav;
        int channels;
        std::vector<std::int16_t> samples;
    };
    // Wider integers keep their top 16 bits: the 24-bit 0x123400 becomes 0x1234. For floats, 0.5 *
    // 32767 = 16383.5 loses its fraction, -1.0 reaches -32768, and 2.0 is held at 32767 instead of
    // wrapping round. In the last case 5 bytes hold one whole 4-byte frame, so the fifth is
    // dropped.
    const Case cases[] = {
        {"16-bit stereo", Wav(1, 2, 16, BytesOf<std::int16_t>({1000, -2000, 32767, -32768})), 2,
         {1000, -2000, 32767, -32768}},
        {"24-bit", Wav(1, 1, 24, {0x00, 0x34, 0x12, 0x00, 0x00, 0x80}), 1, {0x1234, -32768}},
        {"32-bit", Wav(1, 1, 32, BytesOf<std::int32_t>({0x12345678, -65536})), 1, {0x1234, -1}},
        {"float", Wav(3, 1, 32, BytesOf<float>({0.5f, -1.0f, 2.0f})), 1, {16383, -32768, 32767}},
        {"double", Wav(3, 1, 64, BytesOf<double>({-0.25})), 1, {-8191}},
        {"extensible", Wav(1, 1, 16, BytesOf<std::int16_t>({7, -7}), true), 1, {7, -7}},
        {"four channels keep the first two", Wav(1, 4, 16, BytesOf<std::int16_t>({1, 2, 3, 4, 5, 6, 7, 8})), 2,
         {1, 2, 5, 6}},
        {"a part frame at the end is left out", Wav(1, 2, 16, {1, 0, 2, 0, 3}), 2, {1, 2}},
    };
    for (const Case& c : cases) {
        auto clip = DecodeWav(c.wav, "Clip");
        ASSERT_TRUE(clip.has_value()) << c.name;
        EXPECT_EQ(clip->sampleRate, 22050) << c.name;
        EXPECT_EQ(clip->channels, c.channels) << c.name;
        EXPECT_EQ(clip->samples, c.samples) << c.name;
    }
}

TEST(DecodeWav, RefusesWhatItCannotPlay) {
    std::vector<std::uint8_t> dataFirst = Wav(1, 1, 16, {0, 0});
    // Offset 12 is where the format chunk's name stands, after RIFF, the size and WAVE.
    std::memcpy(&dataFirst[12], "data", 4);  // the format chunk is not there before the data
    const struct {
        const char* name;
        std::vector<std::uint8_t> wav;
    } cases[] = {
        {"compressed", Wav(2, 1, 4, {0, 0})},
        {"12-bit", Wav(1, 1, 12, {0, 0})},
        {"no channels", Wav(1, 0, 16, {0, 0})},
        {"data before the format", dataFirst},
        {"not RIFF", std::vector<std::uint8_t>(64, 'x')},
    };
    for (const auto& c : cases) EXPECT_FALSE(DecodeWav(c.wav, "Bad").has_value()) << c.name;
    // A data chunk that claims more than the file holds plays what is there.
    const std::vector<std::uint8_t> whole = Wav(1, 1, 16, {1, 0, 2, 0, 3, 0});
    // The header still claims 6 bytes but 4 remain, which gives two samples.
    const std::vector<std::uint8_t> cut(whole.begin(), whole.end() - 2);
    auto clip = DecodeWav(cut, "Cut");
    ASSERT_TRUE(clip.has_value());
    EXPECT_EQ(clip->samples, (std::vector<std::int16_t>{1, 2}));
}

}  // namespace
}  // namespace veltrane::engine
