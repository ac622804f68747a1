#pragma once

#include "engine/routine.h"
#include "engine/scene.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace veltrane::engine {

class Engine;
class World;

// Builds a scene's objects; objects it creates without a parent become roots of the new scene.
// Components added while building are awoken when the builder has returned.
using SceneBuilder = std::function<void(Engine&)>;

// An asynchronous scene load: it reads for a few frames (progress up to 0.9), then waits for
// activation to be allowed, then replaces (or joins) the loaded scenes at the end of a frame
// (progress 1, done). co_await on it waits until it is done.
class SceneLoad {
public:
    SceneLoad() = default;

    // 0 to 0.9 while reading or held, 1 when done (a double: 0.9 compares as 0.9 against float or double).
    double Progress() const;
    bool IsDone() const;
    // A load of an unknown scene is done at once, failed, and never reaches any progress.
    bool Failed() const;
    bool AllowSceneActivation() const;
    void SetAllowSceneActivation(bool allow);
    explicit operator bool() const { return op_ != nullptr; }

    WaitUntil operator co_await() const;

private:
    friend class SceneManager;
    struct Operation {
        std::string name;
        bool additive = false;
        int framesRead = 0;
        double progress = 0;
        bool allowActivation = true;
        bool done = false;
        bool failed = false;
    };
    explicit SceneLoad(std::shared_ptr<Operation> op) : op_(std::move(op)) {}
    std::shared_ptr<Operation> op_;
};

// Scenes by name. Loading replaces every loaded scene at the end of the frame; objects marked
// DontDestroyOnLoad live in a scene of their own and survive. Before any load there is one empty
// scene, named "", so that objects can be made at once.
class SceneManager {
public:
    static constexpr std::string_view kPersistentName = "DontDestroyOnLoad";

    explicit SceneManager(World& world);
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;
    ~SceneManager();

    void Register(std::string name, SceneBuilder builder);
    bool IsRegistered(std::string_view name) const;

    // At the end of the current frame (an unknown name is logged and ignored).
    void Load(std::string_view name);
    void LoadAdditive(std::string_view name);
    void Unload(std::string_view name);
    // Now; for the host's first scene and for tests, outside RunFrame (inside, the same as Load).
    void LoadNow(std::string_view name);
    SceneLoad LoadAsync(std::string_view name, bool additive = false);
    // Frames an asynchronous load reads before it reaches 0.9 (at least 1).
    void SetAsyncReadFrames(int frames);

    // Where new root objects go: the first loaded scene, or the scene being built.
    Scene& ActiveScene();
    const std::string& ActiveSceneName() const;
    // Loaded scenes in load order, then the persistent objects' scene.
    std::vector<Scene*> LiveScenes() const;
    Scene& Persistent() { return *persistent_; }
    Scene& Templates() { return *templates_; }

private:
    friend class Engine;
    friend class World;

    // At the end of each frame, after destruction.
    void EndOfFrame();
    // Everything goes, at shutdown.
    void Clear();

    struct Request {
        enum class Kind { Single, Additive, Unload } kind;
        std::string name;
    };
    const SceneBuilder* Builder(std::string_view name) const;
    void Apply(const Request& request);
    void Build(Scene& scene, const std::string& name);
    void DestroyRoots(Scene& scene);

    World& world_;
    std::unordered_map<std::string, SceneBuilder> builders_;
    std::vector<std::unique_ptr<Scene>> loaded_;
    std::unique_ptr<Scene> persistent_;
    std::unique_ptr<Scene> templates_;
    Scene* building_ = nullptr;
    bool applying_ = false;
    std::vector<Request> requests_;
    std::vector<std::shared_ptr<SceneLoad::Operation>> asyncLoads_;
    int asyncReadFrames_ = 3;
};

}  // namespace veltrane::engine
