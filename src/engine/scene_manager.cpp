/*
 * Queues scene changes and carries them out between frames. Load, LoadAdditive and Unload append
 * to requests_, and LoadAsync puts known scenes in asyncLoads_; EndOfFrame hands both to Apply,
 * which changes loaded_, has World destroy the outgoing roots and runs the registered builder
 * inside a World batch. LoadNow goes straight to Apply when no frame and no other Apply is in
 * progress. building_ is set while a builder runs and makes ActiveScene return the scene being
 * filled. Between calls loaded_ holds at least one scene until Clear, and ActiveScene relies on
 * that.
 */
#include "engine/scene_manager.h"

#include "engine/internal/world.h"
#include "engine/log.h"
#include "engine/object.h"

#include <algorithm>
#include <exception>

namespace veltrane::engine {

double SceneLoad::Progress() const { return op_ ? op_->progress : 0.0; }
bool SceneLoad::IsDone() const { return op_ && op_->done; }
bool SceneLoad::Failed() const { return op_ && op_->failed; }
bool SceneLoad::AllowSceneActivation() const { return op_ && op_->allowActivation; }

void SceneLoad::SetAllowSceneActivation(bool allow) {
    if (op_) op_->allowActivation = allow;
}

WaitUntil SceneLoad::operator co_await() const {
    // The predicate shares ownership of the operation, so the wait outlives the SceneLoad it came
    // from. An empty SceneLoad counts as done and does not wait.
    return WaitUntil{[op = op_] { return !op || op->done; }};
}

SceneManager::SceneManager(World& world)
    : world_(world),
      persistent_(std::make_unique<Scene>(std::string(kPersistentName), Scene::Kind::Persistent)),
      templates_(std::make_unique<Scene>("Templates", Scene::Kind::Templates)) {
    // ActiveScene takes loaded_.front() unchecked, so one scene has to exist before the first
    // load.
    loaded_.push_back(std::make_unique<Scene>("", Scene::Kind::Loaded));
}

SceneManager::~SceneManager() = default;

void SceneManager::Register(std::string name, SceneBuilder builder) { builders_[std::move(name)] = std::move(builder); }

const SceneBuilder* SceneManager::Builder(std::string_view name) const {
    auto it = builders_.find(std::string(name));
    return it == builders_.end() ? nullptr : &it->second;
}

bool SceneManager::IsRegistered(std::string_view name) const { return Builder(name) != nullptr; }

void SceneManager::Load(std::string_view name) {
    if (!IsRegistered(name)) {
        world_.log.Line("scene not loaded, no such scene: " + std::string(name));
        return;
    }
    requests_.push_back({Request::Kind::Single, std::string(name)});
}

void SceneManager::LoadAdditive(std::string_view name) {
    if (!IsRegistered(name)) {
        world_.log.Line("scene not loaded, no such scene: " + std::string(name));
        return;
    }
    requests_.push_back({Request::Kind::Additive, std::string(name)});
}

// The name is looked up only when the request is applied, so an unload can follow a LoadAdditive
// of the same scene queued in the same frame.
void SceneManager::Unload(std::string_view name) { requests_.push_back({Request::Kind::Unload, std::string(name)}); }

void SceneManager::LoadNow(std::string_view name) {
    // applying_ covers builders and hooks that Apply itself runs: a nested Apply of a single load
    // would free the scene the outer one is still building.
    if (world_.inFrame || applying_) {
        Load(name);
        return;
    }
    if (!IsRegistered(name)) {
        world_.log.Line("scene not loaded, no such scene: " + std::string(name));
        return;
    }
    Apply({Request::Kind::Single, std::string(name)});
}

SceneLoad SceneManager::LoadAsync(std::string_view name, bool additive) {
    auto op = std::make_shared<SceneLoad::Operation>();
    op->name = std::string(name);
    op->additive = additive;
    if (!IsRegistered(name)) {
        world_.log.Line("scene not loaded, no such scene: " + std::string(name));
        // This operation never enters asyncLoads_, so nothing later would set done, and a routine
        // awaiting it would wait forever.
        op->done = true;
        op->failed = true;
        return SceneLoad{op};
    }
    asyncLoads_.push_back(op);
    return SceneLoad{op};
}

// The minimum of 1 also ends the activation loop in EndOfFrame: a load requested by a builder
// there has framesRead 0 and stops it.
void SceneManager::SetAsyncReadFrames(int frames) { asyncReadFrames_ = std::max(frames, 1); }

Scene& SceneManager::ActiveScene() { return building_ ? *building_ : *loaded_.front(); }

const std::string& SceneManager::ActiveSceneName() const {
    return building_ ? building_->Name() : loaded_.front()->Name();
}

std::vector<Scene*> SceneManager::LiveScenes() const {
    std::vector<Scene*> scenes;
    scenes.reserve(loaded_.size() + 1);
    for (const auto& scene : loaded_) scenes.push_back(scene.get());
    scenes.push_back(persistent_.get());
    return scenes;
}

// With 3 read frames, progress goes 0.3, 0.6, 0.9 over three calls, and the third call also
// activates the load unless it or an earlier one is held back.
void SceneManager::EndOfFrame() {
    for (auto& op : asyncLoads_) {
        if (op->framesRead < asyncReadFrames_) {
            ++op->framesRead;
            // The last step assigns 0.9 itself, because the computed value could round to a
            // neighbour and fail a comparison with 0.9.
            op->progress = op->framesRead == asyncReadFrames_ ? 0.9 : 0.9 * op->framesRead / asyncReadFrames_;
        }
    }
    // Requests made while these are applied (by builders, Awake or OnDestroy) wait for the next frame.
    std::vector<Request> requests = std::move(requests_);
    requests_.clear();
    for (const Request& request : requests) Apply(request);
    // Loads activate in the order they were asked for; one held back holds the later ones.
    while (!asyncLoads_.empty()) {
        // A copy of the pointer, since the erase below drops the list's own reference. Erasing
        // before Apply leaves the list consistent if a builder calls LoadAsync.
        auto op = asyncLoads_.front();
        if (op->framesRead < asyncReadFrames_ || !op->allowActivation) break;
        asyncLoads_.erase(asyncLoads_.begin());
        Apply({op->additive ? Request::Kind::Additive : Request::Kind::Single, op->name});
        // Set after Apply, so a routine waiting on done resumes only once the scene has been
        // built.
        op->progress = 1;
        op->done = true;
    }
}

void SceneManager::Apply(const Request& request) {
    applying_ = true;
    switch (request.kind) {
        case Request::Kind::Single: {
            // The new scene is active before the old one goes, so that objects its OnDestroy hooks
            // make land in the new scene rather than in a freed one.
            std::vector<std::unique_ptr<Scene>> old = std::move(loaded_);
            loaded_.clear();
            loaded_.push_back(std::make_unique<Scene>(request.name, Scene::Kind::Loaded));
            for (auto& scene : old) DestroyRoots(*scene);
            // Flushed while `old` still owns the scenes, so they outlast this step, and before the
            // new builder runs.
            world_.FlushDestroyed();
            Build(*loaded_.front(), request.name);
            break;
        }
        case Request::Kind::Additive:
            loaded_.push_back(std::make_unique<Scene>(request.name, Scene::Kind::Loaded));
            Build(*loaded_.back(), request.name);
            break;
        case Request::Kind::Unload: {
            // When the same scene was added more than once, the earliest loaded one goes.
            auto it = std::find_if(loaded_.begin(), loaded_.end(),
                                   [&](const auto& scene) { return scene->Name() == request.name; });
            if (it == loaded_.end()) {
                world_.log.Line("scene not unloaded, not loaded: " + request.name);
            } else if (loaded_.size() == 1) {
                world_.log.Line("scene not unloaded, it is the only one: " + request.name);
            } else {
                // Taken out of loaded_ first, so hooks run by the destruction no longer get this
                // scene from ActiveScene or LiveScenes.
                std::unique_ptr<Scene> scene = std::move(*it);
                loaded_.erase(it);
                DestroyRoots(*scene);
                world_.FlushDestroyed();
            }
            break;
        }
    }
    applying_ = false;
}

void SceneManager::DestroyRoots(Scene& scene) {
    // A copy: stopping routines runs destructors that may move objects about.
    const std::vector<Object*> roots = scene.roots_;
    for (Object* root : roots) world_.Destroy(*root);
}

void SceneManager::Build(Scene& scene, const std::string& name) {
    const SceneBuilder* builder = Builder(name);
    if (!builder) return;
    // During an additive load ActiveScene returns the new scene only while its builder runs;
    // afterwards it is the first loaded one again. If the builder throws a std::exception, the
    // objects it had already made stay and the batch is still closed.
    building_ = &scene;
    world_.BeginBatch();
    try {
        (*builder)(world_.host);
    } catch (const std::exception& e) {
        world_.log.Line("building scene " + name + " threw: " + e.what());
    }
    // Objects made by Awake go to the active scene, as they would after the load.
    building_ = nullptr;
    world_.EndBatch();
}

// Pending loads are dropped without being marked done. persistent_ and templates_ stay until the
// manager is destroyed, but loaded_ is empty, so ActiveScene must not be called after this.
void SceneManager::Clear() {
    requests_.clear();
    asyncLoads_.clear();
    loaded_.clear();
}

}  // namespace veltrane::engine
