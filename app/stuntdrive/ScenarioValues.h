// Values in scenario commands: durations, local times, zone offsets, and comparing a reflected
// value with the expected text.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/core/Input.h"
#include "platform/services/DateTime.h"
#include "platform/services/TimeSpan.h"

namespace app {

/// "90s", "1.5s", "500ms", "2m", "1h", "3d", or "HH:MM:SS".
std::optional<platform::TimeSpan> ParseDuration(std::string_view text);
/// "2026-12-22T10:00:00" (local time).
std::optional<platform::DateTime> ParseLocalTime(std::string_view text);
/// "+05:30", "-08:00", "0".
std::optional<platform::TimeSpan> ParseOffset(std::string_view text);
/// A finite decimal number ("2", "-0.5", "1e3"); no value for nan, inf or trailing text.
std::optional<double> ParseNumber(std::string_view text);
/// A whole number from `lowest` to `highest` ("12", "1e3"); no value for a fraction or a
/// number out of that range, so a caller never casts an out-of-range double.
std::optional<int> ParseWhole(std::string_view text, int lowest, int highest);
/// The most frames one scenario step may run: a day of game time at 60 frames a second.
inline constexpr int kMaxStepFrames = 24 * 60 * 60 * 60;
/// Seconds of game time as 1/60 s frames, rounded; no value when negative, not a number or
/// more than kMaxStepFrames.
std::optional<int> ParseSecondsAsFrames(std::string_view text);
std::optional<bool> ParseBool(std::string_view text);
/// Key names: Left, Right, Up, Down, Space, Escape, Return, LeftShift, Tab, A … W, GamepadA …
std::optional<platform::Key> ParseKey(std::string_view text);
std::optional<platform::Axis> ParseAxis(std::string_view text);

/// Numbers match within 1e-4 (or `tolerance`), and so do the elements of vectors ("[1, 2.5,
/// 0]"); bools by true/false, texts exactly, null as "null".
bool Matches(const nlohmann::ordered_json& actual, const std::string& expected,
             double tolerance = 1e-4);
/// The value as a scenario prints it (texts without quotes).
std::string Show(const nlohmann::ordered_json& value);

}  // namespace app
