/*
 * Connects a renderer to the world's render list for as long as it is attached: changes of layer
 * or order go to that list, which is dropped again on detaching. Bounds come from the placement,
 * worked out afresh on each call.
 */
#include "engine/sprite_renderer.h"

#include "engine/engine.h"
#include "engine/internal/world.h"
#include "engine/object.h"

#include <nlohmann/json.hpp>


namespace veltrane::engine {

void SpriteRenderer::SetSprite(std::string_view name) { sprite_ = Host().Sprites().Find(name); }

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
    if (list_) list_->NoteOrderChange(*this);
}

std::optional<SpriteRenderer::Placement> SpriteRenderer::Place() const {
    if (!sprite_ || !IsAttached()) return std::nullopt;
    // At (10, 5) with scale (-2, 1), a 64x32 sprite at 32 pixels per unit with pivot (0.25, 0.5)
    // is 4x1 units; the mirrored pivot 0.75 puts its left edge at 7.
    return PlaceAt(Owner(), *sprite_);
}

std::optional<Rect> SpriteRenderer::WorldBounds() const {
    if (auto placement = Place()) return placement->world;
    return std::nullopt;
}

void SpriteRenderer::Describe(nlohmann::json& node) const { node["sprite"] = std::string(SpriteName()); }

void SpriteRenderer::Attached(World& world) {
    list_ = &world.renderers;
    list_->Add(*this);
}

void SpriteRenderer::Detached(World&) {
    list_->Remove(*this);
    list_ = nullptr;
}

}  // namespace veltrane::engine
