/*
 * Lays out the trees of interface nodes under the root canvases, draws them, finds what lies under
 * a point, and caches the texts and sprite pieces that drawing needs. Drawing and raycasts both
 * call EnsureLayout first, which walks the roots again only when something changed, the frame
 * moved on or the screen got another size. Each walk has its own number, and results stamped with
 * it hold for that walk alone, so nothing has to be reset. Layout goes from parent to child, with
 * Preferred asking for children's sizes ahead of their turn. Measure and Render cache their
 * results under the same kind of key.
 */
#include "engine/ui/ui_system.h"

#include "engine/engine.h"
#include "engine/frame_clock.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace veltrane::engine::ui {

namespace {

// Texts not drawn for this many frames leave the cache once it holds more than kMostTextures.
constexpr std::int64_t kUnusedFrames = 300;
constexpr std::size_t kMostTextures = 2000;
// Once this many are held, all layouts are dropped together; textures leave by age instead.
constexpr std::size_t kMostLayouts = 4000;
// Transparent pixels around a text's image, for glyphs that reach past their advance.
constexpr int kTextPad = 2;
// Steps of a radial fill (half a percent).
constexpr int kRadialSteps = 200;

// Areas that do not meet give a size of zero, never a negative one: 0 to 10 and 20 to 30 give x0 =
// 20, x1 = 10 and width 0.
Rect Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(x1 - x0, 0.0f), std::max(y1 - y0, 0.0f)};
}

// Adds the raw bytes of a value, so T must be trivially copyable.
template <class T>
void Append(std::string& key, const T& value) {
    char bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    key.append(bytes, sizeof(T));
}

// The node's rectangle on screen from the last layout, without asking for a new one.
Rect ScreenOf(float width, float height, Vec2 offset, Vec2 scale, float canvasScale) {
    return {offset.x * canvasScale, offset.y * canvasScale, width * scale.x * canvasScale, height * scale.y * canvasScale};
}

}  // namespace

UiSystem::UiSystem(Engine& engine) : engine_(engine) {}

UiSystem::~UiSystem() = default;

// Keeps only the pointer, so the resolver must outlive its use here; null brings back the plain
// one. Texts are not resolved again by this call: Retranslate does that.
void UiSystem::SetResolver(const TextResolver* resolver) {
    resolver_ = resolver;
    ++resolverVersion_;
    changed_ = true;
}

const TextResolver& UiSystem::Resolver() const { return resolver_ ? *resolver_ : plain_; }

// Asks the registered texts to resolve themselves again and counts those that report a change. The
// loop runs over texts_ itself, so no text may be added or removed from within Text::Retranslate.
std::size_t UiSystem::Retranslate() {
    ++resolverVersion_;
    std::size_t changed = 0;
    for (Text* text : texts_) {
        if (text->Retranslate()) ++changed;
    }
    changed_ = true;
    return changed;
}

void UiSystem::SetShaper(TextShaper* shaper) {
    shaper_ = shaper;
    // The layouter was built on the old shaper, so it goes along with the layouts and images made
    // through it; Layouter builds the next one on demand.
    layouter_.reset();
    layouts_.clear();
    textures_.clear();
    ++fontsVersion_;
    changed_ = true;
}

void UiSystem::SetFonts(FontSet fonts) {
    // Setting the same fonts again keeps the caches, which would otherwise have to be shaped and
    // drawn anew.
    if (fonts == fonts_) return;
    fonts_ = std::move(fonts);
    layouter_.reset();
    layouts_.clear();
    textures_.clear();
    ++fontsVersion_;
    changed_ = true;
}

TextLayouter& UiSystem::Layouter() {
    if (!layouter_) {
        // The engine's own shaper is made only if none is set when text is first needed, or after
        // SetShaper was given null.
        if (!shaper_) {
            ownShaper_ = CreateFreeTypeShaper(&engine_.Log());
            shaper_ = ownShaper_.get();
        }
        layouter_ = std::make_unique<TextLayouter>(*shaper_, fonts_);
    }
    return *layouter_;
}

