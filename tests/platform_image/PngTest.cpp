// PNG decoding and encoding, atomic writes, and loading textures as resources.
#include "platform/image/Png.h"

#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include <filesystem>
#include <fstream>

#include "platform/engine/Resources.h"
#include "support/EngineFixture.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// Width and height differ, so swapping them shows up in a comparison. Three pixels pair a colour
// with alpha 128, 0 or 40: multiplying colour by alpha on the way would change them. Pixel (1, 1)
// stays as the constructor made it.
Texture2D Checker() {
  Texture2D t(3, 2);
  t.SetPixel(0, 0, {255, 0, 0, 255});
  t.SetPixel(1, 0, {0, 255, 0, 128});
  t.SetPixel(2, 0, {0, 0, 255, 0});
  t.SetPixel(0, 1, {10, 20, 30, 40});
  t.SetPixel(2, 1, {255, 255, 255, 255});
  return t;
}

// A PNG in another layout than RGBA, written with libpng directly.
std::string GreyPng(int width, int height, uint8_t level) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = PNG_FORMAT_GRAY;
  std::vector<uint8_t> pixels(static_cast<size_t>(width * height), level);
  png_alloc_size_t size = 0;
  // With a null buffer libpng only reports the size needed. The second call writes into a buffer
  // of that size and sets size to the bytes really used, hence the final resize.
  png_image_write_to_memory(&image, nullptr, &size, 0, pixels.data(), 0, nullptr);
  std::string out(size, '\0');
  png_image_write_to_memory(&image, out.data(), &size, 0, pixels.data(), 0, nullptr);
  out.resize(size);
  return out;
}

TEST(Png, EncodedTextureDecodesToTheSamePixels) {
  Texture2D original = Checker();
  std::string bytes = EncodePng(original);
  ASSERT_GT(bytes.size(), 8u);
  // The signature starts with the byte 0x89, so the letters begin at index 1.
  EXPECT_EQ(bytes.substr(1, 3), "PNG");
  auto decoded = DecodePng(bytes);
  EXPECT_EQ(decoded->width(), 3);
  EXPECT_EQ(decoded->height(), 2);
  EXPECT_EQ(decoded->pixels(), original.pixels());  // alpha kept unpremultiplied
}

TEST(Png, OtherLayoutsArriveAsOpaqueRgba) {
  auto decoded = DecodePng(GreyPng(4, 5, 200));
  ASSERT_EQ(decoded->width(), 4);
  ASSERT_EQ(decoded->height(), 5);
  // (3, 4) is the last pixel of a 4 x 5 image. Grey 200 must be copied to all three colour
  // channels, and the alpha that the file lacks becomes 255.
  EXPECT_EQ(decoded->GetPixel(3, 4), (Rgba8{200, 200, 200, 255}));
}

TEST(Png, BytesThatAreNotAPngGiveAClearError) {
  // The 40-byte cut keeps the signature (8) and the whole IHDR chunk (25) and ends 7 bytes into
  // the next chunk: a valid header with no pixels behind it.
  const std::string cases[] = {"", "<html>404</html>", std::string("\x89PNG\r\n\x1a\n", 8),
                               EncodePng(Checker()).substr(0, 40)};
  for (const auto& bytes : cases) {
    SCOPED_TRACE(bytes.size());
    EXPECT_THROW(DecodePng(bytes), ImageError);
  }
  try {
    // The loop above already proves that this text throws, so only the message is checked here.
    DecodePng("<html>404</html>");
  } catch (const ImageError& e) {
    EXPECT_NE(std::string(e.what()).find("not a PNG"), std::string::npos) << e.what();
  }
}

// A small PNG whose header claims another size (its checksum made right again), as a hostile
// server could send for a head image or a QR picture.
std::string ClaimingSize(std::string png, uint32_t width, uint32_t height) {
  // Signature (8), IHDR length and type (8), then width and height, big-endian.
  for (int i = 0; i < 4; ++i) {
    // The highest byte goes first: 4096 is 0x00001000, stored as 00 00 10 00 in bytes 16 to 19.
    // The height follows in bytes 20 to 23.
    png[16 + i] = static_cast<char>(width >> (24 - 8 * i));
    png[20 + i] = static_cast<char>(height >> (24 - 8 * i));
  }
  // The checksum leaves out the chunk's length field, so it starts at byte 12 and is stored at
  // byte 29. It must be computed after the sizes are patched; a stale one would make the image
  // fail for its checksum instead of its size.
  const uint32_t crc = static_cast<uint32_t>(
      crc32(0, reinterpret_cast<const Bytef*>(png.data() + 12), 17));  // type and 13 data bytes
  for (int i = 0; i < 4; ++i) png[29 + i] = static_cast<char>(crc >> (24 - 8 * i));
  return png;
}

