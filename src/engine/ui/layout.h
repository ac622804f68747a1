#pragma once

#include "engine/component.h"
#include "engine/math.h"

namespace veltrane::engine::ui {

class RectTransform;

// Padding inside a node: left, top, right, bottom.
struct Padding {
    float left = 0;
    float top = 0;
    float right = 0;
    float bottom = 0;
};

// Places the node's active children one after another, down (vertical) or across (horizontal),
// `spacing` apart inside the padding, each at its preferred size along the line; across the line
// a child takes the whole width (or height) when the group controls that, else its own, set by
// `childAlignment`. Children with a LayoutElement that ignores layout keep their anchors.
class LayoutGroup : public Component {
public:
    enum class Axis { Vertical, Horizontal };

    Axis GetAxis() const { return axis_; }
    void SetAxis(Axis axis) { axis_ = axis; }
    Padding GetPadding() const { return padding_; }
    void SetPadding(Padding padding) { padding_ = padding; }
    float Spacing() const { return spacing_; }
    void SetSpacing(float spacing) { spacing_ = spacing; }
    // Where children shorter than the cross direction (and the whole run, when shorter than the
    // node) sit: 0..1 on each axis, (0, 0) top-left.
    Vec2 ChildAlignment() const { return childAlignment_; }
    void SetChildAlignment(Vec2 alignment) { childAlignment_ = alignment; }
    // The cross size of every child is the node's (width for a vertical group).
    bool ControlsCrossSize() const { return controlCross_; }
    void SetControlsCrossSize(bool on) { controlCross_ = on; }
    // Children without flexible sizes share the room left along the line equally.
    bool ExpandsAlong() const { return expandAlong_; }
    void SetExpandsAlong(bool on) { expandAlong_ = on; }

private:
    Axis axis_ = Axis::Vertical;
    Padding padding_;
    float spacing_ = 0;
    Vec2 childAlignment_{0, 0};
    bool controlCross_ = true;
    bool expandAlong_ = false;
};

// What a node tells the layout about itself; a value below 0 leaves that measure to the node's
// content (its layout group, its text, else its own size).
class LayoutElement final : public Component {
public:
    float preferredWidth = -1;
    float preferredHeight = -1;
    float flexibleWidth = 0;
    float flexibleHeight = 0;
    bool ignoreLayout = false;
};

// Sizes its node to its content's preferred size on the chosen axes (a list's content that grows
// with its lines, a label that grows with its text), around its pivot.
class ContentSizeFitter final : public Component {
public:
    bool fitWidth = false;
    bool fitHeight = true;
};

// Clips the node's descendants to its rectangle (the viewport of a scroll view, a mask).
class RectMask final : public Component {};

}  // namespace veltrane::engine::ui
