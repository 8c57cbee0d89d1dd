/*
 * Checks an RGBA image's size before handing it to stb_image_write, and separately builds a file
 * name from the local time; neither function calls the other.
 */
#include "engine/platform/screenshot.h"

#include <fmt/format.h>

// Only this file uses the writer; static keeps its functions out of the link.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace pursuit {

bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba,
              std::string& error) {
  // The product is taken in size_t so that large dimensions do not overflow int; a buffer larger
  // than needed passes.
  if (width <= 0 || height <= 0 ||
      rgba.size() < static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
    error = fmt::format("no image to write ({}x{}, {} bytes)", width, height, rgba.size());
    return false;
  }
  if (!stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4)) {
    error = fmt::format("cannot write '{}'", path);
    return false;
  }
  return true;
}

std::string ScreenshotName(std::time_t when, int serial) {
  std::tm local{};
  localtime_r(&when, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  // The first file carries no number, so serial 1 becomes "-2".
  return serial > 0 ? fmt::format("screenshot-{}-{}.png", stamp, serial + 1)
                    : fmt::format("screenshot-{}.png", stamp);
}

}  // namespace pursuit
