#pragma once

#include "engine/component.h"
#include "engine/math.h"
#include "engine/object.h"
#include "game/game_context.h"

namespace veltrane::windows {

// The HUD's research item (RsearchingItemUIClass): the research at the head of the queue with its
// icon, its progress in whole percent and as a fill, and the tooltip "{Name}研究中"; off the screen
// while nothing is researched. Icon and tooltip are set when the item starts showing (the first
// research, and again after each completion); in between only the progress follows the queue.
class RsearchingItemUIClass final : public engine::Component {
public:
    explicit RsearchingItemUIClass(game::GameContext& context) : context_(context) {}

    static constexpr engine::Vec2 kShownPosition{10, 148};
    static constexpr engine::Vec2 kHiddenPosition{-400, 148};

    engine::Object* Progross = nullptr;
    engine::Object* Icon = nullptr;
    engine::Object* Text = nullptr;

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    void Build();
    void StartShowing(std::string_view name, std::string_view icon);

    game::GameContext& context_;
};

}  // namespace veltrane::windows
