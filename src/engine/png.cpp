#include "engine/png.h"

#include "engine/files.h"
#include "engine/log.h"

#include <libdeflate.h>
#include <png.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <bit>
#include <cstdlib>
#include <csetjmp>
#include <cstring>
#include <new>
#include <string>
#include <string_view>

namespace veltrane::engine {

namespace {

// Image keeps R in the lowest byte of a pixel, so its bytes are libpng's RGBA on such hosts.
static_assert(std::endian::native == std::endian::little, "pixels are handed to libpng as RGBA bytes");

// libpng reports an error by a long jump back to the setjmp of the function that called it, so
// the functions that hold a setjmp keep nothing with a destructor; their callers own the memory.
[[noreturn]] void Fail(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void Ignore(png_structp, png_const_charp) {}

struct Output {
    std::vector<std::uint8_t> bytes;
    bool failed = false;
};

void AppendBytes(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<Output*>(png_get_io_ptr(png));
    if (out->failed) return;
    try {
        out->bytes.insert(out->bytes.end(), data, data + length);
    } catch (...) {
        out->failed = true;
    }
}

void NoFlush(png_structp) {}

struct Writer {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, Fail, Ignore);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    Writer() = default;
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;
    ~Writer() { png_destroy_write_struct(&png, &info); }
};

bool WriteAll(Writer& writer, const Image& image, png_bytepp rows, Output& out) {
    png_structp png = writer.png;
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_write_fn(png, &out, AppendBytes, NoFlush);
    png_set_IHDR(png, writer.info, png_uint_32(image.width), png_uint_32(image.height), 8, PNG_COLOR_TYPE_RGB_ALPHA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, writer.info);
    png_write_image(png, rows);
    png_write_end(png, nullptr);
    return true;
}

struct Input {
    std::span<const std::uint8_t> bytes;
    std::size_t position = 0;
};

void ReadBytes(png_structp png, png_bytep out, png_size_t length) {
    auto* in = static_cast<Input*>(png_get_io_ptr(png));
    if (length > in->bytes.size() - in->position) png_error(png, "cut short");
    std::memcpy(out, in->bytes.data() + in->position, length);
    in->position += length;
}

// Far beyond any screen or atlas the game makes; a damaged header cannot ask for more (256 MiB).
constexpr png_uint_32 kLargestSide = 16384;
constexpr std::uint64_t kMostPixels = std::uint64_t(64) << 20;

struct Reader {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, Fail, Ignore);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    Reader() = default;
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;
    ~Reader() { png_destroy_read_struct(&png, &info, nullptr); }
};

// Reads the header and sets every kind of PNG to come out as 8-bit RGBA.
bool ReadHeader(Reader& reader, Input& in, png_uint_32& width, png_uint_32& height) {
    png_structp png = reader.png;
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_read_fn(png, &in, ReadBytes);
    png_set_user_limits(png, kLargestSide, kLargestSide);
    png_read_info(png, reader.info);
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, reader.info);
    width = png_get_image_width(png, reader.info);
    height = png_get_image_height(png, reader.info);
    return width > 0 && height > 0 && std::uint64_t(width) * height <= kMostPixels &&
           png_get_rowbytes(png, reader.info) == png_size_t(width) * 4;
}

bool ReadRows(Reader& reader, png_bytepp rows) {
    png_structp png = reader.png;
    if (setjmp(png_jmpbuf(png))) return false;
    png_read_image(png, rows);
    png_read_end(png, nullptr);
    return true;
}

std::vector<png_bytep> RowsOf(const Image& image) {
    std::vector<png_bytep> rows(std::size_t(image.height));
    // libpng writes through these only when reading into the image.
    for (int y = 0; y < image.height; ++y) {
        const std::uint32_t* row = image.pixels.data() + std::size_t(y) * std::size_t(image.width);
        rows[std::size_t(y)] = reinterpret_cast<png_bytep>(const_cast<std::uint32_t*>(row));
    }
    return rows;
}

std::uint32_t BigEndian32(const std::uint8_t* p) {
    return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
}

