#pragma once

#include <vector>

namespace veltrane::engine {

class Camera;

// Every camera, in creation order.
class Cameras {
public:
    void Add(Camera& camera) { cameras_.push_back(&camera); }
    void NoteRemoval() { purge_ = true; }
    void Purge();
    // The first enabled, active camera tagged "MainCamera", else the first enabled, active camera.
    Camera* Main() const;

private:
    std::vector<Camera*> cameras_;
    bool purge_ = false;
};

}  // namespace veltrane::engine
