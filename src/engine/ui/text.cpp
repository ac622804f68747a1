/*
 * Carries a text from its stored value to words, then to a measured size or a texture, doing each
 * step only when something asks for it. shownVersion_ records the resolver version the words came
 * from, with 0 forcing a new resolve. shownChanges_ counts changes of words or style, and both the
 * remembered size and the drawn texture are checked against it. Shown must therefore run before
 * either check, because resolving may move that counter.
 */
#include "engine/ui/text.h"

#include "engine/engine.h"
#include "engine/internal/world.h"
#include "engine/object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace veltrane::engine::ui {

UiSystem* Text::System() const { return IsAttached() ? &Host().Ui() : nullptr; }

void Text::SetValue(TextValue value) {
    // An equal value is skipped only once it has been resolved; before that the call goes on and
    // marks the text as changed.
    if (value == value_ && shownVersion_ != 0) return;
    value_ = std::move(value);
    shownVersion_ = 0;
    StyleChanged();
}

void Text::StyleChanged() {
    ++shownChanges_;
    if (UiSystem* system = System()) system->MarkChanged();
}

void Text::SetBestFit(float minSize, float maxSize) {
    bestFit_ = true;
    minSize_ = std::min(minSize, maxSize);
    maxSize_ = std::max(minSize, maxSize);
    StyleChanged();
}

void Text::Resolve() const {
    const UiSystem* system = System();
    static const PlainTextResolver plain;
    std::string resolved = value_.Resolve(system ? system->Resolver() : plain);
    // Noted even when the words come out the same, or Shown would resolve again on every call.
    // Without a system the version is a constant 1, matching the one Shown compares with.
    shownVersion_ = system ? system->ResolverVersion() : 1;
    // The counter moves only for different words, so a language change that leaves a number as it
    // was keeps its texture.
    if (resolved != shown_) {
        shown_ = std::move(resolved);
        ++shownChanges_;
    }
}

const std::string& Text::Shown() const {
    const UiSystem* system = System();
    const std::uint64_t version = system ? system->ResolverVersion() : 1;
    if (shownVersion_ != version) Resolve();
    return shown_;
}

bool Text::Retranslate() {
    // A text never shown yet has no words to change.
    const bool shownBefore = shownVersion_ != 0;
    const std::uint64_t before = shownChanges_;
    Resolve();
    if (shownChanges_ == before) return false;
    if (UiSystem* system = System()) system->MarkChanged();
    return shownBefore;
}

int Text::PixelSizeFor(float fontSize, float pixelScale) const {
    const float pixels = fontSize * pixelScale;
    // Rounding infinity or NaN to an integer has no defined result, so this must come before
    // lround.
    if (!std::isfinite(pixels)) return 1;
    return std::clamp(static_cast<int>(std::lround(pixels)), 1, 512);
}

Vec2 Text::PreferredSize(float width) const {
    const std::string& shown = Shown();
    UiSystem* system = System();
    const RectTransform* rect = IsAttached() ? Owner().GetComponent<RectTransform>() : nullptr;
    if (!system || !rect || shown.empty()) return {0, 0};
    const float scale = rect->mapScale_.y * rect->canvasScale_;
    const int pixelSize = PixelSizeFor(fontSize_, scale);
    // 0 means no wrapping to the layout, so a very narrow width is raised to 1: a width of 0.3 at
    // scale 2 floors to 0 and becomes 1.
    const int wrapWidth = wrap_ && width >= 0 ? std::max(static_cast<int>(std::floor(width * scale)), 1) : 0;
    // One answer is remembered. Bold, markup and line spacing are covered by the counter, since
    // their setters raise it; the pixel size and wrap width also follow the canvas scale and the
    // argument, so they are compared on their own.
    if (preferred_.shownVersion == shownChanges_ && preferred_.pixelSize == pixelSize &&
        preferred_.wrapWidth == wrapWidth) {
        return preferred_.size;
    }
    TextStyle style;
    style.pixelSize = pixelSize;
    style.bold = bold_;
    style.richText = richText_;
    style.wrapWidth = wrapWidth;
    style.lineSpacing = lineSpacing_;
    const TextLayout& layout = system->Measure(shown, style);
    // The layout is in pixels and is divided back into canvas units; a scale of 0 would divide by
    // zero.
    const float perUnit = scale > 0 ? scale : 1;
    preferred_ = {shownChanges_, pixelSize, wrapWidth, {float(layout.width) / perUnit, float(layout.height) / perUnit}};
    return preferred_.size;
}

