// The size the window opens at for a display, a requested size and an orientation.
#include "engine/platform/window_size.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace pursuit {
namespace {

TEST(WindowSizeTest, ChosenSizes) {
  const auto L = std::optional<Orientation>(Orientation::Landscape);
  const auto P = std::optional<Orientation>(Orientation::Portrait);
  // Left empty: no orientation is forced, and the display's own shape decides.
  const std::optional<Orientation> A;
  struct Case {
    const char* what;
    // Display size, then requested size; 0 stands for an unknown display or for no request.
    int dw, dh, rw, rh;
    std::optional<Orientation> forced;
    int w, h;
  };
  // A size that does not fit is scaled down with its shape kept. Portrait 720x1280 on a 1080 high
  // display scales by 1080 / 1280 = 0.84375, and 607.5 is cut to 607. On 1024x600 the width
  // limits: 1280x720 times 0.8 is 1024x576. A requested size outranks a forced orientation, so
  // 600x900 stays portrait under L.
  const std::vector<Case> cases = {
      {"landscape display", 1920, 1080, 0, 0, A, 1280, 720},
      {"display exactly 720p", 1280, 720, 0, 0, A, 1280, 720},
      {"portrait display turns the window", 720, 1280, 0, 0, A, 720, 1280},
      {"forced portrait on a landscape display shrinks to fit", 1920, 1080, 0, 0, P, 607, 1080},
      {"forced landscape on a portrait display", 1080, 1920, 0, 0, L, 1080, 607},
      {"small display", 1024, 600, 0, 0, A, 1024, 576},
      {"requested size kept", 1920, 1080, 800, 600, A, 800, 600},
      {"requested portrait size kept", 1920, 1080, 600, 900, L, 600, 900},
      {"requested size too big keeps its shape", 1280, 720, 2560, 1440, A, 1280, 720},
      {"unknown display", 0, 0, 0, 0, A, 1280, 720},
      {"unknown display, forced portrait", 0, 0, 0, 0, P, 720, 1280},
  };
  for (const Case& c : cases) {
    const WindowSize s = ChooseWindowSize(c.dw, c.dh, c.rw, c.rh, c.forced);
    EXPECT_EQ(s.width, c.w) << c.what;
    EXPECT_EQ(s.height, c.h) << c.what;
  }
}

}  // namespace
}  // namespace pursuit
