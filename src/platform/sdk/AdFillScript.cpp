// AdFillScript: parsing and consuming fill / fail steps.
#include "platform/sdk/AdFillScript.h"

#include <charconv>
#include <vector>

#include "platform/core/Log.h"

namespace platform {
namespace {

// Turns a line of text into a queue of ad answers and hands them out one at a time. The text is
// split into words, a step word may be followed by a repeat word, and the new queue replaces the
// old one only after the whole text has parsed. Empty text parses too and leaves an empty queue,
// which answers with fills.
std::vector<std::string_view> Words(std::string_view text) {
  std::vector<std::string_view> out;
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && (text[i] == ' ' || text[i] == ',' || text[i] == '\t')) ++i;
    size_t start = i;
    while (i < text.size() && text[i] != ' ' && text[i] != ',' && text[i] != '\t') ++i;
    if (i > start) out.push_back(text.substr(start, i - start));
  }
  return out;
}

}  // namespace

bool AdFillScript::Parse(std::string_view text) {
  std::deque<Step> parsed;
  std::vector<std::string_view> words = Words(text);
  for (size_t i = 0; i < words.size(); ++i) {
    std::string_view w = words[i];
    Step step;
    if (w == "fill") {
      step = Step::Fill;
    } else if (w == "fail") {
      step = Step::Fail;
    } else {
      Log::Error("Ad script: unknown step '", w, "' in '", text, "'");
      return false;
    }
    int repeat = 1;
    // A lone "x" is too short to count as a repeat, so the next pass rejects it as an unknown
    // step.
    if (i + 1 < words.size() && words[i + 1].size() > 1 && words[i + 1][0] == 'x') {
      std::string_view digits = words[i + 1].substr(1);
      auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), repeat);
      // The end check refuses trailing characters, as in "x3a"; "fail x3" gives repeat 3 and so
      // three Fail steps.
      if (ec != std::errc() || end != digits.data() + digits.size() || repeat < 1 ||
          repeat > 1000) {
        Log::Error("Ad script: bad repeat '", words[i + 1], "' in '", text, "'");
        return false;
      }
      ++i;
    }
    parsed.insert(parsed.end(), static_cast<size_t>(repeat), step);
  }
  steps_ = std::move(parsed);
  return true;
}

void AdFillScript::PrependFailures(int count) {
  if (count > 0) steps_.insert(steps_.begin(), static_cast<size_t>(count), Step::Fail);
}

AdFillScript::Step AdFillScript::Next() {
  if (steps_.empty()) return Step::Fill;
  Step s = steps_.front();
  steps_.pop_front();
  return s;
}

}  // namespace platform