// The Paeth filter of a row of four-byte pixels reversed: the one that most rows of a drawn picture
// take. Four channels at once where the processor allows, as libpng reads them.
void UnPaeth(const std::uint8_t* raw, const std::uint8_t* up, std::uint8_t* row, std::size_t stride) {
#if defined(__SSE2__)
    const auto load = [](const std::uint8_t* p) {
        std::int32_t v;
        std::memcpy(&v, p, 4);
        return _mm_cvtsi32_si128(v);
    };
    const __m128i zero = _mm_setzero_si128();
    const auto absolute = [zero](__m128i x) { return _mm_max_epi16(x, _mm_sub_epi16(zero, x)); };
    const auto choose = [](__m128i when, __m128i then, __m128i otherwise) {
        return _mm_or_si128(_mm_and_si128(when, then), _mm_andnot_si128(when, otherwise));
    };
    __m128i left = zero, above = zero, corner = zero, out = zero;
    for (std::size_t i = 0; i + 4 <= stride; i += 4) {
        corner = above;
        above = _mm_unpacklo_epi8(load(up + i), zero);
        left = out;
        out = _mm_unpacklo_epi8(load(raw + i), zero);
        __m128i pa = _mm_sub_epi16(above, corner);
        __m128i pb = _mm_sub_epi16(left, corner);
        __m128i pc = _mm_add_epi16(pa, pb);
        pa = absolute(pa);
        pb = absolute(pb);
        pc = absolute(pc);
        const __m128i smallest = _mm_min_epi16(pc, _mm_min_epi16(pa, pb));
        const __m128i nearest =
            choose(_mm_cmpeq_epi16(smallest, pa), left, choose(_mm_cmpeq_epi16(smallest, pb), above, corner));
        out = _mm_add_epi8(out, nearest);
        const std::int32_t pixel = _mm_cvtsi128_si32(_mm_packus_epi16(out, out));
        std::memcpy(row + i, &pixel, 4);
    }
#else
    const auto paeth = [](int left, int above, int corner) {
        const int pa = std::abs(above - corner), pb = std::abs(left - corner), pc = std::abs(left + above - 2 * corner);
        return pa <= pb && pa <= pc ? left : pb <= pc ? above : corner;
    };
    constexpr std::size_t kPixel = 4;
    for (std::size_t i = 0; i < kPixel; ++i) row[i] = std::uint8_t(raw[i] + up[i]);
    for (std::size_t i = kPixel; i < stride; ++i) row[i] = std::uint8_t(raw[i] + paeth(row[i - kPixel], up[i], up[i - kPixel]));
#endif
}

// Reverses the rows' filters, from `raw` (a filter byte before each row) into `out`. The first row
// has a row of zeros above it, and the first pixel of a row zeros to its left.
bool Unfilter(const std::uint8_t* raw, std::uint8_t* out, std::size_t stride, std::size_t rows) {
    constexpr std::size_t kPixel = 4;
    const std::vector<std::uint8_t> zeros(stride, 0);
    for (std::size_t y = 0; y < rows; ++y) {
        const std::uint8_t filter = *raw++;
        std::uint8_t* row = out + y * stride;
        const std::uint8_t* up = y > 0 ? row - stride : zeros.data();
        switch (filter) {
            case 0: std::memcpy(row, raw, stride); break;
            case 1:
                std::memcpy(row, raw, kPixel);
                for (std::size_t i = kPixel; i < stride; ++i) row[i] = std::uint8_t(raw[i] + row[i - kPixel]);
                break;
            case 2:
                for (std::size_t i = 0; i < stride; ++i) row[i] = std::uint8_t(raw[i] + up[i]);
                break;
            case 3:
                for (std::size_t i = 0; i < kPixel; ++i) row[i] = std::uint8_t(raw[i] + (up[i] >> 1));
                for (std::size_t i = kPixel; i < stride; ++i) row[i] = std::uint8_t(raw[i] + ((row[i - kPixel] + up[i]) >> 1));
                break;
            case 4: UnPaeth(raw, up, row, stride); break;
            default: return false;
        }
        raw += stride;
    }
    return true;
}

