#pragma once

#include "engine/draw_list.h"
#include "engine/image.h"

#include <SDL.h>

#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

namespace veltrane::engine {

// A frame kept for a later capture. Sprites are copied (they share their images), so the frame
// stays drawable when the registry replaces or drops a sprite afterwards.
class RetainedFrame {
public:
    void Keep(const DrawList& frame);
    const DrawList& Frame() const { return frame_; }
    bool Empty() const { return frame_.screenSize.x <= 0 || frame_.screenSize.y <= 0; }

private:
    DrawList frame_;
    std::vector<std::unique_ptr<Sprite>> sprites_;
};

// Draws draw lists with one SDL renderer (a window's or a software one on a surface), so the
// window and the headless capture share every drawing rule. Each item is drawn into its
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

private:
    struct CachedTexture {
        std::weak_ptr<const Image> image;
        SDL_Texture* texture = nullptr;
    };
    SDL_Texture* TextureOf(const std::shared_ptr<const Image>& image);
    void DropTexturesOfFreedImages();

    SDL_Renderer* renderer_;
    SDL_Texture* white_ = nullptr;  // one pixel, for solid rectangles that may rotate
    std::unordered_map<const Image*, CachedTexture> textures_;
};

}  // namespace veltrane::engine
