#pragma once

#include "engine/component.h"
#include "engine/math.h"

namespace veltrane::engine::ui {

// The root of an interface drawn over the map, in screen space. Its nodes are laid out in canvas
// units; the scaler turns them into pixels: with a reference resolution the canvas scales with
// the screen, matching the reference's width (0), height (1) or a blend of the two in log space,
// so the same layout reads alike at 1280x720 and 2560x1440. Canvases draw in sort order (then in
// the order they were made), above everything the cameras draw.
class Canvas final : public Component {
public:
    Vec2 ReferenceResolution() const { return reference_; }
    void SetReferenceResolution(Vec2 reference) { reference_ = reference; }
    // 0 matches the width, 1 the height.
    float MatchWidthOrHeight() const { return match_; }
    void SetMatchWidthOrHeight(float match) { match_ = match; }
    // Without a reference resolution one canvas unit is one pixel times this factor.
    bool ScalesWithScreen() const { return scaleWithScreen_; }
    void SetScalesWithScreen(bool on) { scaleWithScreen_ = on; }
    float ConstantScale() const { return constantScale_; }
    void SetConstantScale(float scale) { constantScale_ = scale; }
    int SortOrder() const { return sortOrder_; }
    void SetSortOrder(int order) { sortOrder_ = order; }

    // Screen pixels per canvas unit, at the engine's screen size now.
    float ScaleFactor() const;
    // The canvas's size in canvas units.
    Vec2 Size() const;
    Vec2 ScreenToCanvas(Vec2 screen) const;
    Vec2 CanvasToScreen(Vec2 canvas) const;

private:
    void Attached(World& world) override;
    void Detached(World& world) override;

    Vec2 reference_{1920, 1080};
    float match_ = 1;
    bool scaleWithScreen_ = true;
    float constantScale_ = 1;
    int sortOrder_ = 0;
};

}  // namespace veltrane::engine::ui
