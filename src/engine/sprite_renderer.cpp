#include "engine/sprite_renderer.h"

#include "engine/object.h"
#include "engine/world.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace veltrane::engine {

void SpriteRenderer::SetSprite(std::string_view name) { sprite_ = Owner().GetWorld().sprites.Find(name); }

std::string_view SpriteRenderer::SpriteName() const { return sprite_ ? std::string_view(sprite_->name) : ""; }

void SpriteRenderer::SetSortingLayer(std::string layer) {
    if (layer == layer_) return;
    layer_ = std::move(layer);
    OrderChanged();
}

void SpriteRenderer::SetSortingOrder(int order) {
    if (order == order_) return;
    order_ = order;
    OrderChanged();
}

void SpriteRenderer::OrderChanged() {
    if (IsAttached()) Owner().GetWorld().renderers.NoteOrderChange();
}

std::optional<SpriteRenderer::Placement> SpriteRenderer::Place() const {
    if (!sprite_ || !IsAttached()) return std::nullopt;
    Vec2 position;
    Vec2 scale;
    Owner().WorldPositionAndScale(position, scale);
    const Vec2 base = sprite_->WorldSize();
    const Vec2 size{base.x * std::fabs(scale.x), base.y * std::fabs(scale.y)};
    const bool flipX = flipX_ != (scale.x < 0);
    const bool flipY = flipY_ != (scale.y < 0);
    const float pivotX = flipX ? 1 - sprite_->pivot.x : sprite_->pivot.x;
    const float pivotY = flipY ? 1 - sprite_->pivot.y : sprite_->pivot.y;
    return Placement{{position.x - pivotX * size.x, position.y - pivotY * size.y, size.x, size.y}, flipX, flipY};
}

std::optional<Rect> SpriteRenderer::WorldBounds() const {
    if (auto placement = Place()) return placement->world;
    return std::nullopt;
}

void SpriteRenderer::Describe(nlohmann::json& node) const { node["sprite"] = std::string(SpriteName()); }

void SpriteRenderer::Attached(World& world) { world.renderers.Add(*this); }

void SpriteRenderer::Detached(World& world) { world.renderers.NoteRemoval(); }

}  // namespace veltrane::engine
