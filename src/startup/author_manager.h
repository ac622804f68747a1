#pragma once

#include "engine/component.h"
#include "engine/routine.h"
#include "startup/asset_files.h"

#include <filesystem>
#include <functional>
#include <string>

namespace veltrane::startup {

// The opening page: twice as large on a mobile screen.
class AuthorManager final : public engine::Component {
public:
    explicit AuthorManager(engine::Object* AuthorPage) : AuthorPage_(AuthorPage) {}

protected:
    void Awake() override;

private:
    engine::Object* AuthorPage_;
};

// The first scene's map loader: it reads every built-in and player map into the context's
// registries, one map a frame so that the opening page keeps drawing, then waits 0.75 s and
// loads the next scene. When the registries already hold maps (the first scene loaded again)
// it only marks them complete.
class StartupLoaderComponent final : public engine::Component {
public:
    struct Setup {
        ResourceReader resources = ReadAssetResource;
        // The data folder's "PlayerMapData"; empty reads no player maps.
        std::filesystem::path playerMapFolder;
        // Running from the build tree rather than installed (the store build skips its login).
        bool inDevelopmentEnvironment = true;
    };

    explicit StartupLoaderComponent(Setup setup) : setup_(std::move(setup)) {}

protected:
    void OnEnable() override;

private:
    engine::Routine LoadAll();

    Setup setup_;
};

// A maintainers' run that opens a save goes from the first scene straight to loading.
struct StartupRoute {
    std::string sceneAfterAuthor;  // "" for the usual way
};

// The seconds the opening page stays after the last map.
inline constexpr double kAuthorPageLinger = 0.75;

}  // namespace veltrane::startup
