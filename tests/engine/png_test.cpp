#include "engine/files.h"
#include "engine/log.h"
#include "engine/png.h"

#include "support/scratch_folder.h"

#include <gtest/gtest.h>

namespace veltrane::engine {
namespace {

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

TEST(Png, SavedFileReadsBack) {
    veltrane::testing::ScratchFolder folder;
    ASSERT_TRUE(SavePng(Gradient(), folder / "shot.png"));
    auto bytes = ReadFileBytes(folder / "shot.png");
    ASSERT_TRUE(bytes.has_value());
    auto decoded = LoadPng(*bytes);
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(decoded->pixels, Gradient().pixels);
}

TEST(Png, UnreadableBytesGiveNothing) {
    auto good = *EncodePng(Gradient());
    const std::vector<std::uint8_t> cases[] = {
        {},
        {'n', 'o', 't', ' ', 'a', ' ', 'p', 'n', 'g'},
        std::vector<std::uint8_t>(good.begin(), good.begin() + 40),  // cut off in the header
    };
    for (const auto& bytes : cases) EXPECT_FALSE(LoadPng(bytes).has_value()) << bytes.size();
}

TEST(Png, FailuresAreReportedNotThrown) {
    std::vector<std::string> lines;
    auto previous = SetLogSink([&](std::string_view line) { lines.emplace_back(line); });
    EXPECT_FALSE(SavePng(Image{}, "/tmp/never-written.png"));
    EXPECT_FALSE(SavePng(Gradient(), "/nonexistent-folder/shot.png"));
    SetLogSink(previous);
    EXPECT_EQ(lines.size(), 2u);
    EXPECT_FALSE(std::filesystem::exists("/tmp/never-written.png"));
}

}  // namespace
}  // namespace veltrane::engine
