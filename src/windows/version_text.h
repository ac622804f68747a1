#pragma once

#include "engine/component.h"

namespace veltrane::windows {

// The version label (on a label object): "V-" and the game's version, written when it is first
// shown.
class VersionTextClass final : public engine::Component {
protected:
    void OnEnable() override;

private:
    bool written_ = false;
};

}  // namespace veltrane::windows