// Joins the text, a zero byte and the bytes of the style into one key. A style field that changes
// a layout or an image has to be added here, else two styles would share an entry.
std::string UiSystem::TextKey(const std::string& text, const TextStyle& style) const {
    std::string key;
    key.reserve(text.size() + 48);
    key += text;
    key += '\0';
    Append(key, style.pixelSize);
    Append(key, style.bold);
    Append(key, style.richText);
    Append(key, style.wrapWidth);
    Append(key, style.lineSpacing);
    Append(key, style.alignX);
    Append(key, style.color);
    Append(key, fontsVersion_);
    return key;
}

// Gives the layout of a text, shaping it on a miss. The reference points into the cache and ends
// when the cache is cleared, which a later call for a new text can do.
const TextLayout& UiSystem::Measure(const std::string& text, const TextStyle& style) {
    std::string key = TextKey(text, style);
    auto it = layouts_.find(key);
    if (it == layouts_.end()) {
        if (layouts_.size() >= kMostLayouts) layouts_.clear();
        it = layouts_.emplace(std::move(key), Measured{Layouter().Layout(text, style), 0}).first;
    }
    it->second.used = engine_.Clock().FrameCount();
    return it->second.layout;
}

// Gives the image of a text, drawn once and then shared. The caller's pointer keeps its texture
// alive after the cache lets it go.
std::shared_ptr<const TextTexture> UiSystem::Render(const std::string& text, const TextStyle& style) {
    std::string key = TextKey(text, style);
    auto it = textures_.find(key);
    if (it != textures_.end()) {
        // A hit renews the stamp that Evict goes by, so a text rendered every frame stays.
        it->second.used = engine_.Clock().FrameCount();
        return it->second.texture;
    }
    // Copied, as the reference from Measure lasts only until the layout cache is cleared.
    const TextLayout layout = Measure(text, style);
    auto texture = std::make_shared<TextTexture>();
    auto image = std::make_shared<engine::Image>(Layouter().Render(layout, style.pixelSize, kTextPad));
    texture->sprite.image = image;
    texture->sprite.region = {0, 0, float(image->width), float(image->height)};
    // The size is the layout's, not the image's, so whoever places the sprite has to reckon with
    // pad.
    texture->width = layout.width;
    texture->height = layout.height;
    texture->pad = kTextPad;
    texture->missingGlyphs = layout.missingGlyphs;
    Evict();
    textures_.emplace(std::move(key), Drawn{texture, engine_.Clock().FrameCount()});
    return texture;
}

// Sweeps only once kMostTextures is reached, and then takes just the textures unused for more than
// kUnusedFrames: at frame 1000, one last used at 699 goes and one used at 700 stays. The cache can
// therefore grow past the limit while its texts are in use.
void UiSystem::Evict() {
    if (textures_.size() < kMostTextures) return;
    const std::int64_t now = engine_.Clock().FrameCount();
    std::erase_if(textures_, [now](const auto& entry) { return now - entry.second.used > kUnusedFrames; });
}

// Keeps the address only, so RemoveCanvas has to run before the canvas dies.
void UiSystem::AddCanvas(Canvas& canvas) {
    canvases_.push_back(&canvas);
    changed_ = true;
}

void UiSystem::RemoveCanvas(const Canvas& canvas) {
    std::erase(canvases_, &canvas);
    changed_ = true;
}

void UiSystem::AddText(Text& text) {
    text.registryIndex_ = static_cast<std::uint32_t>(texts_.size());
    texts_.push_back(&text);
}

// Fills the gap with the last text and corrects that one's index, so removal needs no search, but
// the order of texts_ is not kept. A text that does not stand at its index is not registered and
// is left alone.
void UiSystem::RemoveText(const Text& text) {
    const std::uint32_t index = text.registryIndex_;
    if (index >= texts_.size() || texts_[index] != &text) return;
    texts_[index] = texts_.back();
    texts_[index]->registryIndex_ = index;
    texts_.pop_back();
}

std::vector<Canvas*> UiSystem::RootCanvases() const {
    std::vector<Canvas*> roots;
    for (Canvas* canvas : canvases_) {
        if (!canvas->IsActiveAndEnabled()) continue;
        const Object* parent = canvas->Owner().Parent();
        // A canvas below another belongs to the outer tree; as a root of its own it would be
        // walked twice.
        if (parent && parent->GetComponentInParent<Canvas>()) continue;
        // The callers dereference the root's RectTransform without a check, so this filter has to
        // stay.
        if (!canvas->Owner().GetComponent<RectTransform>()) continue;
        roots.push_back(canvas);
    }
    std::stable_sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) {
        // Equal sort orders fall back to the serial, so the order does not hang on when a canvas
        // was registered.
        if (a->SortOrder() != b->SortOrder()) return a->SortOrder() < b->SortOrder();
        return a->Serial() < b->Serial();
    });
    return roots;
}

