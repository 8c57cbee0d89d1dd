// Screenshot files: the PNG reads back as written, and names sort by time.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

#include "engine/platform/screenshot.h"

namespace pursuit {
namespace {

TEST(ScreenshotTest, PngReadsBackPixelForPixel) {
  const int w = 5, h = 3;
  std::vector<uint8_t> rgba(static_cast<size_t>(w * h * 4));
  // The 60 bytes all differ before alpha is set, because 7 is odd and 60 is below 256: byte 0 is
  // 3, byte 1 is 10, byte 37 wraps to 6. Swapped channels or flipped rows would therefore show,
  // and 5 by 3 reveals exchanged sides.
  for (size_t i = 0; i < rgba.size(); ++i) rgba[i] = static_cast<uint8_t>(i * 7 + 3);
  for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;  // opaque
  const std::string path = (std::filesystem::temp_directory_path() /
                            ("pursuit-shot-" + std::to_string(::getpid()) + ".png"))
                               .string();
  std::string error;
  ASSERT_TRUE(WritePng(path, w, h, rgba, error)) << error;
  int rw = 0, rh = 0, channels = 0;
  // The final 4 asks for four channels whatever the file holds, so the result lines up with `rgba`
  // byte for byte.
  stbi_uc* back = stbi_load(path.c_str(), &rw, &rh, &channels, 4);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(rw, w);
  EXPECT_EQ(rh, h);
  EXPECT_TRUE(std::equal(rgba.begin(), rgba.end(), back)) << "top row first, unchanged";
  stbi_image_free(back);
  std::remove(path.c_str());
}

TEST(ScreenshotTest, BadRequestsAreRefused) {
  std::string error;
  // A 4 by 4 picture needs 64 bytes and gets 10. In the next call, zero width needs no bytes, so
  // the empty buffer fits and the size itself must be refused.
  EXPECT_FALSE(WritePng("/tmp/never.png", 4, 4, std::vector<uint8_t>(10), error))
      << "fewer bytes than the picture needs";
  EXPECT_FALSE(WritePng("/tmp/never.png", 0, 4, {}, error));
  EXPECT_FALSE(WritePng("/nonexistent/dir/a.png", 1, 1, std::vector<uint8_t>(4), error));
  EXPECT_NE(error.find("/nonexistent/dir/a.png"), std::string::npos);
}

TEST(ScreenshotTest, NamesCarryTheTimeAndASerial) {
  std::tm t{};
  t.tm_year = 2025 - 1900;
  t.tm_mon = 2;
  t.tm_mday = 14;
  t.tm_hour = 9;
  t.tm_min = 30;
  t.tm_sec = 15;
  // With -1, mktime works out daylight saving itself. It reads the fields as local time, so the
  // expected name holds in any time zone as long as ScreenshotName uses local time too.
  t.tm_isdst = -1;
  const std::time_t when = std::mktime(&t);
  EXPECT_EQ(ScreenshotName(when), "screenshot-20250314-093015.png");
  // The serial counts from 0, which adds no suffix, so serial 1 is the second picture and ends in
  // "-2".
  EXPECT_EQ(ScreenshotName(when, 1), "screenshot-20250314-093015-2.png");
}

}  // namespace
}  // namespace pursuit
