#pragma once

#include "engine/component.h"
#include "engine/image.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/sorting_layers.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace veltrane::engine {

class RenderList;

// Draws a sprite at its object's position, scaled by the object's scale, in a named sorting layer.
// Without a sprite it draws nothing.
class SpriteRenderer : public Component {
public:
    const Sprite* GetSprite() const { return sprite_; }
    void SetSprite(const Sprite* sprite) { sprite_ = sprite; }
    // From the engine's sprites; an unknown name leaves no sprite (the registry logs it).
    void SetSprite(std::string_view name);
    // "" without a sprite.
    std::string_view SpriteName() const;

    Color GetColor() const { return color_; }
    void SetColor(Color color) { color_ = color; }
    const std::string& SortingLayer() const { return layer_; }
    void SetSortingLayer(std::string layer);
    int SortingOrder() const { return order_; }
    void SetSortingOrder(int order);
    bool FlipX() const { return flipX_; }
    void SetFlipX(bool flip) { flipX_ = flip; }
    bool FlipY() const { return flipY_; }
    void SetFlipY(bool flip) { flipY_ = flip; }

    struct Placement {
        Rect world;  // origin bottom-left
        bool flipX;  // a negative scale mirrors as well
        bool flipY;
    };
    // None without a sprite.
    std::optional<Placement> Place() const;
    // Where `sprite` lies when drawn by this renderer on `owner` (its own object).
    Placement PlaceAt(const Object& owner, const Sprite& sprite) const {
        Vec2 position;
        Vec2 scale;
        owner.WorldPositionAndScale(position, scale);
        const Vec2 size{sprite.region.width / sprite.pixelsPerUnit * (scale.x < 0 ? -scale.x : scale.x),
                        sprite.region.height / sprite.pixelsPerUnit * (scale.y < 0 ? -scale.y : scale.y)};
        const bool flipX = flipX_ != (scale.x < 0);
        const bool flipY = flipY_ != (scale.y < 0);
        const float pivotX = flipX ? 1 - sprite.pivot.x : sprite.pivot.x;
        const float pivotY = flipY ? 1 - sprite.pivot.y : sprite.pivot.y;
        return {{position.x - pivotX * size.x, position.y - pivotY * size.y, size.x, size.y}, flipX, flipY};
    }
    std::optional<Rect> WorldBounds() const override;
    void Describe(nlohmann::json& node) const override;

    // Draw order, back to front: layer order, order in layer, creation.
    struct SortKey {
        int layer;
        int order;
        std::uint64_t serial;
        friend constexpr auto operator<=>(const SortKey&, const SortKey&) = default;
    };
    SortKey Key(const SortingLayers& layers) const { return {layers.Order(layer_), order_, Serial()}; }

private:
    friend class RenderList;
    void Attached(World& world) override;
    void Detached(World& world) override;
    void OrderChanged();

    const Sprite* sprite_ = nullptr;
    bool flipX_ = false;
    bool flipY_ = false;
    int order_ = 0;
    Color color_;
    std::string layer_{SortingLayers::kDefault};
    // Kept by the render list, while attached.
    RenderList* list_ = nullptr;
    std::uint32_t listIndex_ = 0;
    bool reorderQueued_ = false;
};

}  // namespace veltrane::engine
