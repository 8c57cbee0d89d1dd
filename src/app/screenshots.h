#pragma once
// Saving what the renderer drew last as a PNG.
#include <string>

namespace pursuit {
class RenderBackend;
namespace app {

// Writes the backend's last image to `path`; false (with a platform-log line)
// when there is none or the file cannot be written.
bool SaveScreenshot(RenderBackend& backend, const std::string& path);
// A fresh timestamped name in `directory` that no file has yet.
std::string NextScreenshotPath(const std::string& directory);

}  // namespace app
}  // namespace pursuit
