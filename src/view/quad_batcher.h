#pragma once

#include "engine/draw_list.h"
#include "engine/image.h"
#include "engine/image_ops.h"
#include "engine/math.h"
#include "view/zoom_steps.h"

#include <array>
#include <optional>
#include <vector>

namespace veltrane::view {

// Collects what a moving layer draws in a frame, back to front, and hands it to the frame in as
// few batches as its pages allow: sprites pre-scaled for the frame's zoom step and placed on
// whole pixels, turned sprites, pieces of line textures and solid quads. Every sprite is made
// ready before the first batch takes a page, so a page never has to be copied in mid-frame.
class QuadBatcher {
public:
    // A sprite with its pivot at `world`, `scale` times its size, turned clockwise on screen by
    // `degrees` about its pivot; cut to `clip` (screen pixels) when given.
    void Sprite(const engine::Sprite& sprite, float scale, engine::Vec2 world, engine::Color color, float degrees = 0,
                std::optional<engine::PixelBox> clip = std::nullopt);
    // A piece of a texture laid across four screen corners (top-left, top-right, bottom-right,
    // bottom-left of the texture): the part from u0 to u1 (0..1 of its width), all of its height.
    void Strip(const engine::Sprite& sprite, float scale, std::array<engine::Vec2, 4> corners, float u0, float u1,
               engine::Color color);
    void Solid(std::array<engine::Vec2, 4> corners, engine::Color color);

    bool Empty() const { return entries_.empty(); }
    void Flush(ScaledSprites& sprites, const ScreenMapping& mapping, engine::DrawList& out);

private:
    enum class Kind : std::uint8_t { Sprite, Strip, Solid };
    struct Entry {
        Kind kind;
        const engine::Sprite* sprite;
        float scale;
        engine::Vec2 world;
        engine::Color color;
        float degrees;
        std::optional<engine::PixelBox> clip;
        std::array<engine::Vec2, 4> corners;
        float u0, u1;
    };
    std::vector<Entry> entries_;
};

}  // namespace veltrane::view
