// LogEvents: the lazily created instance and its one line.
#include "ads/LogEvents.h"

#include "platform/core/Log.h"

LogEvents& LogEvents::Instance() {
  static LogEvents instance;
  return instance;
}

void LogEvents::Event(std::string_view first, std::string_view second, std::string_view third) {
  platform::Log::Info(first, "=====", second, "======", third);
}
