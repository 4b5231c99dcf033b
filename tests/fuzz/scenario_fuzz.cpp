// Any bytes as scenario lines: splitting into words and reading every word as each kind of
// value never crashes, and numbers that are accepted are in their range.
#include <cmath>
#include <nlohmann/json.hpp>

#include "FuzzSetup.h"
#include "ScenarioRunner.h"
#include "ScenarioValues.h"

// Cuts the input at newlines and gives each piece to ScenarioRunner::Split; the words of a line
// that splits go through the value parsers and two calls of Matches. Three of the parsers have
// their result checked against a range, the others are only run. No state passes from one line to
// the next.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = (platform::Log::SetConsole(false), true);
  (void)quiet;
  const std::string_view input = stunt::fuzz::Text(data, size);
  size_t start = 0;
  // The bound is inclusive, so empty input still gives one empty line, and "a\n" gives "a" and
  // then "". After the last piece end equals the size and start becomes size + 1, which ends the
  // loop.
  while (start <= input.size()) {
    size_t end = input.find('\n', start);
    if (end == std::string_view::npos) end = input.size();
    std::vector<std::string> words;
    std::string error;
    if (app::ScenarioRunner::Split(std::string(input.substr(start, end - start)), words, error)) {
      for (const std::string& word : words) {
        if (const auto n = app::ParseNumber(word))
          stunt::fuzz::Require(std::isfinite(*n), "finite");
        if (const auto f = app::ParseSecondsAsFrames(word)) {
          stunt::fuzz::Require(*f >= 0 && *f <= app::kMaxStepFrames, "frames in range");
        }
        if (const auto w = app::ParseWhole(word, -5, 5)) {
          stunt::fuzz::Require(*w >= -5 && *w <= 5, "whole number in range");
        }
        app::ParseDuration(word);
        app::ParseLocalTime(word);
        app::ParseOffset(word);
        app::ParseBool(word);
        app::ParseKey(word);
        app::ParseAxis(word);
        app::Matches(nlohmann::ordered_json(1.5), word);
        app::Matches(nlohmann::ordered_json("text"), word);
      }
    }
    start = end + 1;
  }
  return 0;
}
