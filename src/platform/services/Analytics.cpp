// Analytics: JSON lines through the data folder's append.
#include "platform/services/Analytics.h"

#include <array>
#include <charconv>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "platform/services/Clock.h"
#include "platform/services/DataFolder.h"
#include "platform/services/Json.h"

namespace platform {
namespace {

// Turns each logged event into one JSON line and hands it to the data folder for a background
// append. The LogEvent overloads differ only in the type they put into the value variant; Record
// then stamps the UTC time, stores the event in memory and has Line format that stored copy.
// IsoText and FloatJson shape the two members that need a fixed text form.
std::string IsoText(DateTime utc) {
  std::array<char, 32> buffer{};
  const int length =
      std::snprintf(buffer.data(), buffer.size(), "%04d-%02d-%02dT%02d:%02d:%02dZ", utc.Year(),
                    utc.Month(), utc.Day(), utc.Hour(), utc.Minute(), utc.Second());
  return std::string(buffer.data(), static_cast<size_t>(length));
}

// A float goes through its shortest text so 0.1f is written as 0.1, not 0.10000000149011612.
nlohmann::ordered_json FloatJson(float value) {
  std::array<char, 32> buffer{};
  const auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  double widened = value;
  // Reading the short text back as a double gives the double nearest to 0.1, not the widened
  // float. If to_chars fails, the plain widening stays.
  if (ec == std::errc()) std::from_chars(buffer.data(), end, widened);
  return widened;
}

}  // namespace

Analytics::Analytics(const DataFolder& folder, const Clock& clock, std::string fileName)
    : folder_(folder), clock_(clock), fileName_(std::move(fileName)) {}

void Analytics::LogEvent(std::string_view name, std::string_view parameter, int value) {
  Record(name, parameter, value);
}

void Analytics::LogEvent(std::string_view name, std::string_view parameter, float value) {
  Record(name, parameter, value);
}

void Analytics::LogEvent(std::string_view name, std::string_view parameter,
                         std::string_view value) {
  // The stored event outlives the call, so the viewed text is copied.
  Record(name, parameter, std::string(value));
}

void Analytics::Record(std::string_view name, std::string_view parameter,
                       AnalyticsEvent::Value value) {
  events_.push_back({std::string(name), std::string(parameter), std::move(value), clock_.UtcNow()});
  // Events come from the frame; the file is the writer thread's to open and append to.
  folder_.AppendInBackground(fileName_, Line(events_.back()) + "\n");
}

std::string Analytics::Line(const AnalyticsEvent& event) {
  // The ordered type keeps insertion order, so the members come out as time, name, parameter,
  // value.
  nlohmann::ordered_json line;
  line["time"] = IsoText(event.time);
  line["name"] = event.name;
  line["parameter"] = event.parameter;
  std::visit(
      [&](const auto& value) {
        using T = std::decay_t<decltype(value)>;
        // Decided at compile time for each alternative; int and string are assigned as they are.
        if constexpr (std::is_same_v<T, float>) {
          line["value"] = FloatJson(value);
        } else {
          line["value"] = value;
        }
      },
      event.value);
  return Json::Compact(line);
}

}  // namespace platform
