#pragma once
// The window's event pump: once a frame the program asks the platform what
// happened since the last one. Input events go on to the devices' snapshot;
// what concerns the window itself comes back as a few plain answers (close,
// the full-screen toggle F11 or Alt+Enter, the screenshot key F12), so the
// program never handles an SDL event.
namespace pursuit {

class SdlInput;
class SdlWindow;

// SDL for the length of a windowed run: video, game controllers and events.
class PlatformSession {
 public:
  PlatformSession();
  ~PlatformSession();
  PlatformSession(const PlatformSession&) = delete;
  PlatformSession& operator=(const PlatformSession&) = delete;

  bool ok() const { return ok_; }
  // Why the session or a window could not start.
  static const char* LastError();
  // The usable area of the first display in screen coordinates; 0 x 0 when unknown.
  void UsableDisplaySize(int& width, int& height) const;

 private:
  bool ok_ = false;
};

struct WindowEvents {
  bool quit = false;  // the window was closed
  bool screenshotRequested = false;
};

// Takes every pending event: window keys and resizes are dealt with here (the
// full-screen toggle switches `window`), the rest is input for `devices`.
WindowEvents PumpWindowEvents(SdlWindow& window, SdlInput& devices);

}  // namespace pursuit
