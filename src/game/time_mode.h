#pragma once

namespace pursuit {

// How the world's clock runs during a run: normally, in slow motion, or stopped.
enum class TimeMode { normal = 0, bulletTime = 1, stopped = 2 };

}  // namespace pursuit
