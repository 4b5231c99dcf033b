// Device: desktop stand-ins for the phone's device services.
#include "platform/services/Device.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <sstream>

#include "platform/core/Log.h"

namespace platform {

// Answers the game's hardware questions from plain fields and passes events on through stored
// callbacks. The constructor reads the memory text once and hands it to ParseMemTotalMB; if the
// file or its line is unusable, the size stays 0 and a warning is logged. Vibration and low-memory
// callbacks run synchronously, inside the call that reports the event.
Device::Device(const std::string& meminfoPath) {
  std::ifstream file(meminfoPath);
  std::ostringstream text;
  text << file.rdbuf();
  const std::optional<int> megabytes = file ? ParseMemTotalMB(text.str()) : std::nullopt;
  if (megabytes) {
    systemMemoryMB_ = *megabytes;
  } else {
    Log::Warning("Device: cannot read the memory size from ", meminfoPath);
  }
}

void Device::Vibrate() {
  ++vibrations_;
  Log::Info("Device: vibrate");
  if (vibrateHook_) vibrateHook_();
}

int Device::AddLowMemoryListener(std::function<void()> listener) {
  // Ids only count up, so the id of a removed listener does not come to mean a later one.
  const int id = nextListenerId_++;
  lowMemoryListeners_.push_back({id, std::move(listener)});
  return id;
}

void Device::RemoveLowMemoryListener(int id) {
  std::erase_if(lowMemoryListeners_, [id](const Listener& l) { return l.id == id; });
}

void Device::NotifyLowMemory() {
  Log::Warning("Device: low memory");
  // A listener may add or remove listeners; the ones present now are the ones called.
  const std::vector<Listener> snapshot = lowMemoryListeners_;
  for (const Listener& listener : snapshot) listener.callback();
}

// The first line starting with the label decides: "MemTotal: 16384000 kB" gives 16384000 / 1024 =
// 16000, and a malformed one ends the search with no value.
std::optional<int> Device::ParseMemTotalMB(std::string_view meminfo) {
  constexpr std::string_view kLabel = "MemTotal:";
  size_t at = 0;
  while (at < meminfo.size()) {
    size_t end = meminfo.find('\n', at);
    if (end == std::string_view::npos) end = meminfo.size();
    std::string_view line = meminfo.substr(at, end - at);
    // On a last line without a newline this lands one past the size, which ends the loop.
    at = end + 1;
    if (!line.starts_with(kLabel)) continue;
    line.remove_prefix(kLabel.size());
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
    long long kilobytes = 0;
    const auto [ptr, ec] = std::from_chars(line.data(), line.data() + line.size(), kilobytes);
    // from_chars accepts a minus sign and reports overflow through ec, so both need a test here.
    if (ec != std::errc() || ptr == line.data() || kilobytes < 0) return std::nullopt;
    std::string_view unit(ptr, static_cast<size_t>(line.data() + line.size() - ptr));
    while (!unit.empty() && unit.front() == ' ') unit.remove_prefix(1);
    while (!unit.empty() && (unit.back() == ' ' || unit.back() == '\r')) unit.remove_suffix(1);
    if (unit != "kB") return std::nullopt;
    const long long megabytes = kilobytes / 1024;
    if (megabytes > INT32_MAX) return std::nullopt;
    return static_cast<int>(megabytes);
  }
  return std::nullopt;
}

}  // namespace platform