void UiSystem::EnsureLayout() {
    // A scene without an interface (the map alone, headless runs) pays nothing for it.
    if (canvases_.empty()) return;
    const std::int64_t frame = engine_.Clock().FrameCount();
    // inLayout_ turns away calls made from within a walk, which would otherwise start a second one
    // over half-placed nodes.
    if (inLayout_ || (!changed_ && laidOutFrame_ == frame && laidOutScreen_ == engine_.ScreenSize())) return;
    inLayout_ = true;
    // Cleared before the walk, so a change reported during it stays marked and the next call lays
    // out again.
    changed_ = false;
    laidOutFrame_ = frame;
    laidOutScreen_ = engine_.ScreenSize();
    ++walk_;
    for (Canvas* canvas : RootCanvases()) LayoutCanvas(*canvas, walk_);
    inLayout_ = false;
}

// The root takes the canvas size and starts the map that the nodes below build on: no offset, a
// scale of 1, and the canvas scale that is copied down from parent to child.
void UiSystem::LayoutCanvas(Canvas& canvas, std::uint64_t walk) {
    RectTransform& root = *canvas.Owner().GetComponent<RectTransform>();
    const Vec2 size = canvas.Size();
    root.local_ = {0, 0, size.x, size.y};
    root.parentLocal_ = root.local_;
    root.mapOffset_ = {0, 0};
    root.mapScale_ = {1, 1};
    root.canvasScale_ = canvas.ScaleFactor();
    root.laidOutWalk_ = walk;
    if (root.Owner().GetComponent<LayoutGroup>()) ArrangeGroup(root, walk);
    for (Object* child : root.Owner().Children()) {
        if (auto* node = child->GetComponent<RectTransform>(); node && child->ActiveInHierarchy()) {
            LayoutNode(*node, &root, walk);
        }
    }
}

// Places one node in its parent's space, works out its map to canvas units, then goes on to its
// children. The parent must be finished first, as its size and map are read here.
void UiSystem::LayoutNode(RectTransform& node, const RectTransform* parent, std::uint64_t walk) {
    const float pw = parent->local_.width, ph = parent->local_.height;
    node.parentLocal_ = {0, 0, pw, ph};
    node.canvasScale_ = parent->canvasScale_;
    // The parent's map first, so that a text asked for its size knows its scale.
    node.mapScale_ = parent->mapScale_ * node.scale_;
    Rect local;
    // A group that placed this node in this walk has the last word: anchors, size delta and fitter
    // are passed over.
    if (node.drivenWalk_ == walk) {
        local = node.driven_;
    } else {
        const Vec2 aMin{node.anchorMin_.x * pw, node.anchorMin_.y * ph};
        const Vec2 aMax{node.anchorMax_.x * pw, node.anchorMax_.y * ph};
        // The size delta is added to the span between the anchors. With a parent 800 wide, anchors
        // 0 and 1, a delta of -40, a pivot of 0.5 and no offset, the width is 760, the pivot lands
        // at 400 and the left edge at 20.
        Vec2 size = aMax - aMin + node.sizeDelta_;
        if (const auto* fitter = node.Owner().GetComponent<ContentSizeFitter>(); fitter && fitter->IsActiveAndEnabled()) {
            if (fitter->fitWidth) size.x = Preferred(node, -1, walk).x;
            // The height is asked for with the width just settled, since wrapped text can get
            // taller as it gets narrower.
            if (fitter->fitHeight) size.y = Preferred(node, size.x, walk).y;
        }
        const Vec2 pivotAt = aMin + (aMax - aMin) * node.pivot_ + node.anchoredPosition_;
        local = {pivotAt.x - size.x * node.pivot_.x, pivotAt.y - size.y * node.pivot_.y, size.x, size.y};
    }
    node.local_ = local;
    const Vec2 pivotAt{local.x + local.width * node.pivot_.x, local.y + local.height * node.pivot_.y};
    // Scaling happens around the pivot: a node 100 wide at 0 with pivot 0.5 and scale 2 has its
    // pivot at 50 and its scaled left edge at 50 - 100 = -50.
    const Vec2 topLeft = pivotAt - Vec2{local.width * node.pivot_.x, local.height * node.pivot_.y} * node.scale_;
    node.mapOffset_ = parent->mapOffset_ + topLeft * parent->mapScale_;
    node.laidOutWalk_ = walk;
    // The node's size is final now, and the group must share it out before the loop below visits
    // the children.
    if (const auto* group = node.Owner().GetComponent<LayoutGroup>(); group && group->IsActiveAndEnabled()) {
        ArrangeGroup(node, walk);
    }
    for (Object* child : node.Owner().Children()) {
        if (auto* childNode = child->GetComponent<RectTransform>(); childNode && child->ActiveInHierarchy()) {
            LayoutNode(*childNode, &node, walk);
        }
    }
}

