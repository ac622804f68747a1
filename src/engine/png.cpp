#include "engine/png.h"

#include "engine/files.h"
#include "engine/log.h"

#include <png.h>

#include <bit>
#include <csetjmp>
#include <cstring>
#include <new>
#include <string>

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

bool SavePng(const Image& image, const std::filesystem::path& path) {
    auto bytes = EncodePng(image);
    if (!bytes) {
        LogLine("cannot encode a PNG for " + path.string());
        return false;
    }
    if (auto error = WriteFileAtomically(path, *bytes)) {
        LogLine(*error);
        return false;
    }
    return true;
}

std::optional<Image> LoadPng(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < 8 || png_sig_cmp(bytes.data(), 0, 8) != 0) return std::nullopt;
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
        LogLine("no memory for a PNG of " + std::to_string(width) + "x" + std::to_string(height));
        return std::nullopt;
    }
}

}  // namespace veltrane::engine