// The PNGs the game writes itself (its atlases, screenshots): 8-bit RGBA, not interlaced. Their
// data is inflated in one call by libdeflate and unfiltered here, several times faster than
// libpng's reading row by row. Nothing for any other kind, which libpng then reads.
std::optional<Image> LoadPlainRgbaPng(std::span<const std::uint8_t> bytes) {
    std::size_t at = 8;
    std::uint32_t width = 0, height = 0;
    std::vector<std::uint8_t> data;
    for (bool ended = false; !ended;) {
        if (bytes.size() - at < 12) return std::nullopt;
        const std::uint32_t length = BigEndian32(&bytes[at]);
        if (length > bytes.size() - at - 12) return std::nullopt;
        const std::string_view type(reinterpret_cast<const char*>(&bytes[at + 4]), 4);
        const std::uint8_t* chunk = &bytes[at + 8];
        if (libdeflate_crc32(0, &bytes[at + 4], std::size_t(length) + 4) != BigEndian32(chunk + length)) return std::nullopt;
        if (at == 8) {
            // IHDR: width, height, 8 bits, RGBA, deflate, adaptive filters, no interlacing.
            if (type != "IHDR" || length != 13 || chunk[8] != 8 || chunk[9] != 6 || chunk[10] != 0 || chunk[11] != 0 ||
                chunk[12] != 0) {
                return std::nullopt;
            }
            width = BigEndian32(chunk);
            height = BigEndian32(chunk + 4);
            if (width == 0 || height == 0 || width > kLargestSide || height > kLargestSide) return std::nullopt;
        } else if (type == "IDAT") {
            data.insert(data.end(), chunk, chunk + length);
        } else if (type == "IEND") {
            ended = true;
        } else if ((type[0] & 0x20) == 0 && type != "PLTE") {
            return std::nullopt;  // a critical chunk this path does not know
        }
        at += 12 + std::size_t(length);
    }
    const std::size_t stride = std::size_t(width) * 4;
    std::vector<std::uint8_t> raw(std::size_t(height) * (stride + 1));
    libdeflate_decompressor* inflater = libdeflate_alloc_decompressor();
    if (!inflater) return std::nullopt;
    std::size_t inflated = 0;
    const libdeflate_result result =
        libdeflate_zlib_decompress(inflater, data.data(), data.size(), raw.data(), raw.size(), &inflated);
    libdeflate_free_decompressor(inflater);
    if (result != LIBDEFLATE_SUCCESS || inflated != raw.size()) return std::nullopt;
    Image image{static_cast<int>(width), static_cast<int>(height)};
    if (!Unfilter(raw.data(), reinterpret_cast<std::uint8_t*>(image.pixels.data()), stride, height)) return std::nullopt;
    return image;
}

}  // namespace

std::optional<std::vector<std::uint8_t>> EncodePng(const Image& image) {
    if (image.Empty()) return std::nullopt;
    Writer writer;
    if (!writer.info) return std::nullopt;
    std::vector<png_bytep> rows = RowsOf(image);
    Output out;
    if (!WriteAll(writer, image, rows.data(), out) || out.failed) return std::nullopt;
    return std::move(out.bytes);
}

std::optional<std::string> SavePng(const Image& image, const std::filesystem::path& path) {
    auto bytes = EncodePng(image);
    if (!bytes) return "cannot encode a PNG for " + path.string();
    return WriteFileAtomically(path, *bytes);
}

std::optional<Image> LoadPng(std::span<const std::uint8_t> bytes, const EngineLog* log) {
    if (bytes.size() < 8 || png_sig_cmp(bytes.data(), 0, 8) != 0) return std::nullopt;
    try {
        if (std::optional<Image> plain = LoadPlainRgbaPng(bytes)) return plain;
    } catch (const std::bad_alloc&) {
        LineTo(log, "no memory for a PNG of " + std::to_string(bytes.size()) + " bytes");
        return std::nullopt;
    }
    Reader reader;
    if (!reader.info) return std::nullopt;
    Input in{bytes};
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    if (!ReadHeader(reader, in, width, height)) return std::nullopt;
    try {
        Image image{static_cast<int>(width), static_cast<int>(height)};
        std::vector<png_bytep> rows = RowsOf(image);
        if (!ReadRows(reader, rows.data())) return std::nullopt;
        return image;
    } catch (const std::bad_alloc&) {
        LineTo(log, "no memory for a PNG of " + std::to_string(width) + "x" + std::to_string(height));
        return std::nullopt;
    }
}

}  // namespace veltrane::engine