void Text::Draw(const DrawContext& c) {
    const std::string& shown = Shown();
    if (shown.empty()) {
        drawn_ = {};
        drawnSize_ = {0, 0};
        missingGlyphs_ = 0;
        return;
    }
    const Color color = DrawColor();
    TextStyle style;
    style.bold = bold_;
    style.richText = richText_;
    style.lineSpacing = lineSpacing_;
    style.alignX = alignment_.x;
    // The texture is made opaque and the alpha goes into the quad's colour below, so a fading text
    // reuses one texture instead of rendering a new one for each alpha.
    style.color = {color.r, color.g, color.b, 1};
    style.wrapWidth = wrap_ ? std::max(static_cast<int>(std::floor(c.screen.width)), 1) : 0;
    const float scale = c.pixelScale.y;
    style.pixelSize = PixelSizeFor(fontSize_, scale);
    if (bestFit_) {
        TextStyle trial = style;
        // Steps down in font units, before the pixel scale: with 10 and 40 it tries 40, 39, 38 and
        // so on. When nothing fits, the trial keeps the last size tried.
        for (float size = maxSize_; size >= minSize_; size -= 1) {
            trial.pixelSize = PixelSizeFor(size, scale);
            if (drawn_.shownVersion == shownChanges_ && drawn_.style == trial) break;
            const TextLayout& layout = c.system.Measure(shown, trial);
            // A smaller size is better than a word cut in two ("Setting" over "s").
            if (!layout.cutWords && float(layout.width) <= c.screen.width + 0.5f &&
                float(layout.height) <= c.screen.height + 0.5f) {
                break;
            }
        }
        style.pixelSize = trial.pixelSize;
    }
    if (drawn_.shownVersion != shownChanges_ || !(drawn_.style == style) || !drawn_.texture) {
        drawn_ = {shownChanges_, style, c.system.Render(shown, style)};
    }
    const TextTexture& t = *drawn_.texture;
    missingGlyphs_ = t.missingGlyphs;
    drawnSize_ = {float(t.width) / (c.pixelScale.x > 0 ? c.pixelScale.x : 1), float(t.height) / (scale > 0 ? scale : 1)};
    if (t.sprite.image == nullptr || t.sprite.image->Empty() || color.a <= 0) return;
    // Whole pixels, so the text's pixels meet the screen's one to one.
    const float x = std::round(c.screen.x + (c.screen.width - float(t.width)) * alignment_.x) - float(t.pad);
    // The alignment shares out the spare room: a text 40 high in a box 100 high at y 10, centred,
    // starts at 40. The pad comes off after rounding, so the letters stand there and not the
    // texture's edge.
    const float y = std::round(c.screen.y + (c.screen.height - float(t.height)) * alignment_.y) - float(t.pad);
    DrawItem item;
    // The item points into the texture, which drawn_ keeps alive after this call returns;
    // replacing drawn_ before the items are used could leave the pointer dangling.
    item.sprite = &t.sprite;
    item.destination = {x, y, t.sprite.region.width, t.sprite.region.height};
    item.color = {1, 1, 1, color.a};
    item.clipped = c.clipped;
    item.clip = c.clip;
    c.out.items.push_back(item);
}

void Text::Describe(nlohmann::json& node) const {
    node["text"] = Shown();
    if (const std::string_view key = value_.SoleKey(); !key.empty()) node["key"] = std::string(key);
    if (missingGlyphs_ > 0) node["missingGlyphs"] = missingGlyphs_;
}

void Text::Attached(World& world) { world.ui.AddText(*this); }
void Text::Detached(World& world) { world.ui.RemoveText(*this); }

}  // namespace veltrane::engine::ui
