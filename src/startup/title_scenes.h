#pragma once

#include "engine/component.h"

namespace veltrane::engine {
class Engine;
class Object;
}  // namespace veltrane::engine
namespace veltrane::game {
class GameContext;
}  // namespace veltrane::game

namespace veltrane::startup {

// The title screen: continue, load, new game, the map editor, settings, quit.
class CoverManager final : public engine::Component {
public:
    static void StartNewGame(engine::Engine& engine);

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    engine::Object* UICanvas_ = nullptr;
    engine::Object* ResumeGameButton_ = nullptr;
    engine::Object* Logo_ = nullptr;
    engine::Object* QQ_ = nullptr;
    engine::Object* Different_ = nullptr;
    engine::Object* WindowRoot_ = nullptr;
    bool HaveNotes_ = false;
};

// The scene's camera, tagged as the main one.
void MakeMainCamera(engine::Engine& engine);

// The pointer is over an element of the interface.
bool PointerOverInterface(engine::Engine& engine);
// The G key, released while no finger touches and the pointer is off the interface, shows or
// hides the grid of the map in the scene's world ("World/MapFatherNode/GridMap").
void ToggleWorldGridOnG(engine::Engine& engine);

// The scenes before play: the opening page, consent, the title screen, the map choice with its
// difficulty window, and the loading screen.
void BuildAuthorScene(engine::Engine& engine, game::GameContext& context);
void BuildPrivacyScene(engine::Engine& engine, game::GameContext& context);
// A store build's login and age-compliance scene, before the title.
void BuildTaptapScene(engine::Engine& engine, game::GameContext& context);
void BuildCoverScene(engine::Engine& engine, game::GameContext& context);
void BuildMapChooseScene(engine::Engine& engine, game::GameContext& context);
void BuildLoadingScene(engine::Engine& engine, game::GameContext& context);

}  // namespace veltrane::startup

namespace veltrane::startup {

// The game scene's own interface: the loading screen over the city while it is built, the input
// loop, and the windows' parent.
void BuildGameSceneInterface(engine::Engine& engine, game::GameContext& context);

}  // namespace veltrane::startup
