/*
 * Packs drawings into PNG atlas pages and builds the index that locates them. BuildAtlas measures
 * each drawing and looks for repeats, lays the unique rectangles on shelves sheet by sheet, copies
 * their pixels page by page, and last makes one index sprite per entry, in entry order. The steps
 * share vectors addressed by entry number. Only an entry that is its own source in sameAs gets a
 * placement, so repeats must look theirs up through sameAs. A drawing too large for a page or a
 * failed encoding throws.
 */
#include "atlas_builder.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>
#include <tuple>

namespace veltrane::assets::art {
namespace {

constexpr int kPadding = 2;

struct Rect {
    int x = 0, y = 0, w = 0, h = 0;
};

// The smallest rectangle holding every visible pixel and the anchor.
Rect VisibleBounds(const Drawing& d) {
    cairo_surface_t* s = d.canvas->surface();
    // Drawing may still be pending in cairo, so the flush must come before the pixels are read
    // directly. PixelHash relies on it having been done here.
    cairo_surface_flush(s);
    const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    if (!d.crop) return {0, 0, w, h};
    const int stride = cairo_image_surface_get_stride(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    // Start values that a visible pixel replaces. With none, an anchor inside the canvas sets the
    // box alone: anchor (3, 4) gives {3, 4, 1, 1}.
    int x0 = w, y0 = h, x1 = -1, y1 = -1;
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + std::size_t(y) * stride);
        for (int x = 0; x < w; ++x) {
            // ARGB32 keeps alpha in the top eight bits of the native word, so even the faintest
            // pixel counts as visible.
            if ((row[x] >> 24) != 0) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
        }
    }
    const int ax = int(std::floor(d.anchorX)), ay = int(std::floor(d.anchorY));
    // Taking in the anchor keeps the pivot within 0..1; otherwise BuildAtlas would clamp it and
    // the sprite would shift.
    x0 = std::min(x0, ax);
    y0 = std::min(y0, ay);
    x1 = std::max(x1, std::min(ax, w - 1));
    y1 = std::max(y1, std::min(ay, h - 1));
    return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

// Hashes the rectangle's bytes only, four a pixel, and skips the rest of each stride, which does
// not belong to the cut picture.
std::uint64_t PixelHash(const Drawing& d, const Rect& r) {
    cairo_surface_t* s = d.canvas->surface();
    const int stride = cairo_image_surface_get_stride(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    std::uint64_t hash = 0xcbf29ce484222325ull;
    for (int y = r.y; y < r.y + r.h; ++y) {
        const unsigned char* row = data + std::size_t(y) * stride + std::size_t(r.x) * 4;
        for (int i = 0; i < r.w * 4; ++i) hash = (hash ^ row[i]) * 0x100000001b3ull;
    }
    return hash;
}

// cairo hands over the PNG in pieces, so each call appends.
cairo_status_t AppendBytes(void* closure, const unsigned char* data, unsigned int length) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(closure);
    out->insert(out->end(), data, data + length);
    return CAIRO_STATUS_SUCCESS;
}

struct Placement {
    int page = 0;
    int x = 0, y = 0;
};

}  // namespace

std::vector<std::uint8_t> EncodeSurfacePng(cairo_surface_t* surface) {
    std::vector<std::uint8_t> bytes;
    if (cairo_surface_write_to_png_stream(surface, AppendBytes, &bytes) != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error("cannot encode an atlas page as PNG");
    }
    return bytes;
}

BuiltAtlas BuildAtlas(std::vector<SpriteEntry>& entries, int maxSide) {
    std::vector<Rect> bounds(entries.size());
    std::vector<std::size_t> sameAs(entries.size());
    // Identical pictures at the same place of the same canvas size share one rectangle.
    std::map<std::tuple<std::string, int, int, int, int, double, double, std::uint64_t>, std::size_t> firstWithPixels;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        bounds[i] = VisibleBounds(entries[i].drawing);
        // With maxSide 2048 the widest picture allowed is 2044. The test guarantees that a sprite
        // fits on an empty page, which the packing loop below relies on.
        if (bounds[i].w + 2 * kPadding > maxSide || bounds[i].h + 2 * kPadding > maxSide) {
            throw std::runtime_error(entries[i].name + " is larger than an atlas page");
        }
        const Drawing& d = entries[i].drawing;
        const auto key = std::make_tuple(entries[i].sheet, bounds[i].x, bounds[i].y, bounds[i].w, bounds[i].h, d.anchorX,
                                         d.anchorY, PixelHash(d, bounds[i]));
        // emplace keeps the first holder of a key: if entries 0 and 3 match, sameAs[3] becomes 0,
        // and sameAs[0] is 0 as well.
        sameAs[i] = firstWithPixels.emplace(key, i).first->second;
    }

