// Parsing and matching of scenario values.
#include "ScenarioValues.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace app {

// Turns the words of scenario commands into typed values and compares JSON values with expected
// text. Text that a parser refuses comes back as an empty optional, so the caller decides how to
// report it. ParseNumber is the base for whole numbers, frame counts, durations, offsets and
// numeric matches, and its strictness carries over to them. Matches chooses the comparison by the
// JSON type of the actual value, not by how the expected text looks.
std::optional<double> ParseNumber(std::string_view text) {
  double v;
  auto r = std::from_chars(text.data(), text.data() + text.size(), v);
  // from_chars is content with a valid beginning and also reads "inf" and "nan". For "12x" it
  // yields 12 with ptr at the x, so the end must be compared as well as the error code.
  if (r.ec != std::errc() || r.ptr != text.data() + text.size() || !std::isfinite(v)) {
    return std::nullopt;
  }
  return v;
}

std::optional<int> ParseWhole(std::string_view text, int lowest, int highest) {
  const std::optional<double> v = ParseNumber(text);
  // The floor test looks at the value, not the spelling: "12.0" gives 12, while "12.5" is refused
  // because its floor is 12.
  if (!v || *v != std::floor(*v) || *v < lowest || *v > highest) return std::nullopt;
  return static_cast<int>(*v);
}

std::optional<int> ParseSecondsAsFrames(std::string_view text) {
  const std::optional<double> seconds = ParseNumber(text);
  if (!seconds || *seconds < 0) return std::nullopt;
  // Rounds to the nearest frame: 0.5 s gives 30, 0.01 s is 0.6 and gives 1, and 0.008 s is 0.48
  // and gives 0. The limit is tested while the count is still a double, since converting one too
  // large for an int is undefined.
  const double frames = std::round(*seconds * 60.0);
  if (frames > kMaxStepFrames) return std::nullopt;
  return static_cast<int>(frames);
}

std::optional<bool> ParseBool(std::string_view text) {
  if (text == "true" || text == "on") return true;
  if (text == "false" || text == "off") return false;
  return std::nullopt;
}

std::optional<platform::TimeSpan> ParseDuration(std::string_view text) {
  // A colon settles on the clock form; such text is never tried with a unit suffix. Both colons
  // are required, so "10:30" has no value.
  if (const size_t first = text.find(':'); first != std::string_view::npos) {
    const size_t second = text.find(':', first + 1);
    if (second == std::string_view::npos) return std::nullopt;
    // Hours up to a hundred years; minutes and seconds as a clock writes them.
    const auto h = ParseWhole(text.substr(0, first), 0, 24 * 36525);
    const auto m = ParseWhole(text.substr(first + 1, second - first - 1), 0, 59);
    // Takes everything after the second colon, so a fourth part as in "1:2:3:4" makes ParseWhole
    // refuse "3:4".
    const auto s = ParseWhole(text.substr(second + 1), 0, 59);
    if (!h || !m || !s) return std::nullopt;
    // Hours are not limited to 23 and no days are split off: "26:00:00" passes 26 hours.
    return platform::TimeSpan::FromParts(0, *h, *m, *s, 0);
  }
  struct Unit {
    const char* suffix;
    double seconds;
  };
  // "ms" must come before "s", because "500ms" ends with both. With "s" first, the number left
  // over would be "500m" and the text would be refused.
  for (Unit u :
       {Unit{"ms", 0.001}, Unit{"s", 1}, Unit{"m", 60}, Unit{"h", 3600}, Unit{"d", 86400}}) {
    std::string_view suffix = u.suffix;
    // The strict size comparison leaves at least one character for the number, so a lone "s" is no
    // duration.
    if (text.size() > suffix.size() && text.ends_with(suffix)) {
      auto n = ParseNumber(text.substr(0, text.size() - suffix.size()));
      if (n) return platform::TimeSpan::FromSeconds(*n * u.seconds);
      return std::nullopt;
    }
  }
  // A bare number such as "90" ends here: the unit is required.
  return std::nullopt;
}

std::optional<platform::DateTime> ParseLocalTime(std::string_view text) {
  int y, mo, d, h, mi, s;
  char tail;
  // sscanf needs a terminated string, which a string_view does not promise.
  std::string t(text);
  // The final %c catches trailing text: a clean time fills six fields, while
  // "2026-12-22T10:00:00Z" fills seven and is refused.
  if (std::sscanf(t.c_str(), "%d-%d-%dT%d:%d:%d%c", &y, &mo, &d, &h, &mi, &s, &tail) != 6) {
    return std::nullopt;
  }
  return platform::DateTime::FromParts(y, mo, d, h, mi, s, 0, platform::DateTimeKind::Local);
}

