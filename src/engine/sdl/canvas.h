#pragma once

#include "engine/draw_list.h"
#include "engine/image.h"
#include "engine/log.h"

#include <SDL.h>

#include <map>
#include <memory>
#include <optional>
#include <tuple>
#include <unordered_map>
#include <vector>

namespace veltrane::engine {

// What is kept of each colour channel of what lies beneath the overlays drawn after it.
struct Tint {
    float r = 1, g = 1, b = 1;
    friend Tint operator*(Tint x, Tint y) { return {x.r * y.r, x.g * y.g, x.b * y.b}; }
    friend bool operator==(Tint, Tint) = default;
};

// Draws draw lists with one SDL renderer (a window's, or a software one on a surface), by the
// rules the headless capture follows too (engine/rasteriser.h): each item is drawn into its
// destination rectangle, tinted and faded by its colour, alpha-blended, flipped, then rotated
// clockwise on screen by `rotationDegrees` about the rectangle's centre.
class SdlCanvas {
public:
    explicit SdlCanvas(SDL_Renderer* renderer);
    ~SdlCanvas();
    SdlCanvas(const SdlCanvas&) = delete;
    SdlCanvas& operator=(const SdlCanvas&) = delete;

    void Draw(const DrawList& frame);
    // The renderer's current target as an image.
    std::optional<Image> ReadPixels() const;
    // Where failures are told: the console until a log is given.
    void TellTo(const EngineLog* log) { log_ = log; }

private:
    const EngineLog* log_ = nullptr;
    struct CachedTexture {
        std::weak_ptr<const Image> image;
        SDL_Texture* texture = nullptr;
        // An image without a transparent pixel, drawn at full opacity, is copied, not blended:
        // the same pixels through the renderer's much faster copying blitter.
        bool opaque = false;
        bool copying = false;  // the texture's blend mode is NONE
    };
    CachedTexture* TextureOf(const std::shared_ptr<const Image>& image);
    // The image with its colours at `share`, kept while frames keep drawing it so.
    CachedTexture* DarkenedTextureOf(const std::shared_ptr<const Image>& image, Tint share);
    // The darkened copies no batch of the frame drew go.
    void DropDarkenedTexturesNotUsed();
    // Switches the texture between copying and blending for the next draw.
    static void UseCopy(CachedTexture& cached, bool copy);
    // A batch in one SDL_RenderGeometry call, its colours darkened to the share the overlays above
    // it keep.
    void DrawBatch(const engine::DrawBatch& batch, Tint share);
    // For each item, the share of its colour that the overlays drawn after it keep; the clear
    // colour's share too.
    void KeepSharesUnderOverlays(const DrawList& frame);
    void DropTexturesOfFreedImages();

    SDL_Renderer* renderer_;
    CachedTexture white_;  // one pixel, for solid rectangles that may rotate
    std::unordered_map<const Image*, CachedTexture> textures_;
    struct DarkenedTexture {
        CachedTexture cached;
        bool used = false;  // drawn in the frame now
    };
    // By image and share: one image may be drawn under two shades in a frame (the time machine's
    // snapshot under its tint, the map beneath under its mask), each copy kept.
    using DarkenedKey = std::tuple<const Image*, float, float, float>;
    std::map<DarkenedKey, DarkenedTexture> darkened_;
    std::vector<SDL_Vertex> vertices_;  // scratch of DrawBatch
    std::vector<int> indices_;
    std::vector<Tint> shares_;  // scratch of Draw
    Tint clearShare_;
    bool geometryFailed_ = false;  // reported once
};

}  // namespace veltrane::engine
