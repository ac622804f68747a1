#include "viewed_city.h"
#include "engine/application.h"
#include "engine/backend.h"
#include "engine/data_folder.h"
#include "engine/recording_audio.h"
#include "engine/resources.h"
#include "game/game_manager.h"
#include "support/scratch_folder.h"
#include "view/sound_players.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace veltrane::view {
namespace {

// The game's two players over the recording audio of a headless run, frame by frame.
class SoundPlayersTest : public ::testing::Test {
protected:
    SoundPlayersTest()
        : city(testing::ZonedCity(2, 0)),
          backend(engine::CreateHeadlessBackend()),
          app((engine::PrepareDataFolder(folder.Path()), *backend), city.run.Engine(), folder.Path(),
              engine::DefaultAssetsFolder()) {}
    engine::RecordingAudio& Audio() { return static_cast<engine::RecordingAudio&>(backend->Sound()); }
    EffectManager& Effects() { return *city.run.Context().Get<SoundPlayers>().effects; }
    state::SystemData& Settings() { return game::GameManagerOf(city.run.Context()).SysData(); }
    void Frame() {
        city.run.Frame();
        Audio().Update(startup::HeadlessCityRun::kFrameStep);
    }
    std::vector<std::string> EffectsPlayed() const {
        std::vector<std::string> played;
        for (const auto& r : static_cast<engine::RecordingAudio&>(backend->Sound()).Record()) {
            if (r.kind == engine::RecordingAudio::Kind::Effect) played.push_back(r.clip);
        }
        return played;
    }
    double Length(std::string_view name) { return Effects().Clip(name)->LengthSeconds(); }

    testing::ViewedCity city;
    testing::ScratchFolder folder;
    std::unique_ptr<engine::Backend> backend;
    engine::Application app;
};

TEST_F(SoundPlayersTest, TenSelectionsWithinAClipPlayItOnceAndTwoKindsPlayBoth) {
    ASSERT_TRUE(Effects().Clip("Res"));
    ASSERT_GT(Length("Res"), 10.0 / 60);
    for (int i = 0; i < 10; ++i) {
        Effects().PlayEffectByName("Res");
        Frame();
    }
    EXPECT_EQ(EffectsPlayed().size(), 1u);
    // Another kind in between has a gap of its own.
    for (int i = 0; i < 6; ++i) {
        Effects().PlayEffectByName(i % 2 ? "Res" : "Com");
        Frame();
    }
    const std::vector<std::string> played = EffectsPlayed();
    ASSERT_EQ(played.size(), 2u);
    EXPECT_NE(played[0], played[1]);
    // Once the clip has had time to play through, it plays again.
    for (int i = 0; i < static_cast<int>(Length("Res") * 60) + 2; ++i) Frame();
    Effects().PlayEffectByName("Res");
    EXPECT_EQ(EffectsPlayed().size(), 3u);
    EXPECT_FLOAT_EQ(Audio().Record().back().volume, Settings().SoundEffectVollume);
}

TEST_F(SoundPlayersTest, AnEmptyTileAndAnUnknownTypePlayNothingAndTheSwitchKeepsNoTime) {
    Effects().PlayEffectByName("none");
    Effects().PlayEffectByName("AgricultureArea");
    EXPECT_TRUE(EffectsPlayed().empty());
    Settings().MusicEffect = false;
    Effects().PlayEffectByName("Farm");
    Frame();
    EXPECT_TRUE(EffectsPlayed().empty());
    // Nothing was recorded while off, so the first request after switching on plays at once.
    Settings().MusicEffect = true;
    Effects().PlayEffectByName("Farm");
    EXPECT_EQ(EffectsPlayed().size(), 1u);
}

TEST_F(SoundPlayersTest, TheMusicSwitchPausesTheTrackAndResumesIt) {
    AudioManager& music = *city.run.Context().Get<SoundPlayers>().music;
    music.BgmStart();
    Frame();
    ASSERT_TRUE(Audio().MusicPlaying());
    const std::string track = music.CurrentTrack();
    Settings().Music = false;
    Frame();
    EXPECT_FALSE(Audio().MusicPlaying());
    EXPECT_TRUE(Audio().MusicMuted());
    Settings().Music = true;
    Frame();
    EXPECT_TRUE(Audio().MusicPlaying());
    EXPECT_EQ(music.CurrentTrack(), track);
    EXPECT_EQ(Audio().Record().back().kind, engine::RecordingAudio::Kind::ResumeMusic);
    EXPECT_FLOAT_EQ(Audio().MusicVolume(), Settings().MusicVolume);
}

}  // namespace
}  // namespace veltrane::view