std::optional<platform::TimeSpan> ParseOffset(std::string_view text) {
  if (text == "0") return platform::TimeSpan();
  // Fixed positions: sign, two characters of hours, colon, two of minutes. This makes "+5:30"
  // fail, as it has only five characters.
  if (text.size() != 6 || (text[0] != '+' && text[0] != '-') || text[3] != ':') return std::nullopt;
  auto h = ParseNumber(text.substr(1, 2));
  auto m = ParseNumber(text.substr(4, 2));
  if (!h || !m) return std::nullopt;
  // The sign is left out of the sum and applied to the whole span, so "-03:30" becomes 210 minutes
  // negated and not -180 + 30.
  platform::TimeSpan span = platform::TimeSpan::FromMinutes(*h * 60 + *m);
  return text[0] == '-' ? -span : span;
}

std::optional<platform::Key> ParseKey(std::string_view text) {
  using platform::Key;
  static const std::pair<std::string_view, Key> names[] = {{"Left", Key::Left},
                                                           {"Right", Key::Right},
                                                           {"Up", Key::Up},
                                                           {"Down", Key::Down},
                                                           {"Space", Key::Space},
                                                           {"Escape", Key::Escape},
                                                           {"Return", Key::Return},
                                                           {"LeftShift", Key::LeftShift},
                                                           {"Tab", Key::Tab},
                                                           {"A", Key::A},
                                                           {"B", Key::B},
                                                           {"C", Key::C},
                                                           {"D", Key::D},
                                                           {"E", Key::E},
                                                           {"F", Key::F},
                                                           {"G", Key::G},
                                                           {"H", Key::H},
                                                           {"M", Key::M},
                                                           {"N", Key::N},
                                                           {"P", Key::P},
                                                           {"Q", Key::Q},
                                                           {"R", Key::R},
                                                           {"S", Key::S},
                                                           {"W", Key::W},
                                                           {"GamepadA", Key::GamepadA},
                                                           {"GamepadB", Key::GamepadB},
                                                           {"GamepadX", Key::GamepadX},
                                                           {"GamepadY", Key::GamepadY},
                                                           {"GamepadStart", Key::GamepadStart}};
  // Names compare exactly, including case, so "left" finds no key.
  for (auto& [name, key] : names) {
    if (name == text) return key;
  }
  return std::nullopt;
}

std::optional<platform::Axis> ParseAxis(std::string_view text) {
  using platform::Axis;
  if (text == "Steer") return Axis::Steer;
  if (text == "Throttle") return Axis::Throttle;
  if (text == "Brake") return Axis::Brake;
  if (text == "Handbrake") return Axis::Handbrake;
  return std::nullopt;
}

namespace {

/// A vector (or any array of numbers) against "[x, y, z]", element by element.
bool MatchesNumbers(const nlohmann::ordered_json& actual, const std::string& expected,
                    double tolerance) {
  // With exceptions switched off, malformed text gives a discarded value, which is not an array
  // and therefore just fails to match.
  const auto want = nlohmann::ordered_json::parse(expected, nullptr, false);
  // Equal sizes are also what keeps want[i] within bounds in the loop.
  if (!want.is_array() || want.size() != actual.size()) return false;
  for (size_t i = 0; i < actual.size(); ++i) {
    if (!want[i].is_number()) return false;
    if (std::abs(actual[i].get<double>() - want[i].get<double>()) > tolerance) return false;
  }
  return true;
}

bool AllNumbers(const nlohmann::ordered_json& array) {
  for (const auto& v : array) {
    if (!v.is_number()) return false;
  }
  // An empty array counts as not numeric, so Matches compares it as text and "[]" is what matches
  // it.
  return !array.empty();
}

}  // namespace

bool Matches(const nlohmann::ordered_json& actual, const std::string& expected, double tolerance) {
  // A value that could not be found matches nothing, not even "null".
  if (actual.is_discarded()) return false;
  if (actual.is_array() && AllNumbers(actual)) return MatchesNumbers(actual, expected, tolerance);
  if (actual.is_number()) {
    auto n = ParseNumber(expected);
    // The tolerance is inclusive and absolute, not relative to the size of the number. Expected
    // text that is no number is a mismatch.
    return n && std::abs(actual.get<double>() - *n) <= tolerance;
  }
  if (actual.is_boolean()) {
    auto b = ParseBool(expected);
    return b && *b == actual.get<bool>();
  }
  if (actual.is_string()) return actual.get<std::string>() == expected;
  if (actual.is_null()) return expected == "null";
  // Objects and the remaining arrays compare as compact JSON text, so spacing and key order count:
  // {"a":1,"b":2} does not match the same pairs written in reverse.
  return actual.dump() == expected;
}

std::string Show(const nlohmann::ordered_json& value) {
  if (value.is_discarded()) return "no such value";
  // The quotes set the text "5" apart from the number 5 in the output.
  if (value.is_string()) return "\"" + value.get<std::string>() + "\"";
  return value.dump();
}

}  // namespace app
