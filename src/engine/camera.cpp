/*
 * Derives a camera's view from its size setting and its object's position, and picks the main
 * camera from the world's list. Attaching adds to that list; detaching only notes a removal, and
 * Purge sweeps out the destroyed ones later.
 */
#include "engine/camera.h"

#include "engine/engine.h"
#include "engine/internal/cameras.h"
#include "engine/internal/world.h"
#include "engine/object.h"

#include <algorithm>

namespace veltrane::engine {

CameraView Camera::View() const {
    CameraView view;
    view.halfHeight = orthographicSize_;
    // Owner and Host need an object; without one the view keeps its default centre and screen.
    if (IsAttached()) {
        view.centre = Owner().Position();
        view.screen = Host().ScreenSize();
    }
    return view;
}

void Camera::Attached(World& world) { world.cameras.Add(*this); }

void Camera::Detached(World& world) { world.cameras.NoteRemoval(); }

void Cameras::Purge() {
    if (!purge_) return;
    purge_ = false;
    std::erase_if(cameras_, [](const Camera* c) { return c->IsDestroyed(); });
}

Camera* Cameras::Main() const {
    Camera* first = nullptr;
    for (Camera* c : cameras_) {
        // Destroyed cameras stay listed until the next Purge, so they are skipped here.
        if (c->IsDestroyed() || !c->Enabled() || !c->Owner().ActiveInHierarchy()) continue;
        if (c->Owner().CompareTag(Camera::kMainCameraTag)) return c;
        // Kept as the fallback when no usable camera carries the tag.
        if (!first) first = c;
    }
    return first;
}

}  // namespace veltrane::engine
