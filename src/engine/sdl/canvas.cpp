#include "engine/sdl/canvas.h"

#include "engine/log.h"
#include "engine/sdl/surface.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <unordered_map>

namespace veltrane::engine {

namespace {

Uint8 Channel(float value) { return static_cast<Uint8>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255)); }

int Edge(float value) {
    constexpr float kFarthest = float(1 << 29);
    if (std::isnan(value)) return 0;
    return static_cast<int>(std::lround(std::clamp(value, -kFarthest, kFarthest)));
}

// The clip's edges rounded to whole pixels, as the software capture rounds them; an empty clip
// stays empty (a zero-sized SDL rectangle would turn clipping off).
SDL_Rect ClipRect(const Rect& clip) {
    const int x0 = Edge(clip.x), y0 = Edge(clip.y);
    const int x1 = Edge(clip.x + clip.width), y1 = Edge(clip.y + clip.height);
    if (x1 <= x0 || y1 <= y0) return {-2, -2, 1, 1};
    return {x0, y0, x1 - x0, y1 - y0};
}

// Cuts an upright item to its clip: the destination to the clip's whole pixels (as the capture
// keeps the pixels whose corner lies inside), the source by the same share. False when nothing
// is left. A one-pixel source (a plain rectangle) stays whole.
bool CutToClip(const DrawItem& item, SDL_FRect& destination, SDL_Rect& source) {
    const SDL_Rect c = ClipRect(item.clip);
    // The capture cuts the destination to whole pixels first: its corner and size toward zero.
    const float dx0 = std::trunc(destination.x), dy0 = std::trunc(destination.y);
    const float dx1 = dx0 + std::trunc(destination.w), dy1 = dy0 + std::trunc(destination.h);
    const float x0 = std::max(dx0, float(c.x)), y0 = std::max(dy0, float(c.y));
    const float x1 = std::min(dx1, float(c.x + c.w)), y1 = std::min(dy1, float(c.y + c.h));
    if (x1 <= x0 || y1 <= y0) return false;
    if (x0 == dx0 && y0 == dy0 && x1 == dx1 && y1 == dy1) return true;
    if (source.w > 1 || source.h > 1) {
        const float sx = float(source.w) / (dx1 - dx0), sy = float(source.h) / (dy1 - dy0);
        const float left = (x0 - dx0) * sx, top = (y0 - dy0) * sy;
        const float right = (dx1 - x1) * sx, bottom = (dy1 - y1) * sy;
        const int l = static_cast<int>(std::lround(left)), t = static_cast<int>(std::lround(top));
        const int w = std::max(static_cast<int>(std::lround(float(source.w) - left - right)), 1);
        const int h = std::max(static_cast<int>(std::lround(float(source.h) - top - bottom)), 1);
        source = {source.x + l, source.y + t, w, h};
    }
    destination = {x0, y0, x1 - x0, y1 - y0};
    return true;
}

}  // namespace

SdlCanvas::SdlCanvas(SDL_Renderer* renderer) : renderer_(renderer) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    white_.texture = SDL_CreateTexture(renderer_, kImagePixelFormat, SDL_TEXTUREACCESS_STATIC, 1, 1);
    if (white_.texture) {
        const std::uint32_t pixel = 0xFFFFFFFFu;
        SDL_UpdateTexture(white_.texture, nullptr, &pixel, 4);
        SDL_SetTextureBlendMode(white_.texture, SDL_BLENDMODE_BLEND);
        white_.opaque = true;
    }
}

SdlCanvas::~SdlCanvas() {
    for (auto& [image, cached] : textures_) SDL_DestroyTexture(cached.texture);
    if (white_.texture) SDL_DestroyTexture(white_.texture);
}

