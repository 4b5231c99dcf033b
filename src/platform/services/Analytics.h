// Analytics: the game's events (name, one parameter, one value), appended as JSON lines to
// analytics.jsonl in the data folder and kept in memory for tests and the scenario runner.
#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/services/DateTime.h"

namespace platform {

class Clock;
class DataFolder;

struct AnalyticsEvent {
  using Value = std::variant<int, float, std::string>;
  std::string name;
  std::string parameter;
  Value value;
  DateTime time;  ///< UTC
};

class Analytics {
 public:
  Analytics(const DataFolder& folder, const Clock& clock, std::string fileName = "analytics.jsonl");

  void LogEvent(std::string_view name, std::string_view parameter, int value);
  void LogEvent(std::string_view name, std::string_view parameter, float value);
  void LogEvent(std::string_view name, std::string_view parameter, std::string_view value);

  /// Every event of this run, oldest first.
  const std::vector<AnalyticsEvent>& Events() const { return events_; }
  /// Forgets the events of this run; the file keeps them.
  void Clear() { events_.clear(); }
  /// One line of the file: {"time":"2024-01-01T12:00:00Z","name":…,"parameter":…,"value":…}.
  static std::string Line(const AnalyticsEvent& event);

 private:
  void Record(std::string_view name, std::string_view parameter, AnalyticsEvent::Value value);

  const DataFolder& folder_;
  const Clock& clock_;
  std::string fileName_;
  std::vector<AnalyticsEvent> events_;
};

}  // namespace platform
