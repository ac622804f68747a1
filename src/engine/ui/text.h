#pragma once

#include "engine/ui/graphic.h"
#include "engine/ui/text_layout.h"
#include "engine/ui/text_value.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace veltrane::engine::ui {

struct TextTexture;

// A text node: what it shows is a TextValue (keys, words and numbers), resolved through the
// game's text lookup and resolved again when the language changes. It is set in its node's
// rectangle by its alignment, wrapped at the rectangle's width (or kept on one line), and
// optionally shrunk to fit ("best fit"). Its pixels are drawn once per text, size and style and
// kept as a texture, so an unchanged text costs one quad a frame.
class Text final : public Graphic {
public:
    Text() { SetRaycastTarget(false); }

    // What it shows.
    void SetValue(TextValue value);
    void SetKey(std::string key) { SetValue(TextValue::Key(std::move(key))); }
    void SetLiteral(std::string text) { SetValue(TextValue::Literal(std::move(text))); }
    const TextValue& Value() const { return value_; }
    // The words shown now (markup included).
    const std::string& Shown() const;

    float FontSize() const { return fontSize_; }
    void SetFontSize(float size) { SetField(fontSize_, size); }
    bool Bold() const { return bold_; }
    void SetBold(bool bold) { SetField(bold_, bold); }
    bool RichText() const { return richText_; }
    void SetRichText(bool rich) { SetField(richText_, rich); }
    bool Wrap() const { return wrap_; }
    void SetWrap(bool wrap) { SetField(wrap_, wrap); }
    float LineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(float spacing) { SetField(lineSpacing_, spacing); }
    // 0 left/top, 0.5 centre, 1 right/bottom.
    Vec2 Alignment() const { return alignment_; }
    void SetAlignment(Vec2 alignment) { SetField(alignment_, alignment); }
    // Best fit: the largest size from `maxSize` down to `minSize` whose text fits the rectangle.
    void SetBestFit(float minSize, float maxSize);
    void ClearBestFit() { bestFit_ = false; }
    bool BestFit() const { return bestFit_; }

    // The size the text wants, in canvas units: its widest line unwrapped, or wrapped at `width`.
    Vec2 PreferredSize(float width = -1) const;
    // The size it takes as drawn in the last frame, in canvas units.
    Vec2 DrawnSize() const { return drawnSize_; }
    // The font's size in screen pixels as drawn in the last frame (after best fit); 0 before.
    int DrawnPixelSize() const { return drawn_.texture ? drawn_.style.pixelSize : 0; }
    // Characters of the shown text that no face of the font set has (drawn as boxes).
    int MissingGlyphs() const { return missingGlyphs_; }

    // Resolves the value again under the system's resolver; true when the words changed.
    bool Retranslate();

    void Draw(const DrawContext& context) override;
    void Describe(nlohmann::json& node) const override;

private:
    friend class UiSystem;
    void Attached(World& world) override;
    void Detached(World& world) override;
    template <class T>
    void SetField(T& field, T value) {
        if (field == value) return;
        field = value;
        StyleChanged();
    }
    void StyleChanged();
    UiSystem* System() const;
    void Resolve() const;
    int PixelSizeFor(float fontSize, float pixelScale) const;

    TextValue value_;
    mutable std::string shown_;
    mutable std::uint64_t shownVersion_ = 0;  // of the resolver it was resolved under; 0 never
    float fontSize_ = 28;
    bool bold_ = false;
    bool richText_ = true;
    bool wrap_ = true;
    float lineSpacing_ = 1;
    Vec2 alignment_{0, 0};
    bool bestFit_ = false;
    float minSize_ = 10;
    float maxSize_ = 40;

    // What the last frame drew, to draw it again without asking the cache.
    struct Drawn {
        std::uint64_t shownVersion = 0;
        TextStyle style;
        std::shared_ptr<const TextTexture> texture;
    };
    Drawn drawn_;
    struct Preferred {
        std::uint64_t shownVersion = 0;
        int pixelSize = 0;
        int wrapWidth = -1;
        Vec2 size;
    };
    mutable Preferred preferred_;
    mutable std::uint64_t shownChanges_ = 1;  // counts every change of the shown words or style
    Vec2 drawnSize_;
    int missingGlyphs_ = 0;
    std::uint32_t registryIndex_ = 0;
};

}  // namespace veltrane::engine::ui
