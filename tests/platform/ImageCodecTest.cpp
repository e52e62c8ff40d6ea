/*
 * Checks the PNG and JPEG encoders and the image decoder against each other and against bytes
 * built by hand. Gradients are encoded, decoded and compared channel by channel within a small
 * tolerance, while the handmade GIF, PNG and JPEG bytes bring in cases the encoders do not
 * produce, such as huge claimed sizes. Pixels are 32-bit values with alpha in the top byte and
 * premultiplied colours. A refused picture must give the exact error and an empty bitmap.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/ImageDecoder.h"
#include "platform/JpegEncoder.h"
#include "platform/PngEncoder.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using platform::ImageError;

// Shift 24 gives alpha, 16 red, 8 green and 0 blue: 0x80400000 at shift 16 is 0x40. The result is
// signed so that two channels can be subtracted.
int channel(std::uint32_t p, int shift) {
    return static_cast<int>((p >> shift) & 0xff);
}

// Walks the size of `a` alone, so `b` should have the same size for the result to mean anything.
int maxChannelDifference(const display::BitmapData& a, const display::BitmapData& b) {
    int worst = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            for (int s : {0, 8, 16, 24})
                worst = std::max(worst, std::abs(channel(a.getPixel32(x, y), s) -
                                                 channel(b.getPixel32(x, y), s)));
    return worst;
}

// Red rises from left to right and green from top to bottom, with blue fixed, so a shifted,
// swapped or cropped picture shows. The last column stays below 255: at width 17 it is 16 * 255 /
// 17 = 240. All pixels are opaque, so premultiplying changes nothing.
display::BitmapData gradient(int w, int h) {
    display::BitmapData bmp(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            bmp.setPixel32(x, y,
                           0xff000000u | (std::uint32_t(x * 255 / w) << 16) |
                               (std::uint32_t(y * 255 / h) << 8) | 0x60u);
    return bmp;
}

// 2 x 2, four colours in a global table: red, green / blue, white.
const Bytes GIF_2X2 = {'G', 'I', 'F', '8',  '9', 'a', 2, 0,    2,    0,    0x81, 0,    0, 0xff,
                       0,   0,   0,   0xff, 0,   0,   0, 0xff, 0xff, 0xff, 0xff, 0x2c, 0, 0,
                       0,   0,   2,   0,    2,   0,   0, 2,    3,    0x44, 0x34, 0x05, 0, 0x3b};

TEST(ImageCodec, PngRoundTripKeepsPixelsAndTransparency) {
    display::BitmapData bmp = gradient(17, 9);
    bmp.setPixel32(0, 0, 0x00000000u);  // clear
    bmp.setPixel32(1, 0, 0x80400000u);  // half-transparent red, premultiplied
    const Bytes png = platform::encodePng(bmp);
    ASSERT_FALSE(png.empty());
    const auto back = platform::decodeImage(png);
    ASSERT_TRUE(back.ok()) << platform::imageErrorName(back.error);
    ASSERT_EQ(back.bitmap.width(), 17);
    ASSERT_EQ(back.bitmap.height(), 9);
    // PNG loses nothing, but it stores colours unmultiplied. Red 64 at alpha 128 becomes 127.5,
    // which has to be rounded, and multiplying back may then land one off.
    EXPECT_LE(maxChannelDifference(bmp, back.bitmap), 1);
    EXPECT_EQ(back.bitmap.getPixel32(0, 0) >> 24, 0u);
    EXPECT_TRUE(platform::encodePng(display::BitmapData()).empty());
}

TEST(ImageCodec, JpegRoundTripThroughTheDecoder) {
    const display::BitmapData bmp = gradient(64, 48);
    const Bytes best = platform::encodeJpeg(bmp, 100);
    ASSERT_GT(best.size(), 4u);
    // 0xff 0xd8 is the marker that every JPEG starts with.
    EXPECT_EQ(best[0], 0xff);
    EXPECT_EQ(best[1], 0xd8);
    const auto back = platform::decodeImage(best);
    ASSERT_TRUE(back.ok()) << platform::imageErrorName(back.error);
    EXPECT_EQ(back.bitmap.width(), 64);
    EXPECT_EQ(back.bitmap.height(), 48);
    // JPEG is lossy even at quality 100, hence a wider tolerance than for PNG.
    EXPECT_LE(maxChannelDifference(bmp, back.bitmap), 6);

    EXPECT_LT(platform::encodeJpeg(bmp, 10).size(), best.size());
    EXPECT_FALSE(platform::encodeJpeg(bmp, 500).empty());  // quality is clamped
    EXPECT_TRUE(platform::encodeJpeg(display::BitmapData(), 100).empty());

    // Premultiplied colours come out whole: half-transparent white is white in the file.
    const auto halfWhite =
        platform::decodeImage(platform::encodeJpeg(display::BitmapData(8, 8, 0x80808080u), 100));
    ASSERT_TRUE(halfWhite.ok());
    // Stored white is 128 at alpha 128, and 128 * 255 / 128 gives 255 again. JPEG has no alpha, so
    // writing the stored value as it is would give a grey near 128.
    EXPECT_GE(channel(halfWhite.bitmap.getPixel32(3, 3), 16), 250);
}

TEST(ImageCodec, DecodesAGif) {
    const auto gif = platform::decodeImage(GIF_2X2);
    ASSERT_TRUE(gif.ok()) << platform::imageErrorName(gif.error);
    ASSERT_EQ(gif.bitmap.width(), 2);
    EXPECT_EQ(gif.bitmap.getPixel32(0, 0), 0xffff0000u);
    EXPECT_EQ(gif.bitmap.getPixel32(1, 0), 0xff00ff00u);
    EXPECT_EQ(gif.bitmap.getPixel32(0, 1), 0xff0000ffu);
    EXPECT_EQ(gif.bitmap.getPixel32(1, 1), 0xffffffffu);

    // With a transparent colour (index 1, green) that pixel comes out clear.
    Bytes clear = GIF_2X2;
    const Bytes control = {0x21, 0xf9, 4, 1, 0, 0, 1, 0};
    // Offset 25 is the start of the image block: 13 bytes of header and screen data, then 4
    // colours of 3 bytes. The control block has to come right before the image it applies to.
    clear.insert(clear.begin() + 25, control.begin(), control.end());
    const auto see = platform::decodeImage(clear);
    ASSERT_TRUE(see.ok()) << platform::imageErrorName(see.error);
    // Alpha alone is compared, which leaves open what colour lies under the clear pixel.
    EXPECT_EQ(see.bitmap.getPixel32(1, 0) >> 24, 0u);
    EXPECT_EQ(see.bitmap.getPixel32(0, 0), 0xffff0000u);
}

// A PNG signature and header chunk with no image data behind them. The last four bytes, where the
// checksum belongs, are just zeros, so an answer of TooLarge has to come from the claimed size.
Bytes pngHeaderClaiming(std::uint32_t w, std::uint32_t h) {
    Bytes b = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    // PNG numbers are big-endian: 8193 is written as 00 00 20 01.
    for (std::uint32_t v : {w, h})
        for (int s = 24; s >= 0; s -= 8) b.push_back(std::uint8_t(v >> s));
    b.insert(b.end(), {8, 6, 0, 0, 0, 0, 0, 0, 0});
    return b;
}

// Start marker, a baseline frame header for one component and the end marker, with no tables or
// pixel data. In a JPEG frame the height comes before the width, the reverse of the parameters
// here.
Bytes jpegClaiming(std::uint16_t w, std::uint16_t h) {
    return {0xff,
            0xd8,
            0xff,
            0xc0,
            0,
            11,
            8,
            std::uint8_t(h >> 8),
            std::uint8_t(h),
            std::uint8_t(w >> 8),
            std::uint8_t(w),
            1,
            1,
            0x11,
            0,
            0xff,
            0xd9};
}

TEST(ImageCodec, RefusesWhatIsNotAWholePictureOfAnAllowedSize) {
    const Bytes png = platform::encodePng(gradient(40, 30));
    const Bytes jpeg = platform::encodeJpeg(gradient(40, 30), 90);
    Bytes corruptPng = png;
    // Leaves the first 60 bytes, which include the 33 of signature and header, and the last 20,
    // which include the 12-byte end chunk. The picture thus announces itself properly and is
    // broken inside.
    for (std::size_t i = 60; i < corruptPng.size() - 20; ++i) corruptPng[i] ^= 0x5a;
    Bytes bigGifFrame = GIF_2X2;  // a small screen whose image block is 9000 wide
    // The width of the image block is little-endian at bytes 30 and 31: 9000 is 40 + 35 * 256. The
    // screen size stays 2 x 2, so a check of that size alone would let the frame through.
    bigGifFrame[30] = 9000 & 0xff;
    bigGifFrame[31] = 9000 >> 8;
    const Bytes bmp = {'B', 'M', 70, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0, 40, 0, 0, 0};

    struct Case {
        const char* what;
        Bytes bytes;
        ImageError error;
    };
    // Side and area are limited separately: 8193 x 1 is tiny but too wide, while 3000 x 2500 has
    // shorter sides and 7.5 million pixels. That area limit is not one number for all formats,
    // since a JPEG of 3840 x 2560 is expected to decode whole in the next test.
    const std::vector<Case> cases = {
        {"nothing", {}, ImageError::NotAPicture},
        {"text", {'h', 'e', 'l', 'l', 'o'}, ImageError::NotAPicture},
        {"a bitmap file", bmp, ImageError::NotAPicture},
        {"png signature only", Bytes(png.begin(), png.begin() + 8), ImageError::Broken},
        {"png cut in half", Bytes(png.begin(), png.begin() + png.size() / 2), ImageError::Broken},
        {"png with scrambled data", corruptPng, ImageError::Broken},
        {"png of zero width", pngHeaderClaiming(0, 10), ImageError::Broken},
        {"png claiming 100000 x 100000", pngHeaderClaiming(100000, 100000), ImageError::TooLarge},
        {"png claiming 8193 wide", pngHeaderClaiming(8193, 1), ImageError::TooLarge},
        {"png of 3000 x 2500, over the pixel budget", pngHeaderClaiming(3000, 2500),
         ImageError::TooLarge},
        {"jpeg cut in half", Bytes(jpeg.begin(), jpeg.begin() + jpeg.size() / 2),
         ImageError::Broken},
        {"jpeg start only", Bytes(jpeg.begin(), jpeg.begin() + 3), ImageError::Broken},
        {"jpeg claiming 9000 x 9000", jpegClaiming(9000, 9000), ImageError::TooLarge},
        {"gif cut short", Bytes(GIF_2X2.begin(), GIF_2X2.begin() + 20), ImageError::Broken},
        {"gif frame 9000 wide", bigGifFrame, ImageError::TooLarge},
    };
    for (const auto& c : cases) {
        const auto result = platform::decodeImage(c.bytes);
        EXPECT_EQ(result.error, c.error)
            << c.what << ": got " << platform::imageErrorName(result.error);
        // Rows decoded before the fault was met must not be handed out either.
        EXPECT_TRUE(result.bitmap.empty()) << c.what;
    }
}

// A big baseline jpeg is decoded at the smallest scale that still covers the size asked for;
// one smaller than that, or without a size, comes whole.
TEST(ImageCodec, AJpegIsDecodedNoLargerThanTheSizeItMustCover) {
    const Bytes big = platform::encodeJpeg(gradient(3840, 2560), 80);
    // Both sides must be covered. For 960 x 1600, half size gives 1920 x 1280, wide enough but too
    // low, so the next eighth is taken: 2400 x 1600. A size of 0 x 0 sets no target, and 5000 x
    // 5000 does not enlarge the picture.
    const struct {
        platform::FitSize fit;
        int w, h;
    } cases[] = {
        {{960, 1600}, 2400, 1600},  // 5/8: 1/2 would leave it 1280 high
        {{480, 320}, 480, 320},     // 1/8
        {{0, 0}, 3840, 2560},
        {{5000, 5000}, 3840, 2560},
    };
    for (const auto& c : cases) {
        const auto image = platform::decodeImage(big, c.fit);
        ASSERT_TRUE(image.ok()) << platform::imageErrorName(image.error);
        EXPECT_EQ(image.bitmap.width(), c.w);
        EXPECT_EQ(image.bitmap.height(), c.h);
    }
    const auto small = platform::decodeImage(big, {960, 1600});
    // Compared with a gradient drawn at the small size, which tells scaling from cropping: the
    // right edge must have red near 254, where a crop of the big picture would end at 159.
    EXPECT_LE(maxChannelDifference(gradient(2400, 1600), small.bitmap), 12);
}

TEST(ImageCodec, DecodesFilesAndRefusesMissingOnes) {
    const auto dir = std::filesystem::temp_directory_path() /
                     ("miv_img_" + std::to_string(::getpid()) + "_" +
                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir);
    const Bytes png = platform::encodePng(gradient(5, 4));
    // The temporary stream closes with this statement, so the file is complete before it is
    // decoded.
    std::ofstream(dir / "good.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));

    const auto good = platform::decodeImageFile(dir / "good.png");
    EXPECT_TRUE(good.ok());
    EXPECT_EQ(good.bitmap.width(), 5);
    EXPECT_EQ(platform::decodeImageFile(dir / "absent.png").error, ImageError::Unreadable);
    // A folder exists but cannot be read as a file, so it counts as unreadable and not as a wrong
    // format.
    EXPECT_EQ(platform::decodeImageFile(dir).error, ImageError::Unreadable);
    EXPECT_EQ(
        platform::decodeImageFile(std::filesystem::path(MIV_TEST_DATA_DIR) / "img_huge_header.png")
            .error,
        ImageError::TooLarge);
    std::filesystem::remove_all(dir);
}

}  // namespace