TEST(Png, AnImageLargerThanTheCapIsRefusedBeforeItsPixelsAreMade) {
  const std::string small = GreyPng(2, 2, 7);
  ASSERT_LT(small.size(), 100u);
  // 4096 x 4097 is 16,781,312 pixels, one row more than the size accepted below. 1000000 x 17 is
  // 17,000,000, also just over that area although it is only 17 high.
  for (auto [w, h] : {std::pair<uint32_t, uint32_t>{30000, 30000}, {4096, 4097}, {1000000, 17}}) {
    SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h));
    try {
      DecodePng(ClaimingSize(small, w, h));
      ADD_FAILURE() << "decoded";
    } catch (const ImageError& e) {
      EXPECT_NE(std::string(e.what()).find("larger than allowed"), std::string::npos) << e.what();
    }
  }
  // At the cap the size is taken; these bytes then fail as the short image they are.
  try {
    DecodePng(ClaimingSize(small, 4096, 4096));
    ADD_FAILURE() << "decoded";
  } catch (const ImageError& e) {
    EXPECT_EQ(std::string(e.what()).find("larger than allowed"), std::string::npos) << e.what();
  }
  EXPECT_EQ(DecodePng(ClaimingSize(small, 2, 2))->width(), 2);  // the patching itself is sound
}

TEST(Png, PixelAccessOutsideTheTextureThrows) {
  Texture2D t(2, 2);
  // A width of 2 allows x = 0 and 1, so 2 is the first column outside.
  EXPECT_THROW(t.GetPixel(2, 0), std::out_of_range);
  EXPECT_THROW(t.SetPixel(0, -1, {}), std::out_of_range);
  EXPECT_THROW(EncodePng(Texture2D(0, 0)), ImageError);
}

class PngFiles : public testing_support::EngineTest {
 protected:
  // Besides returning the folder, this stores it in assets, which the tests write below and
  // TearDown deletes.
  std::string assetsPath() override {
    assets = testing_support::MakeTempDir("png-assets");
    return assets;
  }
  void TearDown() override {
    // The base class goes first, so the folder is still there while the engine shuts down.
    EngineTest::TearDown();
    fs::remove_all(assets);
  }
  std::string assets;
};

TEST_F(PngFiles, WritePngReplacesTheFileWholeAndLeavesNoTemporary) {
  std::string path = dataDir + "/shots/WxShareImg.png";
  ASSERT_TRUE(WritePng(path, Texture2D(8, 8)));
  // The second image differs in size and content from the first, so anything left of the old file
  // would show in the comparison.
  ASSERT_TRUE(WritePng(path, Checker()));
  std::string bytes;
  ASSERT_TRUE(ReadFileText(path, bytes));
  EXPECT_EQ(DecodePng(bytes)->pixels(), Checker().pixels());
  // Counts the folder's entries: a leftover temporary file would make it 2.
  EXPECT_EQ(std::distance(fs::directory_iterator(dataDir + "/shots"), fs::directory_iterator{}), 1);
}

TEST_F(PngFiles, WritePngToAnUnwritablePlaceFailsAndLogs) {
  fs::create_directories(dataDir + "/taken.png");  // a folder where the file should go
  EXPECT_FALSE(WritePng(dataDir + "/taken.png", Checker()));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "taken.png"));
}

TEST_F(PngFiles, TexturesLoadAsResourcesByPath) {
  RegisterImageLoaders();
  fs::create_directories(assets + "/Resources/Sprite");
  {
    // Each stream is a temporary that closes at the end of its statement, so both files are
    // complete on disk before the first Load.
    std::ofstream(assets + "/Resources/Sprite/Cow.png", std::ios::binary) << EncodePng(Checker());
    std::ofstream(assets + "/Resources/Sprite/Broken.png", std::ios::binary) << "not an image";
  }
  auto* cow = Resources::Load<Texture2D>("Sprite/Cow");
  ASSERT_NE(cow, nullptr);
  EXPECT_EQ(cow->name(), "Cow");
  EXPECT_EQ(cow->pixels(), Checker().pixels());
  // Pointers are compared, so decoding the file a second time into an equal texture would fail.
  EXPECT_EQ(Resources::Load<Texture2D>("Sprite/Cow"), cow);  // kept for the run
  EXPECT_EQ(Resources::Load<Texture2D>("Sprite/Broken"), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Broken.png"));
}

}  // namespace
}  // namespace platform
