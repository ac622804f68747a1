/*
 * Drives one game world: takes a frame's input events and elapsed time, runs the passes in a fixed
 * order, and turns the result into a draw list. All engine state sits in a single World, to which
 * the accessors and object operations pass straight through. Frames must not nest, and drawing is
 * a separate step that reads the world as the last frame left it. Lookups by path or name, and the
 * search for an object's screen point, try exact answers before looser ones.
 */
#include "engine/engine.h"

#include "engine/camera.h"
#include "engine/collider.h"
#include "engine/internal/world.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "engine/sprite_renderer.h"

#include <variant>

namespace veltrane::engine {

// Holding the World behind a pointer keeps its internal headers out of the public one.
struct Engine::State {
    explicit State(Engine& engine) : world(engine) {}
    World world;
    Application* application = nullptr;
};

Engine::Engine() : state_(std::make_unique<State>(*this)) {}

Engine::~Engine() = default;

World& Engine::TheWorld() const { return state_->world; }
Application* Engine::App() const { return state_->application; }
void Engine::SetApplication(Application* application) { state_->application = application; }

EngineCounts Engine::Counts() const {
    const World& world = state_->world;
    return {world.ObjectCount(), world.routines.Count(), world.delayed.Count(), world.physics.ColliderCount(),
            world.renderers.Size()};
}
EngineLog& Engine::Log() const { return state_->world.log; }
SceneManager& Engine::Scenes() { return state_->world.scenes; }
FrameClock& Engine::Clock() { return state_->world.clock; }
SpriteRegistry& Engine::Sprites() { return state_->world.sprites; }
const InputState& Engine::Input() const { return state_->world.input; }
SortingLayers& Engine::Layers() { return state_->world.layers; }
Physics2D& Engine::Physics() { return state_->world.physics; }
PointerSystem& Engine::Pointer() { return state_->world.pointer; }
ui::UiSystem& Engine::Ui() { return state_->world.ui; }
Camera* Engine::MainCamera() const { return state_->world.cameras.Main(); }

void Engine::SetScreenSize(Vec2i size) { state_->world.screenSize = size; }
Vec2i Engine::ScreenSize() const { return state_->world.screenSize; }

void Engine::RequestQuit() { state_->world.quitRequested = true; }
// Either source is enough: the game's own request or one that arrived through input.
bool Engine::QuitRequested() const { return state_->world.quitRequested || state_->world.input.QuitRequested(); }

Object& Engine::CreateObject(std::string name, Object* parent) {
    return state_->world.CreateObject(std::move(name), parent);
}

Object& Engine::CreateTemplate(std::string name) {
    World& world = state_->world;
    // The templates' scene is passed explicitly, which keeps the object out of the active scene.
    return world.CreateObject(std::move(name), nullptr, &world.scenes.Templates());
}

Object& Engine::Instantiate(const Object& original, Object* parent) {
    return state_->world.Instantiate(original, parent);
}

void Engine::Destroy(Object& object) { state_->world.Destroy(object); }
void Engine::Destroy(Component& component) { state_->world.Destroy(component); }
void Engine::DontDestroyOnLoad(Object& object) { state_->world.DontDestroyOnLoad(object); }

void Engine::RunFrame(std::span<const InputEvent> events, double realDeltaSeconds) {
    World& world = state_->world;
    // A component that calls back into RunFrame is turned away here, before the guard below
    // exists, so the refusal cannot clear the running frame's flag.
    if (world.inFrame) {
        world.log.Line("RunFrame refused: a frame is already running");
        return;
    }
    // Clears the flag on every way out, including an exception from a pass; otherwise all later
    // frames would be refused.
    struct InFrame {
        World& world;
        explicit InFrame(World& w) : world(w) { world.inFrame = true; }
        ~InFrame() { world.inFrame = false; }
    } inFrame{world};

    world.input.BeginFrame();
    // The whole batch is applied before any pass runs, so components see the frame's final input
    // and, after several resizes, the last size.
    for (const InputEvent& event : events) {
        world.input.Apply(event);
        if (const auto* resize = std::get_if<WindowResizeEvent>(&event)) world.screenSize = resize->size;
    }
    world.clock.Advance(realDeltaSeconds);
    world.RunStart();
    world.pointer.Process(world.input);
    world.RunUpdate();
    world.routines.RunFramePass();
    world.delayed.Run();
    world.RunLateUpdate();
    world.routines.RunEndOfFramePass();
    // Destruction waits until the passes are over, so objects destroyed during them are not freed
    // under a running loop. Scene work comes after it.
    world.FlushDestroyed();
    world.scenes.EndOfFrame();
}

DrawList Engine::BuildDrawList() const {
    DrawList list;
    BuildDrawList(list);
    return list;
}

void Engine::BuildDrawList(DrawList& out) const {
    World& world = state_->world;
    out.screenSize = world.screenSize;
    // Clearing keeps the vectors' capacity, so a list reused from frame to frame seldom allocates.
    out.items.clear();
    out.batches.clear();
    const Camera* camera = world.cameras.Main();
    // Without a camera the world is not drawn and the background is black, but the interface still
    // appears.
    if (camera) {
        out.clearColor = camera->BackgroundColor();
        world.renderers.Build(camera->View(), world.layers, out);
    } else {
        out.clearColor = {0, 0, 0, 1};
    }
    // Appended last, because the list is drawn back to front and the interface belongs on top.
    world.ui.AppendDraw(out);
}

namespace {

// Takes each root together with its descendants before the next root, so a deep match under the
// first root beats a later root of that name.
Object* FindByName(std::span<Object* const> objects, std::string_view name) {
    for (Object* o : objects) {
        if (o->Name() == name) return o;
        if (Object* found = o->FindDescendant(name)) return found;
    }
    return nullptr;
}

// The first object, depth first, named `first` that has the relative path `rest` below it.
Object* FindPathAnywhere(Object& at, std::string_view first, std::string_view rest) {
    if (at.Name() == first) {
        // A matching name without the wanted path below it does not end the search; its children
        // are tried next.
        if (Object* found = at.Find(rest)) return found;
    }
    for (Object* child : at.Children()) {
        if (Object* found = FindPathAnywhere(*child, first, rest)) return found;
    }
    return nullptr;
}

}  // namespace

Object* Engine::Find(std::string_view pathOrName) const {
    if (pathOrName.empty()) return nullptr;
    const bool fromRoot = pathOrName.front() == '/';
    const std::string_view path = fromRoot ? pathOrName.substr(1) : pathOrName;
    // "Canvas/Menu/Play" splits into "Canvas" and "Menu/Play"; a single name leaves the rest
    // empty. A leading slash is dropped first and restricts the search to roots.
    const std::size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    const std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    const auto scenes = state_->world.scenes.LiveScenes();

    for (Scene* scene : scenes) {
        for (Object* root : scene->Roots()) {
            // Roots may share a name, so one whose path fails is passed over and the next is
            // tried.
            if (root->Name() != first) continue;
            if (Object* found = root->Find(rest)) return found;
        }
    }
    if (fromRoot) return nullptr;
    if (slash != std::string_view::npos) {
        for (Scene* scene : scenes) {
            for (Object* root : scene->Roots()) {
                if (Object* found = FindPathAnywhere(*root, first, rest)) return found;
            }
        }
    }
    // Last resort: the text as given, slashes included, is compared with object names.
    for (Scene* scene : scenes) {
        if (Object* found = FindByName(scene->Roots(), pathOrName)) return found;
    }
    return nullptr;
}

std::optional<Vec2> Engine::ScreenPositionOf(const Object& object) const {
    // Bounds already in screen pixels need no camera. A rectangle at (10, 20) of 100 by 40 gives
    // (60, 40).
    for (const auto& c : object.Components()) {
        if (auto bounds = c->ScreenBounds()) {
            return Vec2{bounds->x + bounds->width / 2, bounds->y + bounds->height / 2};
        }
    }
    const Camera* camera = MainCamera();
    if (!camera) return std::nullopt;
    const CameraView view = camera->View();
    const auto centreOf = [&](const Rect& r) { return view.WorldToScreen(Vec2{r.x + r.width / 2, r.y + r.height / 2}); };
    // Colliders go first, ahead of the bounds of any other component, whatever their order on the
    // object.
    for (const auto& c : object.Components()) {
        if (dynamic_cast<const Collider2D*>(c.get())) {
            if (auto bounds = c->WorldBounds()) return centreOf(*bounds);
        }
    }
    for (const auto& c : object.Components()) {
        if (auto bounds = c->WorldBounds()) return centreOf(*bounds);
    }
    return view.WorldToScreen(object.Position());
}

}  // namespace veltrane::engine
