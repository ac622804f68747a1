#pragma once

#include "engine/draw_list.h"
#include "engine/image.h"
#include "engine/pointer_events.h"
#include "engine/ui/text_layout.h"
#include "engine/ui/text_shaper.h"
#include "engine/ui/text_value.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace veltrane::engine {
class Engine;
class Object;
class World;
}  // namespace veltrane::engine

namespace veltrane::engine::ui {

class Canvas;
class Graphic;
class RectTransform;
class Text;

// A text drawn once: its image, as a sprite of its own, and the size of its lines.
struct TextTexture {
    Sprite sprite;
    int width = 0;   // of the text, pixels, without the padding
    int height = 0;
    int pad = 0;     // transparent pixels around it in the image
    int missingGlyphs = 0;
};

// Everything of one engine's interface: its canvases and their layout, drawing and pointer
// targets, and its texts (the resolver that turns text values into words, the shaper and fonts,
// and the textures of texts drawn). The engine draws it above the world and asks it first for
// what is under the pointer.
class UiSystem final : public PointerTargetSource {
public:
    explicit UiSystem(Engine& engine);
    ~UiSystem() override;
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    Engine& Host() const { return engine_; }

    // Texts: the game's lookup and number format (plain words until set; not owned).
    void SetResolver(const TextResolver* resolver);
    const TextResolver& Resolver() const;
    // Bumped whenever what texts resolve to may have changed.
    std::uint64_t ResolverVersion() const { return resolverVersion_; }
    // Resolves every text node again (after a language switch); the number whose words changed.
    std::size_t Retranslate();
    // The shaper texts are drawn with (the engine's FreeType one until set; not owned) and the faces.
    void SetShaper(TextShaper* shaper);
    void SetFonts(FontSet fonts);
    const FontSet& Fonts() const { return fonts_; }
    TextLayouter& Layouter();
    // The layout of a text in a style, kept for later asks.
    const TextLayout& Measure(const std::string& text, const TextStyle& style);
    // The texture of a text in a style, drawn on the first ask.
    std::shared_ptr<const TextTexture> Render(const std::string& text, const TextStyle& style);
    std::size_t CachedTextures() const { return textures_.size(); }

    // The layout of every canvas, made again now if anything changed since the last one.
    void EnsureLayout();
    void MarkChanged() { changed_ = true; }
    // Appends what the canvases show, back to front, after what the cameras drew.
    void AppendDraw(DrawList& out);

    // Objects of the interface under a screen point, topmost first (raycast targets only).
    void Raycast(Vec2 screen, std::vector<Object*>& out) const;
    int PointerPriority() const override { return 100; }
    void CollectPointerTargets(Vec2 screenPoint, std::vector<Object*>& out) const override { Raycast(screenPoint, out); }

    // The sprite of part of another sprite's region (for slices and fills), kept while the
    // original is.
    const Sprite* SubSprite(const Sprite& sprite, Rect region);
    // One colour fills this part of the sprite: drawn as a plain rectangle.
    std::optional<Color> UniformColor(const Sprite& sprite, Rect region);
    // A copy of the sprite cut round like a clock hand from the top, clockwise, to `amount`.
    const Sprite* RadialSprite(const Sprite& sprite, float amount);

    // A text clipboard for engines without an application (tests, tools).
    std::string& SpareClipboard() { return spareClipboard_; }

    // Registered by the components themselves.
    void AddCanvas(Canvas& canvas);
    void RemoveCanvas(const Canvas& canvas);
    void AddText(Text& text);
    void RemoveText(const Text& text);

private:
    void LayoutCanvas(Canvas& canvas, std::uint64_t walk);
    void LayoutNode(RectTransform& node, const RectTransform* parent, std::uint64_t walk);
    Vec2 Preferred(RectTransform& node, float widthHint, std::uint64_t walk);
    void ArrangeGroup(RectTransform& node, std::uint64_t walk);
    void DrawNode(RectTransform& node, DrawList& out, bool clipped, Rect clip);
    void RaycastNode(const RectTransform& node, Vec2 screen, bool clipped, Rect clip, std::vector<Object*>& hits) const;
    std::vector<Canvas*> RootCanvases() const;
    std::string TextKey(const std::string& text, const TextStyle& style) const;
    void Evict();

    Engine& engine_;
    const TextResolver* resolver_ = nullptr;
    PlainTextResolver plain_;
    std::uint64_t resolverVersion_ = 1;
    std::unique_ptr<TextShaper> ownShaper_;
    TextShaper* shaper_ = nullptr;
    FontSet fonts_;
    std::uint64_t fontsVersion_ = 1;
    std::unique_ptr<TextLayouter> layouter_;

    struct Measured {
        TextLayout layout;
        std::int64_t used = 0;
    };
    struct Drawn {
        std::shared_ptr<const TextTexture> texture;
        std::int64_t used = 0;
    };
    std::unordered_map<std::string, Measured> layouts_;
    std::unordered_map<std::string, Drawn> textures_;

    std::vector<Canvas*> canvases_;
    std::vector<Text*> texts_;
    bool changed_ = true;
    bool inLayout_ = false;
    std::int64_t laidOutFrame_ = -1;
    Vec2i laidOutScreen_;
    std::uint64_t walk_ = 0;

    struct SubKey {
        const Sprite* sprite;
        int x, y, w, h;
        friend auto operator<=>(const SubKey&, const SubKey&) = default;
    };
    std::map<SubKey, std::unique_ptr<Sprite>> subSprites_;
    std::map<SubKey, std::optional<Color>> uniform_;
    std::map<std::pair<const Sprite*, int>, std::unique_ptr<Sprite>> radial_;
    std::string spareClipboard_;
};

}  // namespace veltrane::engine::ui
