// Application: what the game asks of the running program: its version, quitting, opening a
// link in the system browser, the screen size and resolution, the sleep time-out and the back
// key. Front ends set what only they know (screen size, back key) and act on the requests.
#pragma once

#include <sys/types.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Application {
 public:
  /// Opens a link that has passed the safety check; true when the browser was started.
  using Launcher = std::function<bool(const std::string& url)>;

  static constexpr int kNeverSleep = -1;
  static constexpr int kSystemSleepSetting = -2;

  Application() = default;
  ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  /// The build's version text (the project version the build was configured with).
  static std::string_view Version();

  /// Asks the front end to end the program after the current frame.
  void Quit() { quitRequested_ = true; }
  bool QuitRequested() const { return quitRequested_; }

  /// Opens an http or https link in the system browser: `xdg-open` started directly with the
  /// link as its one argument, never through a shell. Other links are refused with a log line.
  bool OpenURL(std::string_view url);
  /// Replaces the browser launcher (tests record links instead of opening them); an empty
  /// launcher restores the system browser.
  void SetLauncher(Launcher launcher) { launcher_ = std::move(launcher); }
  /// http:// or https:// (any letter case) with a host, 1 to 2048 printable ASCII characters:
  /// no spaces, no control characters (a link with them is malformed or an attack).
  static bool IsOpenableUrl(std::string_view url);
  /// Starts `program` (looked up in PATH) with `argument` as its only argument, stdin from
  /// /dev/null, without a shell. The caller reaps the child.
  static std::optional<pid_t> Spawn(const std::string& program, const std::string& argument);

  /// The drawable size in pixels, set by the front end (1280 x 720 until it does).
  int ScreenWidth() const { return screenWidth_; }
  int ScreenHeight() const { return screenHeight_; }
  void SetScreenSize(int width, int height);
  /// The game's request for a resolution; the screen size follows at once, and the front end
  /// applies the request when `ResolutionRequests()` has moved on.
  void SetResolution(int width, int height, bool fullScreen);
  bool FullScreen() const { return fullScreen_; }
  int ResolutionRequests() const { return resolutionRequests_; }

  /// Seconds without input before the screen may sleep, kNeverSleep or kSystemSleepSetting.
  int SleepTimeout() const { return sleepTimeout_; }
  void SetSleepTimeout(int timeout) { sleepTimeout_ = timeout; }

  /// The back key (Escape on desktop) went down this frame; set by the front end each frame.
  bool BackKeyPressed() const { return backKeyPressed_; }
  void SetBackKeyPressed(bool pressed) { backKeyPressed_ = pressed; }

 private:
  bool OpenInSystemBrowser(const std::string& url);
  void ReapChildren();

  bool quitRequested_ = false;
  Launcher launcher_;
  std::vector<pid_t> children_;
  int screenWidth_ = 1280;
  int screenHeight_ = 720;
  bool fullScreen_ = false;
  int resolutionRequests_ = 0;
  int sleepTimeout_ = kSystemSleepSetting;
  bool backKeyPressed_ = false;
};

}  // namespace platform
