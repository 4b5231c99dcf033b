// LogEvents: diagnostic event lines for the ad layer. It writes to the log only and sends
// nothing anywhere.
#pragma once

#include <string_view>

class LogEvents {
 public:
  /// The single instance, created on first use.
  static LogEvents& Instance();

  /// Writes first + "=====" + second + "======" + third.
  void Event(std::string_view first, std::string_view second, std::string_view third);

 private:
  LogEvents() = default;
};
