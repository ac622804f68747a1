/*
 * Builds the opening, consent, title and loading scenes and runs the title screen's behaviour.
 * Each builder makes a camera, lays out its page on a canvas and adds a manager component that
 * takes over from there. Click handlers keep references to the engine, the context or its window
 * hooks, so these must outlive the buttons. CoverManager finds its nodes by name, so the names in
 * BuildCoverScene and in its Awake must change together.
 */
#include "startup/title_scenes.h"

#include "engine/application.h"
#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/object.h"
#include "engine/resources.h"
#include "engine/scene_manager.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "game/game_context.h"
#include "game/game_manager.h"
#include "game/game_manager_component.h"
#include "game/scene_context.h"
#include "game/trace.h"
#include "kit/kit.h"
#include "kit/window_ids.h"
#include "localisation/language_data.h"
#include "map/map_hooks.h"
#include "startup/author_manager.h"
#include "startup/cover_manager.h"
#include "startup/loading_scene_manager.h"
#include "startup/map_edit.h"
#include "startup/platform_manager.h"
#include "startup/privacy_window.h"
#include "startup/scene_names.h"
#include "startup/scene_window_hooks.h"
#include "state/save_slots.h"
#include "tables/facilities_static_data.h"

namespace veltrane::startup {
namespace {

using engine::Object;
using engine::ui::TextValue;
using map::CallHook;
using kit::Style;

// The game's name, drawn where no logo picture of the language exists.
constexpr std::string_view kGameName = "Veltrane";

// Goes through the application where there is one; an engine running without it is asked to stop
// by itself.
void QuitApplication(engine::Engine& engine) {
    if (engine::Application* app = engine.App()) {
        app->Quit();
    } else {
        engine.RequestQuit();
    }
}

}  // namespace

void MakeMainCamera(engine::Engine& engine) {
    Object& camera = engine.CreateObject("Main Camera");
    camera.SetTag(std::string(engine::Camera::kMainCameraTag));
    camera.AddComponent<engine::Camera>();
}

bool PointerOverInterface(engine::Engine& engine) {
    std::vector<Object*> hits;
    engine.Ui().Raycast(engine.Input().MousePosition(), hits);
    // Whichever element the raycast reports is enough, so a plain panel that takes raycasts counts
    // just as a button does.
    return !hits.empty();
}

void ToggleWorldGridOnG(engine::Engine& engine) {
    const engine::InputState& input = engine.Input();
    // Acting on the release gives one switch per press, however long the key is held. The raycast
    // comes last, so it runs only in a frame where G was let go and no finger is down.
    if (!input.Touches().empty() || !input.GetKeyUp(engine::Key::G) || PointerOverInterface(engine)) return;
    // The grid's own flag is flipped, not its visibility under its parents. Bringing it back
    // relies on Find returning inactive objects too.
    if (Object* grid = engine.Find("World/MapFatherNode/GridMap")) grid->SetActive(!grid->ActiveSelf());
}

void BuildAuthorScene(engine::Engine& engine, game::GameContext& context) {
    MakeMainCamera(engine);
    const engine::Application* app = context.Find<engine::Application>();
    // With no application in the context, the platform is set up as not mobile.
    SetUpPlatform(context, app && app->IsMobile());
    engine.CreateObject("GameManager").AddComponent<game::GameManagerComponent>();
    Object& canvas = kit::Canvas(engine);
    Object& page = kit::Fill(engine, canvas, "AuthorPage", {0.5f, 0.5f}, {0, 0}, {1920, 1080}, Style::kBackdrop);
    kit::Label(engine, page, "Title", TextValue::Literal(std::string(kGameName)), {0.5f, 0.5f}, {0, -40}, {1200, 160},
               {.size = 120, .colour = Style::kTextOnDark});
    kit::Label(engine, page, "Subtitle", TextValue::Key("读取中"), {0.5f, 0.5f}, {0, 100}, {1200, 80},
               {.size = 36, .colour = Style::kTextOnDark});
    engine.CreateObject("AuthorManager").AddComponent<AuthorManager>(&page);
    Object& loader = engine.CreateObject("LoadMapManager");
    // The loader has to outlive this scene: without this, the next scene load would destroy it
    // together with its component.
    engine.DontDestroyOnLoad(loader);
    StartupLoaderComponent::Setup setup;
    // Without an application there is no data folder to build on, so the setup keeps its default
    // for the player's maps.
    if (app) setup.playerMapFolder = app->DataFolder() / state::kPlayerMapFolderName;
    loader.AddComponent<StartupLoaderComponent>(std::move(setup));
}

namespace {

// The consent page: the text, agree and reject, and the five languages.
class PrivacyWindowClass final : public engine::Component {
protected:
    // A player who agreed in an earlier run is sent on to the title. With no application there are
    // no preferences to ask, and the page stays up.
    void Awake() override {
        engine::Application* app = Host().App();
        if (app && HasAgreedToPrivacy(app->Prefs())) Host().Scenes().Load(kCoverScene);
    }
};

}  // namespace

void BuildPrivacyScene(engine::Engine& engine, game::GameContext& context) {
    MakeMainCamera(engine);
    Object& canvas = kit::Canvas(engine);
    Object& bg = kit::Fill(engine, canvas, "Bg", {0.5f, 0.5f}, {0, 0}, {1400, 900}, Style::kPage);
    Object& text = kit::Place(kit::ScrollView(engine, bg, "Scroll View",
                                              {.framed = false, .spacing = 6, .padding = {}}),
                              {0, 0}, {40, 40}, {1320, 600});
    kit::Label(engine, kit::Content(text), "PrivacyText", TextValue::Key("PrivacyText"), {0, 0}, {0, 0}, {1300, 1200},
               {.size = 28, .align = {0, 0}});
    kit::OnClick(&kit::FlatButton(engine, bg, "AgreeButton", TextValue::Key("同意"), {0, 1}, {300, -70}, {320, 90}),
                 [&engine] {
                     if (engine::Application* app = engine.App()) {
                         // A failed save is only logged; the player still goes on to the title
                         // below.
                         if (auto error = SavePrivacyAgreement(app->Prefs())) engine.Log().Line(*error);
                     }
                     engine.Scenes().Load(kCoverScene);
                 });
    kit::OnClick(&kit::FlatButton(engine, bg, "RejectButton", TextValue::Key("不同意"), {0, 1}, {780, -70}, {320, 90}),
                 [&engine] { QuitApplication(engine); });
    Object& switcher = kit::Place(kit::Row(engine, bg, "LanguageSwitcher", {.spacing = 20}), {0, 1}, {40, -10},
                                  {1320, 50});
    // The labels are literals, not keys, so each language's button keeps its wording whichever
    // language is chosen. The handler copies the button's entry, since the loop variable is gone
    // by the time of a click.
    for (const PrivacyLanguageButton& button : kPrivacyLanguageButtons) {
        Object& choice = kit::FlatButton(engine, switcher, std::string(button.object),
                                         TextValue::Literal(std::string(button.language)), {0, 0}, {0, 0}, {200, 50},
                                         Style::kButtonLight, {.size = 32, .colour = Style::kText, .fit = true});
        kit::OnClick(&kit::Sized(choice, {200, 50}), [&engine, &context, button] {
            game::Trace(context, button.trace);
            // The consent page's choice is not stored: the title screen asks again.
            game::SettingsOf(context).Language = state::Text(std::string(button.language));
            // Texts already on the page were drawn in the former language; this must follow the
            // change of the setting to pick up the new one.
            engine.Ui().Retranslate();
        });
    }
    engine.CreateObject("PrivacyManager").AddComponent<PrivacyWindowClass>();
}

void CoverManager::StartNewGame(engine::Engine& engine) { engine.Scenes().Load(kMapChooseScene); }

// Looks up the nodes once and keeps the pointers for Update. A node that a scene lacks leaves its
// pointer null, which is why each use tests it first; without the canvas all of them stay null and
// the rest of the set-up is skipped.
void CoverManager::Awake() {
    game::GameContext& context = game::ContextOf(*this);
    UICanvas_ = Host().Find("UICanvas");
    if (!UICanvas_) return;
    ResumeGameButton_ = UICanvas_->Find("ButtonList/ResumeGame");
    Logo_ = UICanvas_->Find("Logo");
    QQ_ = UICanvas_->Find("QQ");
    Different_ = UICanvas_->Find("Different");
    WindowRoot_ = UICanvas_->Find("WindowFatherNode");
    // Update switches this node on and off, so its starting state has to be remembered here.
    // Otherwise a title built without the notes' window would get the button as soon as no window
    // is open.
    HaveNotes_ = Different_ && Different_->ActiveSelf();
    // With no saves there is nothing to continue, so the button goes. This is judged once, on
    // waking, and not again in Update.
    if (ResumeGameButton_) ResumeGameButton_->SetActive(!game::SettingsOf(context).SaveDataDics->empty());
    if (Logo_) {
        const engine::Application* app = Host().App();
        const std::string sprite = CoverLogoSprite(game::SettingsOf(context).Language.view());
        // Without an application or a picture for this language, logo is null: the image stays
        // transparent and the Title label under it goes on showing the game's name.
        const engine::Sprite* logo = app ? app->Assets().FindSprite(Host().Sprites(), sprite) : nullptr;
        if (logo) {
            // The node stays see-through until there is a picture to show in it.
            if (auto* image = Logo_->GetComponent<engine::ui::Image>()) {
                image->SetSprite(logo);
                image->SetColor({1, 1, 1, 1});
                image->SetPreserveAspect(true);
            }
            if (Object* title = Logo_->Find("Title")) title->SetActive(false);
        }
    }
    tables::QuickFacilityData::Genera();
    game::Trace(context, "windowList清除");
}

void CoverManager::OnEnable() {
    game::GameManager& manager = game::GameManagerOf(game::ContextOf(*this));
    // Alerts still waiting (a save that could not be read) outlive the city the title drops.
    const auto waiting = manager.PlayerGameData().ListEventData;
    // The order matters: the list is taken before the overwrite and put back after it, into
    // whatever PlayerGameData returns by then.
    manager.OverWriteData();
    manager.PlayerGameData().ListEventData = waiting;
}

void CoverManager::Update() {
    game::GameContext& context = game::ContextOf(*this);
    // Set in every frame, so a change of language in the settings window shows at once, without
    // loading the scene again.
    if (QQ_) QQ_->SetActive(game::SettingsOf(context).Language.view() == "SC");
    // The notes' button in the corner stood out beside an open window, through its shade.
    if (Different_ && HaveNotes_) {
        bool windowShown = false;
        if (WindowRoot_) {
            for (const Object* window : WindowRoot_->Children()) {
                // Only a direct child that has the window tag and is itself active counts. A
                // hidden window, or a shown child without the tag, leaves the notes' button
                // visible.
                windowShown = windowShown || (window->CompareTag(kit::kWindowTag) && window->ActiveSelf());
            }
        }
        Different_->SetActive(!windowShown);
    }
}

void BuildCoverScene(engine::Engine& engine, game::GameContext& context) {
    MakeMainCamera(engine);
    const SceneInterface ui = MakeSceneInterface(engine, context, kCoverScene);
    Object& canvas = *ui.canvas;
    kit::Fill(engine, canvas, "FirstLoadBg", {0, 0}, {0, 0}, {1920, 1080}, Style::kBackdrop).SetActive(false);
    kit::Fill(engine, canvas, "Bg", Style::kBackdrop);
    // Starts with an alpha of 0, so that no blank white box shows behind the name; Awake sets it
    // to 1 once it has a sprite.
    Object& logo = kit::Fill(engine, canvas, "Logo", {0.5f, 0}, {0, 120}, {1000, 260}, {1, 1, 1, 0});
    kit::Label(engine, logo, "Title", TextValue::Literal(std::string(kGameName)), {0, 0}, {0, 0}, {1000, 260},
               {.size = 140, .colour = Style::kTextOnDark});
    // Without a save to continue, the buttons below close up.
    Object& list = kit::Place(kit::Column(engine, canvas, "ButtonList", {.spacing = 16}), {0.5f, 0}, {0, 460},
                              {440, 560});
    SceneWindowHooks& windows = context.Get<SceneWindowHooks>();
    // The name becomes the node's name, by which Awake finds ResumeGame; the key selects the
    // label's text.
    struct Entry {
        const char* name;
        const char* key;
        std::function<void()> click;
    };
    // The handlers outlive this local list, so they capture only the engine, the context and its
    // hooks, and nothing that ends with this function.
    const std::vector<Entry> entries = {
        {"ResumeGame", "继续游戏", [&context] { ResumeGameMethod(game::GameManagerOf(context)); }},
        {"NewGame", "新游戏", [&engine] { CoverManager::StartNewGame(engine); }},
        {"LoadGame", "读取游戏", [&windows] { CallHook(windows.OpenSaveWindow, true); }},
        {"MapEdit", "地图编辑器", [&engine, &context] {
             // The editor and a new game open the same scene; this flag tells them apart, so it is
             // set before the load.
             context.Get<MapEditState>().OpenSizePicker = true;
             engine.Scenes().Load(kMapChooseScene);
         }},
        {"Setting", "设置", [&windows] { CallHook(windows.OpenWindow, kit::kGameSettingWindow); }},
        {"Quit", "退出游戏", [&engine] { QuitApplication(engine); }},
    };
    for (const Entry& entry : entries) {
        Object& button = kit::FlatButton(engine, list, entry.name, TextValue::Key(entry.key), {0, 0}, {0, 0},
                                         {440, 76});
        kit::OnClick(&kit::Sized(button, {440, 76}), entry.click);
    }
    // The version notes: shown once the scene's windows hold the notes' window.
    Object& different = kit::Node(engine, canvas, "Different", {1, 1}, {-30, -30}, {300, 70});
    kit::OnClick(&kit::FlatButton(engine, different, "ButtonRange", TextValue::Key("更新内容"), {0, 0}, {0, 0}, {300, 70},
                                  Style::kButtonLight, kit::kDarkButtonText),
                 [&windows] { CallHook(windows.OpenWindow, kit::kDifferentWindow); });
    // Has to be settled before CoverManager wakes, because its Awake takes this state as the
    // answer to whether there are notes.
    different.SetActive(ui.windowRoot && ui.windowRoot->Find(kit::kDifferentWindow));
    RaiseWindows(ui);
    // Added last, since Awake searches for the canvas, buttons and logo built above.
    engine.CreateObject("CoverManager").AddComponent<CoverManager>();
}

void BuildLoadingScene(engine::Engine& engine, game::GameContext&) {
    MakeMainCamera(engine);
    Object& canvas = kit::Canvas(engine);
    Object& bg = kit::Fill(engine, canvas, "LoadingBg", Style::kBackdrop);
    Object& text = kit::Label(engine, bg, "LoadingText", TextValue::Key("读取中"), {0.5f, 0.5f}, {0, 0}, {1600, 120},
                              {.size = 48, .colour = Style::kTextOnDark});
    // The manager gets a weak reference, so it does not depend on the label living as long as it
    // does.
    engine.CreateObject("LoadingSceneManager").AddComponent<LoadingSceneManager>(engine::WeakRef<Object>(&text));
}

}  // namespace veltrane::startup
