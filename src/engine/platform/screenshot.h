#pragma once
// Screenshots as PNG files (stb_image_write).
#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

namespace pursuit {

// Writes `rgba` (top row first, 4 bytes a pixel) as a PNG; false with the
// reason in `error`.
bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba,
              std::string& error);

// "screenshot-20250314-093015.png" for the given local time; `serial` > 0
// appends "-2", "-3", ... for several in one second.
std::string ScreenshotName(std::time_t when, int serial = 0);

}  // namespace pursuit
