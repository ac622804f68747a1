/*
 * Runs the music and effect players as components that register themselves in the shared
 * SoundPlayers and survive scene changes. The music player follows the settings on each Update and
 * starts a new random track in the game scene when none is playing. The effect player looks clips
 * up by name, keeps the results, and holds back a clip that started less than its own length ago.
 * EnsureSoundPlayers creates whichever player is not registered.
 */
#include "view/sound_players.h"

#include "assets/asset_names.h"
#include "engine/application.h"
#include "engine/engine.h"
#include "engine/frame_clock.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "engine/scene_manager.h"
#include "game/game_manager.h"

#include <algorithm>

namespace veltrane::view {
namespace {

constexpr std::string_view kGameScene = "GameScene";

std::string WithoutSuffix(std::string file) {
    if (file.ends_with(assets::kSoundSuffix)) file.resize(file.size() - assets::kSoundSuffix.size());
    return file;
}

}  // namespace

engine::Audio* AudioManager::Source() const {
    engine::Application* app = Host().App();
    return app ? &app->Sound() : nullptr;
}

void AudioManager::Awake() {
    SoundPlayers& players = context_.Get<SoundPlayers>();
    // A second player removes its own object and leaves live_ false, so its Update and OnDestroy
    // do nothing to the registered one.
    if (players.music && players.music != this) {
        Host().Destroy(Owner());
        return;
    }
    players.music = this;
    live_ = true;
    Host().DontDestroyOnLoad(Owner());
}

void AudioManager::OnDestroy() {
    SoundPlayers& players = context_.Get<SoundPlayers>();
    // Only the registered player clears the pointer, so a duplicate going away does not unregister
    // the first.
    if (live_ && players.music == this) players.music = nullptr;
}

void AudioManager::BgmStart() { PlayRandomBGM(); }

void AudioManager::PlayRandomBGM() {
    engine::Audio* source = Source();
    engine::Application* app = Host().App();
    if (!source || !app) return;
    // Both bounds are included, hence the size less one: five names give 0 to 4. The same track
    // may come twice in a row.
    const std::size_t pick = std::uniform_int_distribution<std::size_t>(0, assets::kMusicTrackNames.size() - 1)(random_);
    const std::string file = WithoutSuffix(assets::MusicTrackFile(assets::kMusicTrackNames[pick]));
    std::shared_ptr<const engine::SoundClip> track = app->Assets().Sound(file);
    if (!track) return;
    // Set only once the track has loaded, so a failed load leaves the former name and the former
    // music in place.
    current_ = std::string(assets::kMusicTrackNames[pick]);
    source->PlayMusic(std::move(track));
}

void AudioManager::Update() {
    if (!live_) return;
    engine::Audio* source = Source();
    if (!source) return;
    const state::SystemData& settings = game::GameManagerOf(context_).SysData();
    if (!settings.Music) {
        // With music switched off the track is paused, not dropped, so it can go on from there
        // when the switch returns.
        source->PauseMusic();
        source->SetMusicMuted(true);
        return;
    }
    source->SetMusicMuted(false);
    source->SetMusicVolume(settings.MusicVolume);
    source->ResumeMusic();
    // Checked after the resume, so a track that was merely paused gets its chance to go on before
    // a new one is picked.
    if (Host().Scenes().ActiveScene().Name() == kGameScene && !source->MusicPlaying()) PlayRandomBGM();
}

void EffectManager::Awake() {
    SoundPlayers& players = context_.Get<SoundPlayers>();
    if (players.effects && players.effects != this) {
        Host().Destroy(Owner());
        return;
    }
    players.effects = this;
    live_ = true;
    Host().DontDestroyOnLoad(Owner());
}

void EffectManager::OnDestroy() {
    SoundPlayers& players = context_.Get<SoundPlayers>();
    if (live_ && players.effects == this) players.effects = nullptr;
}

std::shared_ptr<const engine::SoundClip> EffectManager::Clip(std::string_view name) {
    const auto found = nameToClip.find(name);
    if (found != nameToClip.end()) return found->second;
    std::shared_ptr<const engine::SoundClip> clip;
    // Only names in one of the two lists are turned into a file and asked of the assets; others
    // give null.
    const bool known = std::find(assets::kEffectClipNames.begin(), assets::kEffectClipNames.end(), name) != assets::kEffectClipNames.end() ||
                       std::find(assets::kInterfaceClipNames.begin(), assets::kInterfaceClipNames.end(), name) != assets::kInterfaceClipNames.end();
    if (engine::Application* app = Host().App(); app && known) clip = app->Assets().Sound(WithoutSuffix(assets::EffectClipFile(name)));
    // A null result is stored as well, so a name that failed is not looked up again.
    nameToClip.emplace(std::string(name), clip);
    return clip;
}

void EffectManager::PlayEffectByName(std::string_view name) {
    if (name == "none") return;
    // Loads the clip and keeps it, so the PlayEffect call below finds it in the map.
    if (!Clip(name)) {
        Host().Log().Line("No AudioClip found with name: " + std::string(name));
        return;
    }
    PlayEffect(name);
}

void EffectManager::PlayEffect(std::string_view name) {
    const std::shared_ptr<const engine::SoundClip> clip = Clip(name);
    // Returning here leaves the start time untouched: a sound held back by the settings does not
    // delay the next one.
    if (!clip || !game::GameManagerOf(context_).SysData().MusicEffect) return;
    engine::Application* app = Host().App();
    if (!app) return;
    std::map<std::string, double, std::less<>>& last = context_.Get<SoundPlayers>().lastPlayTimeMap;
    // A clip never played is entered as started one length before time zero, so it may play at
    // once. For a clip of 2 seconds, a call at 0 gives 0 + 2 and plays, one at 1.5 is skipped, and
    // one at 2 plays again.
    const double length = clip->LengthSeconds();
    // Keyed by the clip, so a name asked for again inside its own length waits, whatever asks.
    auto [entry, added] = last.try_emplace(clip->name, -length);
    const double now = Host().Clock().Time();
    if (now - entry->second < length) return;
    engine::Audio& source = app->Sound();
    source.SetEffectVolume(game::GameManagerOf(context_).SysData().SoundEffectVollume);
    source.PlayEffect(clip);
    // Written only when the clip really starts; skipped requests do not push the next start
    // further away.
    entry->second = now;
}

void EnsureSoundPlayers(engine::Engine& engine, game::GameContext& context) {
    // The two players are checked separately, so one can be made again while the other stays.
    SoundPlayers& players = context.Get<SoundPlayers>();
    if (!players.music) engine.CreateObject("AudioManager").AddComponent<AudioManager>(context);
    if (!players.effects) engine.CreateObject("EffectManager").AddComponent<EffectManager>(context);
}

}  // namespace veltrane::view