namespace {

// The children a group places.
void LaidOutChildren(const Object& owner, std::vector<RectTransform*>& out) {
    for (Object* child : owner.Children()) {
        if (!child->ActiveInHierarchy()) continue;
        auto* node = child->GetComponent<RectTransform>();
        if (!node) continue;
        // An ignored child gets no driven rectangle, so LayoutNode places it by its own anchors.
        if (const auto* element = child->GetComponent<LayoutElement>(); element && element->ignoreLayout) continue;
        out.push_back(node);
    }
}

}  // namespace

// Works out the size a node would like from its group, else its text, else its own size delta. A
// widthHint below zero means that no width is offered. The last answer is kept with its walk and
// hint; another hint works it out anew and replaces it.
Vec2 UiSystem::Preferred(RectTransform& node, float widthHint, std::uint64_t walk) {
    if (node.preferredWalk_ == walk && node.preferredWidthHint_ == widthHint) return node.preferred_;
    const Object& owner = node.Owner();
    Vec2 result;
    const auto* group = owner.GetComponent<LayoutGroup>();
    const auto* text = owner.GetComponent<Text>();
    if (group && group->IsActiveAndEnabled()) {
        std::vector<RectTransform*> children;
        LaidOutChildren(owner, children);
        const Padding pad = group->GetPadding();
        const bool vertical = group->GetAxis() == LayoutGroup::Axis::Vertical;
        // The padding comes off before the width is offered on, and the rest stops at zero, since
        // a negative hint would mean no width at all.
        const float innerHint = widthHint >= 0 ? std::max(widthHint - pad.left - pad.right, 0.0f) : -1;
        float along = 0, across = 0;
        for (RectTransform* child : children) {
            // A text asked for its size needs its scale on screen before its own layout.
            child->mapScale_ = node.mapScale_ * child->scale_;
            child->canvasScale_ = node.canvasScale_;
            const Vec2 p = Preferred(*child, vertical && group->ControlsCrossSize() ? innerHint : -1, walk);
            along += vertical ? p.y : p.x;
            across = std::max(across, vertical ? p.x : p.y);
        }
        // Gaps lie only between children: three children take two spacings.
        if (children.size() > 1) along += group->Spacing() * float(children.size() - 1);
        result = vertical ? Vec2{across + pad.left + pad.right, along + pad.top + pad.bottom}
                          : Vec2{along + pad.left + pad.right, across + pad.top + pad.bottom};
    } else if (text && text->IsActiveAndEnabled()) {
        const Vec2 unwrapped = text->PreferredSize(-1);
        result = unwrapped;
        if (text->Wrap() && widthHint >= 0) {
            // Short text does not take all the width offered: 80 unwrapped with 200 offered stays
            // 80.
            result.x = std::min(unwrapped.x, widthHint);
            result.y = text->PreferredSize(widthHint).y;
        }
    } else {
        // Its own size: the anchors' span of a stretched node takes the width offered.
        const float spanX = node.anchorMax_.x - node.anchorMin_.x;
        const float spanY = node.anchorMax_.y - node.anchorMin_.y;
        // A width delta of -20 with anchors 0 to 1 and 300 offered gives 280.
        result = {node.sizeDelta_.x + (spanX > 0 && widthHint >= 0 ? widthHint * spanX : 0),
                  node.sizeDelta_.y + spanY * node.parentLocal_.height};
    }
    if (const auto* element = owner.GetComponent<LayoutElement>(); element && element->IsActiveAndEnabled()) {
        // A negative preferred size leaves the measured one as it is, each axis by itself.
        if (element->preferredWidth >= 0) result.x = element->preferredWidth;
        if (element->preferredHeight >= 0) result.y = element->preferredHeight;
    }
    node.preferredWalk_ = walk;
    node.preferredWidthHint_ = widthHint;
    node.preferred_ = result;
    return result;
}

