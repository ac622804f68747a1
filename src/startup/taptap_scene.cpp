/*
 * Builds the store login scene and connects its button to TapLoginFlow, which makes the decisions.
 * The builder lays out a hidden button and adds the manager; at its Start the manager picks a
 * store, fills the flow's hooks and starts the flow. From then on the flow acts on the scene
 * through those hooks, and clicks travel back to it through the manager.
 */
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/scene_manager.h"
#include "game/game_context.h"
#include "game/scene_context.h"
#include "game/trace.h"
#include "kit/kit.h"
#include "startup/scene_names.h"
#include "startup/store_login.h"
#include "startup/title_scenes.h"

#include <memory>

namespace veltrane::startup {
namespace {

using engine::Object;
using engine::ui::TextValue;

// The scene's manager (TapLoginManager): the store's login button and the compliance check, over
// the context's store service; a build without one has the desktop's, which has no store.
class TapLoginManager final : public engine::Component {
public:
    explicit TapLoginManager(Object& button) : button_(&button) {}

    void OnTapLoginButtonClick() {
        // Until Start has made the flow there is nothing to log in with, so a click is dropped.
        if (flow_) flow_->OnTapLoginButtonClick();
    }

protected:
    void Start() override {
        game::GameContext& context = game::ContextOf(*this);
        StoreSdk* store = context.Find<StoreSdk>();
        engine::Engine& engine = Host();
        TapLoginFlow::Hooks hooks;
        hooks.showLoginButton = [this](bool shown) { button_->SetActive(shown); };
        hooks.loadCover = [&engine] { engine.Scenes().Load(kCoverScene); };
        hooks.trace = [&context](const std::string& line) { game::Trace(context, line); };
        hooks.log = [&engine](const std::string& line) { engine.Log().Line(line); };
        flow_ = std::make_unique<TapLoginFlow>(store ? *store : desktop_, context.Get<PlatformServiceSettings>(),
                                               std::move(hooks));
        flow_->Start();
    }

private:
    Object* button_;
    // The flow may hold a reference to this store, so it is declared before flow_ and thus
    // destroyed after it.
    DesktopStoreSdk desktop_;
    std::unique_ptr<TapLoginFlow> flow_;
};

}  // namespace

void BuildTaptapScene(engine::Engine& engine, game::GameContext&) {
    MakeMainCamera(engine);
    Object& canvas = kit::Canvas(engine);
    kit::Fill(engine, canvas, "Bg", kit::Style::kBackdrop);
    Object& button = kit::FlatButton(engine, canvas, "Button", TextValue::Key("TapTap登录"), {0.5f, 0.5f}, {0, 200},
                                     {420, 96});
    // Hidden from the beginning, so a player who already has an account need not see it; the
    // showLoginButton hook turns it on.
    button.SetActive(false);
    TapLoginManager& manager = engine.CreateObject("TapLoginManager").AddComponent<TapLoginManager>(button);
    kit::OnClick(&button, [&manager] { manager.OnTapLoginButtonClick(); });
}

}  // namespace veltrane::startup
