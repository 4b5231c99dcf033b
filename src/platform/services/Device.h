// Device: what the game asks of the hardware: vibration, internet reachability, memory size
// and the low-memory notification. Front ends and tests set what the desktop cannot measure.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class InternetReachability { NotReachable, ViaCarrierDataNetwork, ViaLocalAreaNetwork };

class Device {
 public:
  /// Reads the memory size from `meminfoPath` (Linux's /proc/meminfo format) once.
  explicit Device(const std::string& meminfoPath = "/proc/meminfo");

  /// One short buzz: a log line, plus the front end's hook (gamepad rumble) when set.
  void Vibrate();
  void SetVibrateHook(std::function<void()> hook) { vibrateHook_ = std::move(hook); }
  int VibrationCount() const { return vibrations_; }

  /// Reachable over a local network by default on desktop; tests and the scenario runner
  /// switch it off.
  InternetReachability Reachability() const { return reachability_; }
  void SetReachability(InternetReachability reachability) { reachability_ = reachability; }

  /// Installed memory in MB (MemTotal / 1024); 0 when it could not be read.
  int SystemMemoryMB() const { return systemMemoryMB_; }
  void SetSystemMemoryMB(int megabytes) { systemMemoryMB_ = megabytes; }

  /// Listeners run, in the order added, each time the system reports low memory.
  int AddLowMemoryListener(std::function<void()> listener);
  void RemoveLowMemoryListener(int id);
  /// Called by the front end (or a test) when the system reports low memory.
  void NotifyLowMemory();

  /// MemTotal of a /proc/meminfo text in MB; no value when the line is missing or malformed.
  static std::optional<int> ParseMemTotalMB(std::string_view meminfo);

 private:
  struct Listener {
    int id;
    std::function<void()> callback;
  };

  std::function<void()> vibrateHook_;
  int vibrations_ = 0;
  InternetReachability reachability_ = InternetReachability::ViaLocalAreaNetwork;
  int systemMemoryMB_ = 0;
  std::vector<Listener> lowMemoryListeners_;
  int nextListenerId_ = 1;
};

}  // namespace platform