// Gives the children of a group their driven rectangles in the node's space, one after the other
// along the axis. It needs the node's final size, and it must stamp the children before LayoutNode
// visits them.
void UiSystem::ArrangeGroup(RectTransform& node, std::uint64_t walk) {
    const auto& group = *node.Owner().GetComponent<LayoutGroup>();
    std::vector<RectTransform*> children;
    LaidOutChildren(node.Owner(), children);
    if (children.empty()) return;
    const Padding pad = group.GetPadding();
    const bool vertical = group.GetAxis() == LayoutGroup::Axis::Vertical;
    const float innerW = std::max(node.local_.width - pad.left - pad.right, 0.0f);
    const float innerH = std::max(node.local_.height - pad.top - pad.bottom, 0.0f);
    const float innerAlong = vertical ? innerH : innerW;
    const float innerAcross = vertical ? innerW : innerH;
    std::vector<Vec2> sizes;
    float total = 0;
    for (RectTransform* child : children) {
        child->mapScale_ = node.mapScale_ * child->scale_;
        child->canvasScale_ = node.canvasScale_;
        // Only a vertical group that controls the cross size knows the width its children will
        // get, so only there is a width offered to them.
        Vec2 p = Preferred(*child, vertical && group.ControlsCrossSize() ? innerW : -1, walk);
        if (group.ControlsCrossSize()) (vertical ? p.x : p.y) = innerAcross;
        sizes.push_back(p);
        total += vertical ? p.y : p.x;
    }
    total += group.Spacing() * float(children.size() - 1);
    // Negative when the children need more than there is: none of the branches below then applies,
    // and they run past the end instead of shrinking.
    float extra = innerAlong - total;
    float position = vertical ? pad.top : pad.left;
    // The room left goes to the children by their flexible sizes, else (when the group expands
    // them) in equal shares, else it is left where the alignment puts it.
    float weights = 0;
    for (RectTransform* child : children) {
        if (const auto* element = child->Owner().GetComponent<LayoutElement>(); element && element->IsActiveAndEnabled()) {
            weights += std::max(vertical ? element->flexibleHeight : element->flexibleWidth, 0.0f);
        }
    }
    if (extra > 0 && weights > 0) {
        for (std::size_t i = 0; i < children.size(); ++i) {
            const auto* element = children[i]->Owner().GetComponent<LayoutElement>();
            // Passed over just as in the sum above, so that the shares add up to the whole extra.
            if (!element || !element->IsActiveAndEnabled()) continue;
            // The shares follow the weights: 90 left over with weights 1 and 2 adds 30 and 60.
            const float weight = std::max(vertical ? element->flexibleHeight : element->flexibleWidth, 0.0f);
            (vertical ? sizes[i].y : sizes[i].x) += extra * weight / weights;
        }
    } else if (extra > 0 && group.ExpandsAlong()) {
        const float share = extra / float(children.size());
        for (Vec2& s : sizes) (vertical ? s.y : s.x) += share;
    } else if (extra > 0) {
        position += extra * (vertical ? group.ChildAlignment().y : group.ChildAlignment().x);
    }
    for (std::size_t i = 0; i < children.size(); ++i) {
        const Vec2 s = sizes[i];
        const float along = vertical ? s.y : s.x;
        const float across = vertical ? s.x : s.y;
        // The alignment shares out the room left across: a child of 100 within 300 at 0.5 starts
        // 100 behind the padding.
        const float crossStart = (vertical ? pad.left : pad.top) +
                                 (innerAcross - across) * (vertical ? group.ChildAlignment().x : group.ChildAlignment().y);
        children[i]->driven_ = vertical ? Rect{crossStart, position, across, along} : Rect{position, crossStart, along, across};
        children[i]->drivenWalk_ = walk;
        position += along + group.Spacing();
    }
}

