/*
 * Copies the last image out of the render backend, writes it as a PNG, and finds a free file name
 * for shots that come without one.
 */
#include "app/screenshots.h"

#include <ctime>
#include <filesystem>
#include <vector>

#include "engine/core/log.h"
#include "engine/platform/screenshot.h"
#include "engine/render/render_backend.h"

namespace pursuit::app {

bool SaveScreenshot(RenderBackend& backend, const std::string& path) {
  std::vector<uint8_t> rgba;
  int width = 0, height = 0;
  if (!backend.ReadPixels(rgba, width, height)) {
    log::Platform("no screenshot: nothing has been drawn");
    return false;
  }
  std::string error;
  if (!WritePng(path, width, height, rgba, error)) {
    log::Platform("no screenshot: {}", error);
    return false;
  }
  log::Platform("screenshot written to {}", path);
  return true;
}

std::string NextScreenshotPath(const std::string& directory) {
  const std::time_t now = std::time(nullptr);
  std::error_code ec;
  std::filesystem::path path;
  // The time is read once, so only the serial changes between tries. A failed lookup counts as not
  // existing, because exists with ec returns false instead of throwing.
  for (int serial = 0; serial < 1000; ++serial) {
    path = std::filesystem::path(directory) / ScreenshotName(now, serial);
    if (!std::filesystem::exists(path, ec)) break;
  }
  return path.string();
}

}  // namespace pursuit::app