    // Sheets in name order; within a sheet the tallest first, names breaking ties.
    std::map<std::string, std::vector<std::size_t>> sheets;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (sameAs[i] == i) sheets[entries[i].sheet].push_back(i);
    }
    std::vector<Placement> placement(entries.size());
    struct PageShape {
        std::string file;
        int width = 0, height = 0;
        std::vector<std::size_t> sprites;
    };
    std::vector<PageShape> pages;
    for (auto& [sheet, members] : sheets) {
        std::sort(members.begin(), members.end(), [&](std::size_t a, std::size_t b) {
            if (bounds[a].h != bounds[b].h) return bounds[a].h > bounds[b].h;
            return entries[a].name < entries[b].name;
        });
        int pageInSheet = 0;
        PageShape page{sheet + std::to_string(pageInSheet) + ".png", 0, 0, {}};
        int x = kPadding, y = kPadding, shelf = 0;
        for (std::size_t i : members) {
            const Rect& r = bounds[i];
            // With maxSide 100, the first two of three pictures 40 wide start at x 2 and 44; the
            // third, due at 86, opens a new shelf. This comes before the page test because it
            // moves y.
            if (x + r.w + kPadding > maxSide) {
                x = kPadding;
                y += shelf + kPadding;
                shelf = 0;
            }
            if (y + r.h + kPadding > maxSide) {
                pages.push_back(std::move(page));
                page = PageShape{sheet + std::to_string(++pageInSheet) + ".png", 0, 0, {}};
                x = kPadding;
                y = kPadding;
                shelf = 0;
            }
            // pages.size() is the number the open page will get once it is pushed, counted across
            // sheets.
            placement[i] = {int(pages.size()), x, y};
            page.sprites.push_back(i);
            page.width = std::max(page.width, x + r.w + kPadding);
            page.height = std::max(page.height, y + r.h + kPadding);
            x += r.w + kPadding;
            shelf = std::max(shelf, r.h);
        }
        pages.push_back(std::move(page));
    }

    BuiltAtlas built;
    std::vector<AtlasPage> indexPages;
    for (const PageShape& shape : pages) {
        // Whole multiples of four keep the pages friendly to texture uploads.
        const int w = (shape.width + 3) / 4 * 4, h = (shape.height + 3) / 4 * 4;
        // A new image surface is fully transparent, so the padding stays clear.
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
        cairo_t* cr = cairo_create(surface);
        // Copies pixels with their alpha instead of blending them.
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        for (std::size_t i : shape.sprites) {
            const Rect& r = bounds[i];
            const Placement& p = placement[i];
            // The offset brings the crop's corner to its place: r.x 10 and p.x 44 shift the canvas
            // by 34. Whole pixels need no resampling.
            cairo_set_source_surface(cr, entries[i].drawing.canvas->surface(), p.x - r.x, p.y - r.y);
            cairo_rectangle(cr, p.x, p.y, r.w, r.h);
            cairo_fill(cr);
        }
        cairo_destroy(cr);
        std::vector<std::uint8_t> png = EncodeSurfacePng(surface);
        cairo_surface_destroy(surface);
        // The hash covers the encoded PNG, not the pixels, because PageMatches compares file
        // bytes.
        indexPages.push_back({shape.file, w, h, png.size(), AtlasFileHash(png)});
        built.pngs.push_back(std::move(png));
    }

    std::vector<AtlasSprite> sprites;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const std::size_t source = sameAs[i];
        const Rect& r = bounds[source];
        const Drawing& d = entries[i].drawing;
        AtlasSprite s;
        s.name = entries[i].name;
        s.page = placement[source].page;
        s.x = placement[source].x;
        s.y = placement[source].y;
        s.width = r.w;
        s.height = r.h;
        s.pivotX = float(std::clamp((d.anchorX - r.x) / r.w, 0.0, 1.0));
        // The canvas counts downwards, the pivot upwards: with r.y 10, r.h 40 and the anchor at 40
        // the result is 0.25.
        s.pivotY = float(std::clamp((r.y + r.h - d.anchorY) / r.h, 0.0, 1.0));
        s.pixelsPerUnit = float(d.pixelsPerUnit);
        s.fallback = entries[i].fallback;
        sprites.push_back(std::move(s));
    }
    built.index = AtlasIndex(std::move(indexPages), std::move(sprites));
    return built;
}

}  // namespace veltrane::assets::art
