#include "engine/png.h"

#include "engine/files.h"
#include "engine/log.h"
#include "engine/sdl_surface.h"

#include <SDL_image.h>

#include <algorithm>
#include <cstring>

namespace veltrane::engine {

namespace {

// An SDL stream that appends to a byte vector, so encoding never touches the disk.
struct GrowingBuffer {
    std::vector<std::uint8_t>* bytes;
    std::size_t position = 0;
};

GrowingBuffer& BufferOf(SDL_RWops* stream) { return *static_cast<GrowingBuffer*>(stream->hidden.unknown.data1); }

Sint64 BufferSize(SDL_RWops* stream) { return static_cast<Sint64>(BufferOf(stream).bytes->size()); }

Sint64 BufferSeek(SDL_RWops* stream, Sint64 offset, int whence) {
    auto& buffer = BufferOf(stream);
    Sint64 base = whence == RW_SEEK_SET ? 0
                  : whence == RW_SEEK_CUR ? static_cast<Sint64>(buffer.position)
                                          : static_cast<Sint64>(buffer.bytes->size());
    Sint64 target = base + offset;
    if (target < 0) return -1;
    buffer.position = static_cast<std::size_t>(target);
    return target;
}

size_t BufferRead(SDL_RWops* stream, void* out, size_t size, size_t count) {
    auto& buffer = BufferOf(stream);
    if (size == 0 || buffer.position >= buffer.bytes->size()) return 0;
    std::size_t whole = std::min(count, (buffer.bytes->size() - buffer.position) / size);
    std::memcpy(out, buffer.bytes->data() + buffer.position, whole * size);
    buffer.position += whole * size;
    return whole;
}

size_t BufferWrite(SDL_RWops* stream, const void* in, size_t size, size_t count) {
    auto& buffer = BufferOf(stream);
    std::size_t length = size * count;
    if (buffer.bytes->size() < buffer.position + length) buffer.bytes->resize(buffer.position + length);
    std::memcpy(buffer.bytes->data() + buffer.position, in, length);
    buffer.position += length;
    return count;
}

int BufferClose(SDL_RWops* stream) {
    SDL_FreeRW(stream);
    return 0;
}

}  // namespace

std::optional<std::vector<std::uint8_t>> EncodePng(const Image& image) {
    SurfacePtr surface = WrapImage(image);
    if (!surface) return std::nullopt;
    std::vector<std::uint8_t> bytes;
    GrowingBuffer buffer{&bytes};
    SDL_RWops* stream = SDL_AllocRW();
    if (!stream) return std::nullopt;
    stream->type = SDL_RWOPS_UNKNOWN;
    stream->hidden.unknown.data1 = &buffer;
    stream->size = BufferSize;
    stream->seek = BufferSeek;
    stream->read = BufferRead;
    stream->write = BufferWrite;
    stream->close = BufferClose;
    if (IMG_SavePNG_RW(surface.get(), stream, 1) != 0) return std::nullopt;
    return bytes;
}

bool SavePng(const Image& image, const std::filesystem::path& path) {
    auto bytes = EncodePng(image);
    if (!bytes) {
        LogLine("cannot encode a PNG for " + path.string() + ": " + SDL_GetError());
        return false;
    }
    if (auto error = WriteFileAtomically(path, *bytes)) {
        LogLine(*error);
        return false;
    }
    return true;
}

std::optional<Image> LoadPng(std::span<const std::uint8_t> bytes) {
    if (bytes.empty() || bytes.size() > std::size_t(INT32_MAX)) return std::nullopt;
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!stream) return std::nullopt;
    SurfacePtr surface(IMG_LoadTyped_RW(stream, 1, "PNG"));
    return ImageFromSurface(surface.get());
}

}  // namespace veltrane::engine
