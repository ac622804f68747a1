/*
 * Checks PNG encoding and decoding in both directions. Images built from formulas go through
 * EncodePng or SavePng and back through LoadPng, and the pixels must match exactly. PngFile
 * assembles files of other colour types, depths and interlacing byte by byte, so the decoder also
 * meets input that the encoder did not make. The last tests use damaged bytes, an empty image and
 * an unwritable path, and expect an empty result or an error string.
 */
#include "engine/files.h"
#include "engine/log.h"
#include "engine/png.h"

#include "support/scratch_folder.h"

#include <gtest/gtest.h>

namespace veltrane::engine {
namespace {

// Every channel stays within a byte over the 7 x 5 pixels: red reaches 180, green 200 and alpha
// runs from 10 to 250, so nothing wraps and alpha changes with each column.
Image Gradient() {
    Image image(7, 5);
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            image.At(x, y) = PackRGBA(std::uint8_t(x * 30), std::uint8_t(y * 50), 200, std::uint8_t(40 * x + 10));
        }
    }
    return image;
}

TEST(Png, RoundTripKeepsEveryPixelAndAlpha) {
    Image image = Gradient();
    auto bytes = EncodePng(image);
    ASSERT_TRUE(bytes.has_value());
    auto decoded = LoadPng(*bytes);
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(decoded->width, 7);
    EXPECT_EQ(decoded->height, 5);
    EXPECT_EQ(decoded->pixels, image.pixels);
}

// A picture whose rows take every filter libpng chooses among (none, sub, up, average, Paeth)
// reads back pixel for pixel, transparent and half-transparent pixels included.
TEST(Png, EveryFilteredRowReadsBack) {
    Image image(61, 37);
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const auto wave = std::uint8_t((x * x + 3 * y * y + x * y) % 256);
            // Pixel (0, 0) is fully transparent but has blue 255, so colour under zero alpha has
            // to survive too.
            image.At(x, y) = PackRGBA(wave, std::uint8_t(x * 4), std::uint8_t(255 - y * 6), std::uint8_t((x + y) % 3 ? 255 : x * 7));
        }
    }
    auto bytes = EncodePng(image);
    ASSERT_TRUE(bytes.has_value());
    auto decoded = LoadPng(*bytes);
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(decoded->pixels, image.pixels);
}

TEST(Png, SavedFileReadsBack) {
    veltrane::testing::ScratchFolder folder;
    ASSERT_EQ(SavePng(Gradient(), folder / "shot.png"), std::nullopt);
    auto bytes = ReadFileBytes(folder / "shot.png");
    ASSERT_TRUE(bytes.has_value());
    auto decoded = LoadPng(*bytes);
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(decoded->pixels, Gradient().pixels);
}

// PNG files of other kinds than the game writes, assembled by hand: chunks with their checksums,
// the image data in stored (uncompressed) deflate blocks.
class PngFile {
public:
    // Writes the signature and header at once. Further chunks go in through Chunk in the order the
    // format wants, PLTE before tRNS before the image data. Finish comes last and once, as it
    // appends to the same buffer.
    PngFile(int width, int height, int bitDepth, int colourType, bool interlaced = false) {
        bytes_ = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
        std::vector<std::uint8_t> header;
        Put32(header, std::uint32_t(width));
        Put32(header, std::uint32_t(height));
        for (int v : {bitDepth, colourType, 0, 0, interlaced ? 1 : 0}) header.push_back(std::uint8_t(v));
        Chunk("IHDR", header);
    }
    // The length counts the data alone, while the checksum covers the type and the data. The type
    // must have at least four characters.
    void Chunk(const char* type, const std::vector<std::uint8_t>& data) {
        Put32(bytes_, std::uint32_t(data.size()));
        std::vector<std::uint8_t> checked(type, type + 4);
        for (std::uint8_t b : data) checked.push_back(b);
        for (std::uint8_t b : checked) bytes_.push_back(b);
        Put32(bytes_, Crc(checked));
    }
    // Each row already starts with its filter byte.
    std::vector<std::uint8_t> Finish(const std::vector<std::uint8_t>& rows) {
        std::vector<std::uint8_t> z = {0x78, 0x01, 0x01};  // one final stored block
        // A stored block holds its length in 16 bits, so the rows may take at most 65535 bytes.
        // The length is followed by its complement, low byte first: 3 bytes give 03 00 FC FF.
        const auto length = std::uint16_t(rows.size());
        for (std::uint16_t v : {length, std::uint16_t(~length)}) {
            z.push_back(std::uint8_t(v));
            z.push_back(std::uint8_t(v >> 8));
        }
        // Adler-32 of the uncompressed rows, which closes the zlib stream high byte first. For the
        // rows 0, 0, 255 a ends at 256 and b at 258, giving 0x01020100.
        std::uint32_t a = 1, b = 0;
        for (std::uint8_t byte : rows) {
            z.push_back(byte);
            a = (a + byte) % 65521;
            b = (b + a) % 65521;
        }
        Put32(z, b << 16 | a);
        Chunk("IDAT", z);
        Chunk("IEND", {});
        return bytes_;
    }

private:
    static void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
        for (int shift = 24; shift >= 0; shift -= 8) out.push_back(std::uint8_t(v >> shift));
    }
    static std::uint32_t Crc(const std::vector<std::uint8_t>& data) {
        std::uint32_t crc = 0xFFFFFFFFu;
        for (std::uint8_t byte : data) {
            crc ^= byte;
            // 0u - (crc & 1) is all ones when the low bit is set and zero otherwise, so the
            // polynomial is applied without a branch.
            for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
        }
        return ~crc;
    }
    std::vector<std::uint8_t> bytes_;
};