void UiSystem::AppendDraw(DrawList& out) {
    EnsureLayout();
    // The roots come lowest first, so a later canvas is appended after, and thus over, an earlier
    // one.
    for (Canvas* canvas : RootCanvases()) {
        DrawNode(*canvas->Owner().GetComponent<RectTransform>(), out, false, {});
    }
}

void UiSystem::DrawNode(RectTransform& node, DrawList& out, bool clipped, Rect clip) {
    const Object& owner = node.Owner();
    // A node the last walk did not reach still holds an old rectangle, so it is skipped with
    // everything below it.
    if (!owner.ActiveInHierarchy() || node.laidOutWalk_ != walk_) return;
    const Rect screen = ScreenOf(node.local_.width, node.local_.height, node.mapOffset_, node.mapScale_, node.canvasScale_);
    const Vec2i size = engine_.ScreenSize();
    const Rect visible = clipped ? Intersect(clip, {0, 0, float(size.x), float(size.y)}) : Rect{0, 0, float(size.x), float(size.y)};
    // Only the node's own graphics are left out when off screen; children may lie outside their
    // parent's rectangle and are visited anyway.
    if (Intersect(screen, visible).width > 0 && Intersect(screen, visible).height > 0) {
        const DrawContext context{*this, out, screen, node.mapScale_ * node.canvasScale_, clipped, clip};
        for (const auto& component : owner.Components()) {
            auto* graphic = dynamic_cast<Graphic*>(component.get());
            if (graphic && graphic->Enabled()) graphic->Draw(context);
        }
    }
    if (const auto* mask = owner.GetComponent<RectMask>(); mask && mask->Enabled()) {
        // The mask narrows the clip for the children only, as the node's own graphics are drawn by
        // now.
        clip = clipped ? Intersect(clip, screen) : screen;
        clipped = true;
        if (clip.width <= 0 || clip.height <= 0) return;
    }
    for (Object* child : owner.Children()) {
        if (auto* childNode = child->GetComponent<RectTransform>()) DrawNode(*childNode, out, clipped, clip);
    }
}

// Lists the objects under a point from the topmost down, adding to what out already holds without
// repeating an object. Nodes are found in drawing order, so both the roots and the hits within
// each are read backwards.
void UiSystem::Raycast(Vec2 screen, std::vector<Object*>& out) const {
    const_cast<UiSystem*>(this)->EnsureLayout();
    const auto roots = RootCanvases();
    for (auto it = roots.rbegin(); it != roots.rend(); ++it) {
        std::vector<Object*> hits;
        RaycastNode(*(*it)->Owner().GetComponent<RectTransform>(), screen, false, {}, hits);
        for (auto hit = hits.rbegin(); hit != hits.rend(); ++hit) {
            if (std::find(out.begin(), out.end(), *hit) == out.end()) out.push_back(*hit);
        }
    }
}

void UiSystem::RaycastNode(const RectTransform& node, Vec2 point, bool clipped, Rect clip,
                           std::vector<Object*>& hits) const {
    const Object& owner = node.Owner();
    if (!owner.ActiveInHierarchy() || node.laidOutWalk_ != walk_) return;
    // The clip can only get smaller further down, so a point outside it misses the whole branch.
    if (clipped && !clip.Contains(point)) return;
    const Rect screen = ScreenOf(node.local_.width, node.local_.height, node.mapOffset_, node.mapScale_, node.canvasScale_);
    if (screen.Contains(point)) {
        for (const auto& component : owner.Components()) {
            const auto* graphic = dynamic_cast<const Graphic*>(component.get());
            if (graphic && graphic->Enabled() && graphic->RaycastTarget()) {
                hits.push_back(const_cast<Object*>(&owner));
                // One target is enough: an object with several graphics counts as one hit.
                break;
            }
        }
    }
    if (const auto* mask = owner.GetComponent<RectMask>(); mask && mask->Enabled()) {
        clip = clipped ? Intersect(clip, screen) : screen;
        clipped = true;
    }
    for (Object* child : owner.Children()) {
        if (const auto* childNode = child->GetComponent<RectTransform>()) RaycastNode(*childNode, point, clipped, clip, hits);
    }
}

