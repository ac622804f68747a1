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

// A translucent, upright plain rectangle over the whole frame: a dialog's shade, the time
// machine's tint.
bool IsOverlay(const DrawItem& item, Vec2i screen) {
    if (item.sprite || item.batch >= 0 || std::fmod(item.rotationDegrees, 360.0f) != 0) return false;
    if (item.color.a <= 0 || item.color.a >= 1) return false;
    const auto covers = [screen](const Rect& r) {
        return r.x <= 0 && r.y <= 0 && r.x + r.width >= float(screen.x) && r.y + r.height >= float(screen.y);
    };
    return covers(item.destination) && (!item.clipped || covers(item.clip));
}

// What an overlay keeps of each channel beneath it, taken as a product: exact on white, and
// short by at most the overlay's own colour times its alpha elsewhere (a few levels for the dark
// shades of the dialogs, a faint warmth in the shadows of the time machine's tint).
Tint KeptUnder(const Color& overlay) {
    const float a = overlay.a;
    return {1 - a + overlay.r * a, 1 - a + overlay.g * a, 1 - a + overlay.b * a};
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
    for (auto& [image, darkened] : darkened_) SDL_DestroyTexture(darkened.cached.texture);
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

SdlCanvas::CachedTexture* SdlCanvas::DarkenedTextureOf(const std::shared_ptr<const Image>& image, Tint share) {
    if (image->Empty()) return nullptr;
    DarkenedTexture& darkened = darkened_[{image.get(), share.r, share.g, share.b}];
    darkened.used = true;
    if (darkened.cached.texture && darkened.cached.image.lock() == image) return &darkened.cached;
    if (darkened.cached.texture) SDL_DestroyTexture(darkened.cached.texture);
    darkened = {};
    darkened.used = true;
    Image copy = *image;
    const std::array<std::uint32_t, 3> kept{Channel(share.r), Channel(share.g), Channel(share.b)};
    for (std::uint32_t& pixel : copy.pixels) {
        std::uint32_t out = pixel & 0xFF000000u;
        for (int channel = 0; channel < 3; ++channel) {
            const int shift = 8 * channel;
            out |= (((pixel >> shift) & 0xFFu) * kept[channel] + 127) / 255 << shift;
        }
        pixel = out;
    }
    SDL_Texture* texture =
        SDL_CreateTexture(renderer_, kImagePixelFormat, SDL_TEXTUREACCESS_STATIC, copy.width, copy.height);
    if (!texture) return nullptr;
    SDL_UpdateTexture(texture, nullptr, copy.pixels.data(), copy.width * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    const bool opaque = std::ranges::all_of(copy.pixels, [](std::uint32_t pixel) { return pixel >> 24 == 0xFF; });
    darkened.cached = {image, texture, opaque, false};
    return &darkened.cached;
}

void SdlCanvas::DropDarkenedTexturesNotUsed() {
    for (auto it = darkened_.begin(); it != darkened_.end();) {
        if (!it->second.used) {
            if (it->second.cached.texture) SDL_DestroyTexture(it->second.cached.texture);
            it = darkened_.erase(it);
        } else {
            it->second.used = false;
            ++it;
        }
    }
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

void SdlCanvas::KeepSharesUnderOverlays(const DrawList& frame) {
    shares_.assign(frame.items.size(), Tint{});
    Tint share;
    for (std::size_t i = frame.items.size(); i-- > 0;) {
        shares_[i] = share;
        if (IsOverlay(frame.items[i], frame.screenSize)) share = share * KeptUnder(frame.items[i].color);
    }
    clearShare_ = share;
}

void SdlCanvas::Draw(const DrawList& frame) {
    DropTexturesOfFreedImages();
    // An overlay blended over every pixel costs more than the rest of a frame in SDL's software
    // renderer; what lies beneath it is darkened as it is drawn instead, as the tile window's
    // darkened map is, and the overlay itself is not drawn.
    KeepSharesUnderOverlays(frame);
    const Color& clear = frame.clearColor;
    SDL_SetRenderDrawColor(renderer_, Channel(clear.r * clearShare_.r), Channel(clear.g * clearShare_.g),
                           Channel(clear.b * clearShare_.b), 255);
    SDL_RenderClear(renderer_);
    bool clipping = false;
    SDL_Rect clip{};
    for (std::size_t index = 0; index < frame.items.size(); ++index) {
        const DrawItem& item = frame.items[index];
        const Tint share = shares_[index];
        if (item.batch >= 0) {
            if (static_cast<std::size_t>(item.batch) < frame.batches.size()) {
                DrawBatch(frame.batches[static_cast<std::size_t>(item.batch)], share);
            }
            continue;
        }
        if (IsOverlay(item, frame.screenSize)) continue;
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
        const Uint8 red = Channel(item.color.r * share.r), green = Channel(item.color.g * share.g);
        const Uint8 blue = Channel(item.color.b * share.b), alpha = Channel(item.color.a);
        // An upright plain rectangle is filled: stretching the white pixel over it costs the
        // software renderer several times more.
        if (!item.sprite && !turned) {
            SDL_SetRenderDrawBlendMode(renderer_, alpha == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(renderer_, red, green, blue, alpha);
            SDL_RenderFillRectF(renderer_, &destination);
            continue;
        }
        SDL_SetTextureColorMod(texture, red, green, blue);
        SDL_SetTextureAlphaMod(texture, alpha);
        // A turned copy has transparent corners of the renderer's own making: it always blends.
        UseCopy(*cached, cached->opaque && alpha == 255 && !turned);
        int flip = (item.flipX ? SDL_FLIP_HORIZONTAL : 0) | (item.flipY ? SDL_FLIP_VERTICAL : 0);
        SDL_RenderCopyExF(renderer_, texture, &source, &destination, item.rotationDegrees, nullptr,
                          static_cast<SDL_RendererFlip>(flip));
    }
    if (clipping) SDL_RenderSetClipRect(renderer_, nullptr);
    DropDarkenedTexturesNotUsed();
}

void SdlCanvas::DrawBatch(const engine::DrawBatch& batch, Tint share) {
    // Under an overlay an image's batch is drawn from a darkened copy of the image, made once while
    // the overlay stays: darker vertex colours would take SDL's software renderer off its fast path.
    const bool darkenedCopy = batch.image && share != Tint{};
    CachedTexture* cached = darkenedCopy ? DarkenedTextureOf(batch.image, share)
                                         : batch.image ? TextureOf(batch.image) : &white_;
    if (darkenedCopy) share = Tint{};
    SDL_Texture* texture = cached ? cached->texture : nullptr;
    if (!texture || batch.quads.empty()) return;
    // An opaque image's quads are copied unless their own colours fade them: blending costs the
    // software renderer several times more and leaves the same pixels.
    const bool faded = std::ranges::any_of(batch.quads, [](const BatchQuad& quad) { return quad.color.a < 1; });
    UseCopy(*cached, cached->opaque && !faded);
    // Texture coordinates run 0..1 over the whole image; the white pixel has no region to pick.
    const float width = batch.image ? float(batch.image->width) : 1.0f;
    const float height = batch.image ? float(batch.image->height) : 1.0f;
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    vertices_.clear();
    indices_.clear();
    for (const BatchQuad& quad : batch.quads) {
        const SDL_Color color{Channel(quad.color.r * share.r), Channel(quad.color.g * share.g),
                              Channel(quad.color.b * share.b), Channel(quad.color.a)};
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
