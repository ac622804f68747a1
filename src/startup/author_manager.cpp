/*
 * Runs the opening scene: one component applies the language and sizes the page, the other loads
 * the maps and moves on to the next scene. Loading is a coroutine that gives the engine a frame
 * after each step that leaves more to do.
 */
#include "startup/author_manager.h"

#include "engine/engine.h"
#include "engine/object.h"
#include "engine/scene_manager.h"
#include "game/scene_context.h"
#include "map/map_hooks.h"
#include "startup/load_map_manager.h"
#include "startup/platform_manager.h"
#include "startup/scene_window_hooks.h"

namespace veltrane::startup {

void AuthorManager::Awake() {
    // The settings were read when the game manager woke, just before.
    map::CallHook(game::ContextOf(*this).Get<SceneWindowHooks>().ApplyLanguage, Host());
    if (AuthorPage_ && game::ContextOf(*this).Get<PlatformManager>().IsMobile) {
        AuthorPage_->SetLocalScale(AuthorPage_->LocalScale() * 2.0f);
    }
}

void StartupLoaderComponent::OnEnable() {
    LoadMapManager& maps = game::ContextOf(*this).Get<LoadMapManager>();
    // This path starts no routine, so it neither waits nor changes scene.
    if (!maps.AllMapDataList.Empty()) {
        maps.LoadFinish();
        return;
    }
    StartRoutine(LoadAll());
}

engine::Routine StartupLoaderComponent::LoadAll() {
    game::GameContext& context = game::ContextOf(*this);
    // The loader lives in the coroutine's frame, which keeps its progress between steps.
    StartupMapLoader loader(context.Get<LoadMapManager>(), setup_.resources, setup_.playerMapFolder, &Host().Log());
    while (loader.Step()) co_await engine::NextFrame{};
    co_await engine::WaitForSeconds{kAuthorPageLinger};
    // Read after the wait, so a route set while maps load still counts.
    const std::string& route = context.Get<StartupRoute>().sceneAfterAuthor;
    Host().Scenes().Load(route.empty() ? SceneAfterAuthor(context.Get<PlatformManager>(), setup_.inDevelopmentEnvironment)
                                       : std::string_view(route));
}

}  // namespace veltrane::startup
