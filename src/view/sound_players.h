#pragma once

#include "engine/audio.h"
#include "engine/component.h"
#include "game/game_context.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <string_view>

namespace veltrane::engine {
class Engine;
}

namespace veltrane::view {

class AudioManager;
class EffectManager;

// The one music player and the one sound-effect player of the run, and when each clip last
// started (EffectManager.lastPlayTimeMap, never cleared, so that its gap holds across scenes).
struct SoundPlayers {
    AudioManager* music = nullptr;
    EffectManager* effects = nullptr;
    std::map<std::string, double, std::less<>> lastPlayTimeMap;
};

// The music player (AudioManager): random tracks in the game scene, obeying the music switch
// and volume of the settings at every frame.
class AudioManager final : public engine::Component {
public:
    explicit AudioManager(game::GameContext& context) : context_(context) {}

    // BgmStart: a random track; the game-scene build then turns looping off.
    void BgmStart();
    void PlayRandomBGM();
    // The track playing now ("" before the first).
    const std::string& CurrentTrack() const { return current_; }

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    engine::Audio* Source() const;

    game::GameContext& context_;
    std::string current_;
    // The order the tracks come in is the same on every run.
    std::mt19937 random_{20240611u};
    bool live_ = false;
};

// The sound-effect player (EffectManager): the selection sound of each building type and the
// star, each clip never started again before it has had time to play through.
class EffectManager final : public engine::Component {
public:
    explicit EffectManager(game::GameContext& context) : context_(context) {}

    static constexpr std::string_view StarClip = "StarClip";

    // A block type's clip; nothing for "none", a warning for a type without one.
    void PlayEffectByName(std::string_view name);
    // Plays the named clip unless the effects are off or it started less than its length ago.
    void PlayEffect(std::string_view clip);
    // The clip of that name, loaded once; null when there is none.
    std::shared_ptr<const engine::SoundClip> Clip(std::string_view name);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    game::GameContext& context_;
    std::map<std::string, std::shared_ptr<const engine::SoundClip>, std::less<>> nameToClip;
    bool live_ = false;
};

// Makes the two players on objects that outlive the scenes, unless the run has them already.
void EnsureSoundPlayers(engine::Engine& engine, game::GameContext& context);

}  // namespace veltrane::view