void SdlCanvas::UseCopy(CachedTexture& cached, bool copy) {
    if (copy == cached.copying) return;
    cached.copying = copy;
    SDL_SetTextureBlendMode(cached.texture, copy ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
}

SdlCanvas::CachedTexture* SdlCanvas::TextureOf(const std::shared_ptr<const Image>& image) {
    if (!image || image->Empty()) return nullptr;
    auto it = textures_.find(image.get());
    // The same address may come back for a new image once the old one is freed.
    if (it != textures_.end() && it->second.image.lock() == image) return &it->second;
    if (it != textures_.end()) {
        SDL_DestroyTexture(it->second.texture);
        textures_.erase(it);
    }
    SDL_Texture* texture =
        SDL_CreateTexture(renderer_, kImagePixelFormat, SDL_TEXTUREACCESS_STATIC, image->width, image->height);
    if (!texture) {
        LineTo(log_, "cannot make a texture of " + std::to_string(image->width) + "x" + std::to_string(image->height) +
                ": " + SDL_GetError());
    } else {
        SDL_UpdateTexture(texture, nullptr, image->pixels.data(), image->width * 4);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    }
    const bool opaque = std::ranges::all_of(image->pixels, [](std::uint32_t pixel) { return pixel >> 24 == 0xFF; });
    // A failed texture is remembered too, so it is neither retried nor logged every frame.
    CachedTexture& cached = textures_[image.get()];
    cached = {image, texture, opaque, false};
    return &cached;
}

void SdlCanvas::DropTexturesOfFreedImages() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second.image.expired()) {
            SDL_DestroyTexture(it->second.texture);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

void SdlCanvas::Draw(const DrawList& frame) {
    DropTexturesOfFreedImages();
    const Color& clear = frame.clearColor;
    SDL_SetRenderDrawColor(renderer_, Channel(clear.r), Channel(clear.g), Channel(clear.b), 255);
    SDL_RenderClear(renderer_);
    bool clipping = false;
    SDL_Rect clip{};
    for (const DrawItem& item : frame.items) {
        if (item.batch >= 0) {
            if (static_cast<std::size_t>(item.batch) < frame.batches.size()) {
                DrawBatch(frame.batches[static_cast<std::size_t>(item.batch)]);
            }
            continue;
        }
        CachedTexture* cached = &white_;
        SDL_Rect source{0, 0, 1, 1};
        if (item.sprite) {
            cached = TextureOf(item.sprite->image);
            const Rect& r = item.sprite->region;
            source = {static_cast<int>(std::lround(r.x)), static_cast<int>(std::lround(r.y)),
                      static_cast<int>(std::lround(r.width)), static_cast<int>(std::lround(r.height))};
        }
        SDL_Texture* texture = cached ? cached->texture : nullptr;
        if (!texture || item.destination.width <= 0 || item.destination.height <= 0) continue;
        SDL_FRect destination{item.destination.x, item.destination.y, item.destination.width, item.destination.height};
        const bool turned = std::fmod(item.rotationDegrees, 360.0f) != 0;
        // An upright item is cut to its clip here, the software renderer's own clipping of
        // stretched copies being unreliable; a turned one is left to the renderer's clip.
        SDL_Rect wanted = item.clipped && turned ? ClipRect(item.clip) : SDL_Rect{};
        if (item.clipped && !turned) {
            if (!CutToClip(item, destination, source)) continue;
        }
        const bool clipNow = item.clipped && turned;
        if (clipNow && (!clipping || !SDL_RectEquals(&wanted, &clip))) {
            clip = wanted;
            clipping = true;
            SDL_RenderSetClipRect(renderer_, &clip);
        } else if (!clipNow && clipping) {
            clipping = false;
            SDL_RenderSetClipRect(renderer_, nullptr);
        }
        SDL_SetTextureColorMod(texture, Channel(item.color.r), Channel(item.color.g), Channel(item.color.b));
        SDL_SetTextureAlphaMod(texture, Channel(item.color.a));
        // A turned copy has transparent corners of the renderer's own making: it always blends.
        UseCopy(*cached, cached->opaque && Channel(item.color.a) == 255 && !turned);
        int flip = (item.flipX ? SDL_FLIP_HORIZONTAL : 0) | (item.flipY ? SDL_FLIP_VERTICAL : 0);
        SDL_RenderCopyExF(renderer_, texture, &source, &destination, item.rotationDegrees, nullptr,
                          static_cast<SDL_RendererFlip>(flip));
    }
    if (clipping) SDL_RenderSetClipRect(renderer_, nullptr);
}

void SdlCanvas::DrawBatch(const engine::DrawBatch& batch) {
    CachedTexture* cached = batch.image ? TextureOf(batch.image) : &white_;
    SDL_Texture* texture = cached ? cached->texture : nullptr;
    if (!texture || batch.quads.empty()) return;
    // The quads' own colours may fade them.
    UseCopy(*cached, false);
    // Texture coordinates run 0..1 over the whole image; the white pixel has no region to pick.
    const float width = batch.image ? float(batch.image->width) : 1.0f;
    const float height = batch.image ? float(batch.image->height) : 1.0f;
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    vertices_.clear();
    indices_.clear();
    for (const BatchQuad& quad : batch.quads) {
        const SDL_Color color{Channel(quad.color.r), Channel(quad.color.g), Channel(quad.color.b), Channel(quad.color.a)};
        const Rect& s = quad.source;
        const float u0 = batch.image ? s.x / width : 0, u1 = batch.image ? (s.x + s.width) / width : 1;
        const float v0 = batch.image ? s.y / height : 0, v1 = batch.image ? (s.y + s.height) / height : 1;
        const std::array<SDL_FPoint, 4> uv{{{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}}};
        const int first = static_cast<int>(vertices_.size());
        for (std::size_t i = 0; i < 4; ++i) {
            vertices_.push_back({{quad.corners[i].x, quad.corners[i].y}, color, uv[i]});
        }
        for (int corner : {0, 1, 2, 0, 2, 3}) indices_.push_back(first + corner);
    }
    if (SDL_RenderGeometry(renderer_, texture, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                           static_cast<int>(indices_.size())) != 0 &&
        !geometryFailed_) {
        geometryFailed_ = true;
        LineTo(log_, std::string("cannot draw a batch: ") + SDL_GetError());
    }
}

std::optional<Image> SdlCanvas::ReadPixels() const {
    int width = 0;
    int height = 0;
    if (SDL_GetRendererOutputSize(renderer_, &width, &height) != 0 || width <= 0 || height <= 0) {
        return std::nullopt;
    }
    Image image(width, height);
    if (SDL_RenderReadPixels(renderer_, nullptr, kImagePixelFormat, image.pixels.data(), width * 4) != 0) {
        LineTo(log_, std::string("cannot read the frame back: ") + SDL_GetError());
        return std::nullopt;
    }
    // The frame is opaque whatever the blending left in the alpha channel.
    for (auto& pixel : image.pixels) pixel |= 0xFF000000u;
    return image;
}

}  // namespace veltrane::engine
