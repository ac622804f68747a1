#pragma once

#include "engine/component.h"

#include <functional>

namespace veltrane::windows {

// The city-hall page's own Return key: while the page is shown, the key founds the city hall
// on the selected tile, as the page's button does, until the city has one.
class GovPageKeys final : public engine::Component {
public:
    GovPageKeys(std::function<bool()> haveGov, std::function<void()> createGov)
        : haveGov_(std::move(haveGov)), createGov_(std::move(createGov)) {}

protected:
    void Update() override;

private:
    std::function<bool()> haveGov_;
    std::function<void()> createGov_;
};

}  // namespace veltrane::windows