TEST(Png, EveryKindOfPngBecomesRgba) {
    struct Case {
        const char* name;
        std::vector<std::uint8_t> file;
        std::vector<std::uint32_t> pixels;
    };
    PngFile palette(2, 1, 8, 3);
    palette.Chunk("PLTE", {10, 20, 30, 40, 50, 60});
    // One entry covers palette index 0 only; index 1 has none and stays opaque.
    palette.Chunk("tRNS", {0});
    // Adam7 spreads a 3x3 image over five passes; every row of a pass starts with its filter byte.
    std::vector<std::uint8_t> passes;
    // Each pass: first column, first row, column step, row step.
    const int adam7[7][4] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                             {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
    std::vector<std::uint32_t> interlacedPixels;
    for (int i = 0; i < 9; ++i) interlacedPixels.push_back(PackRGBA(std::uint8_t(i * 20), 7, 9, 255));
    for (const auto& pass : adam7) {
        // The passes starting at column 4 and at row 4 hold no pixel of a 3x3 image, and an empty
        // pass has no filter byte either.
        if (pass[0] >= 3 || pass[1] >= 3) continue;
        for (int y = pass[1]; y < 3; y += pass[3]) {
            passes.push_back(0);
            for (int x = pass[0]; x < 3; x += pass[2]) {
                // The red value repeats the formula of interlacedPixels by position: the pass
                // starting at column 2 writes 0, 40, 7, 9 for its one row.
                for (int v : {(y * 3 + x) * 20, 7, 9}) passes.push_back(std::uint8_t(v));
            }
        }
    }
    // Sixteen-bit samples keep their high byte: 0xFF00 becomes 0xFF, where rounding to the nearest
    // would give 0xFE. The one-bit row uses the top three bits of its byte, and the rest is
    // padding.
    const Case cases[] = {
        {"grey", PngFile(2, 1, 8, 0).Finish({0, 0, 255}), {PackRGBA(0, 0, 0), PackRGBA(255, 255, 255)}},
        {"grey with alpha", PngFile(1, 1, 8, 4).Finish({0, 100, 50}), {PackRGBA(100, 100, 100, 50)}},
        {"one-bit grey", PngFile(3, 1, 1, 0).Finish({0, 0b10100000}),
         {PackRGBA(255, 255, 255), PackRGBA(0, 0, 0), PackRGBA(255, 255, 255)}},
        {"palette with a transparent entry", palette.Finish({0, 0, 1}),
         {PackRGBA(10, 20, 30, 0), PackRGBA(40, 50, 60)}},
        {"16-bit RGB", PngFile(1, 1, 16, 2).Finish({0, 0x12, 0x34, 0xAB, 0xCD, 0xFF, 0x00}),
         {PackRGBA(0x12, 0xAB, 0xFF)}},
        {"interlaced", PngFile(3, 3, 8, 2, true).Finish(passes), interlacedPixels},
    };
    for (const Case& c : cases) {
        auto image = LoadPng(c.file);
        ASSERT_TRUE(image.has_value()) << c.name;
        EXPECT_EQ(image->pixels, c.pixels) << c.name;
    }
}

TEST(Png, UnreadableBytesGiveNothing) {
    auto good = *EncodePng(Gradient());
    // Signature and IHDR chunk take 33 bytes, so 40 end inside the next chunk. Taking 20 off the
    // end removes the 12-byte IEND chunk and the last 8 bytes of the chunk before it.
    const std::vector<std::uint8_t> cases[] = {
        {},
        {'n', 'o', 't', ' ', 'a', ' ', 'p', 'n', 'g'},
        std::vector<std::uint8_t>(good.begin(), good.begin() + 40),  // cut off in the header
        std::vector<std::uint8_t>(good.begin(), good.end() - 20),    // cut off in the data
    };
    for (const auto& bytes : cases) EXPECT_FALSE(LoadPng(bytes).has_value()) << bytes.size();
    // A changed byte of the pixel data: the checksums of the data and of its chunk fail.
    std::vector<std::uint8_t> changed = good;
    changed[changed.size() - 16] ^= 0x5A;
    EXPECT_FALSE(LoadPng(changed).has_value());
}

TEST(Png, FailuresAreReportedNotThrown) {
    // An image without pixels cannot be encoded, and the last check makes sure that no file was
    // left for it.
    EXPECT_EQ(SavePng(Image{}, "/tmp/never-written.png"), "cannot encode a PNG for /tmp/never-written.png");
    const std::optional<std::string> unwritten = SavePng(Gradient(), "/nonexistent-folder/shot.png");
    ASSERT_TRUE(unwritten.has_value());
    EXPECT_NE(unwritten->find("/nonexistent-folder"), std::string::npos) << *unwritten;
    EXPECT_FALSE(std::filesystem::exists("/tmp/never-written.png"));
}

}  // namespace
}  // namespace veltrane::engine