// Gives a sprite for a part of another, kept per rounded region and owned by the cache. The region
// counts from the sprite's own corner: x = 8 in a sprite that starts at 64 reads the image from
// 72.
const Sprite* UiSystem::SubSprite(const Sprite& sprite, Rect region) {
    const SubKey key{&sprite, int(std::lround(region.x)), int(std::lround(region.y)), int(std::lround(region.width)),
                     int(std::lround(region.height))};
    auto& slot = subSprites_[key];
    // A sprite that got another image gets a new piece, which ends the pointer handed out before.
    if (!slot || slot->image != sprite.image) {
        slot = std::make_unique<Sprite>();
        slot->name = sprite.name;
        slot->image = sprite.image;
        slot->region = {sprite.region.x + float(key.x), sprite.region.y + float(key.y), float(key.w), float(key.h)};
        slot->pixelsPerUnit = sprite.pixelsPerUnit;
    }
    return slot.get();
}

std::optional<Color> UiSystem::UniformColor(const Sprite& sprite, Rect region) {
    const SubKey key{&sprite, int(std::lround(region.x)), int(std::lround(region.y)), int(std::lround(region.width)),
                     int(std::lround(region.height))};
    auto it = uniform_.find(key);
    if (it != uniform_.end()) return it->second;
    std::optional<Color> result;
    const engine::Image* image = sprite.image.get();
    const int x0 = int(std::lround(sprite.region.x)) + key.x, y0 = int(std::lround(sprite.region.y)) + key.y;
    // An area that is empty or reaches outside the image has no colour to tell, and its pixels
    // must not be read.
    if (image && key.w > 0 && key.h > 0 && x0 >= 0 && y0 >= 0 && x0 + key.w <= image->width && y0 + key.h <= image->height) {
        const std::uint32_t first = image->At(x0, y0);
        bool same = true;
        for (int y = y0; y < y0 + key.h && same; ++y) {
            for (int x = x0; x < x0 + key.w; ++x) {
                if (image->At(x, y) != first) {
                    same = false;
                    break;
                }
            }
        }
        if (same) {
            // Red sits in the lowest byte, so 0xFF0000FF gives opaque red.
            result = Color{float(first & 0xFF) / 255, float((first >> 8) & 0xFF) / 255, float((first >> 16) & 0xFF) / 255,
                           float(first >> 24) / 255};
        }
    }
    // A missing colour is kept as well, so a mixed area is not scanned again.
    uniform_.emplace(key, result);
    return result;
}

// Cuts a sprite down to a pie slice for a fill amount. The steps limit how many images a moving
// fill can make: 0.5 gives step 100 of 200, and 0.002 rounds to 0 and gives null. A full fill
// hands back the sprite itself.
const Sprite* UiSystem::RadialSprite(const Sprite& sprite, float amount) {
    const int steps = std::clamp(static_cast<int>(std::lround(amount * kRadialSteps)), 0, kRadialSteps);
    if (steps <= 0) return nullptr;
    if (steps >= kRadialSteps) return &sprite;
    auto& slot = radial_[{&sprite, steps}];
    if (slot && slot->image) return slot.get();
    const engine::Image* source = sprite.image.get();
    if (!source) return nullptr;
    const int w = int(std::lround(sprite.region.width)), h = int(std::lround(sprite.region.height));
    const int sx = int(std::lround(sprite.region.x)), sy = int(std::lround(sprite.region.y));
    auto cut = std::make_shared<engine::Image>(std::max(w, 1), std::max(h, 1), 0);
    const double limit = 2 * 3.14159265358979323846 * steps / kRadialSteps;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (sx + x < 0 || sy + y < 0 || sx + x >= source->width || sy + y >= source->height) continue;
            // Clockwise from twelve o'clock.
            const double dx = (x + 0.5) - w / 2.0, dy = (y + 0.5) - h / 2.0;
            // With dx first and -dy second, straight up gives 0 and right a quarter turn; left
            // comes out negative, which the next line lifts to three quarters.
            double angle = std::atan2(dx, -dy);
            if (angle < 0) angle += 2 * 3.14159265358979323846;
            // Pixels past the limit keep the zero the image was filled with, so they stay
            // transparent.
            if (angle <= limit) cut->At(x, y) = source->At(sx + x, sy + y);
        }
    }
    slot = std::make_unique<Sprite>();
    slot->name = sprite.name;
    slot->image = cut;
    slot->region = {0, 0, float(w), float(h)};
    slot->pixelsPerUnit = sprite.pixelsPerUnit;
    return slot.get();
}

}  // namespace veltrane::engine::ui
