// Fill scripts: parsing, repeats, bad steps, prepended failures.
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/sdk/AdFillScript.h"

namespace stunt::test {
namespace {

using Step = platform::AdFillScript::Step;
constexpr Step F = Step::Fill;
constexpr Step X = Step::Fail;

// Next uses up a step, so draining moves the script on. Asking for more steps than it holds is
// allowed and yields fills.
std::vector<Step> Drain(platform::AdFillScript& s, size_t n) {
  std::vector<Step> out;
  for (size_t i = 0; i < n; ++i) out.push_back(s.Next());
  return out;
}

TEST(AdFillScriptTest, StepsRunInOrderThenEveryLoadFills) {
  struct Case {
    const char* text;
    std::vector<Step> expected;
  };
  // Four loads are drawn from each text, so the shorter scripts also show what follows their end:
  // "fill,fail" gives F, X and then two fills. Empty text is valid.
  const Case cases[] = {
      {"fail, fail, fill", {X, X, F, F}}, {"fail fail", {X, X, F, F}}, {"fill,fail", {F, X, F, F}},
      {"fail x3, fill", {X, X, X, F}},    {"", {F, F, F, F}},
  };
  for (const Case& c : cases) {
    platform::AdFillScript s;
    ASSERT_TRUE(s.Parse(c.text)) << c.text;
    EXPECT_EQ(Drain(s, 4), c.expected) << c.text;
  }
}

TEST(AdFillScriptTest, ABadStepIsLoggedAndKeepsTheOldSteps) {
  platform::LogCapture log;
  platform::Log::SetConsole(false);
  platform::AdFillScript s;
  ASSERT_TRUE(s.Parse("fail"));
  // The first text opens with a valid step, yet the whole of it must be rejected. Each bad text
  // logs one error, hence four.
  for (const char* bad : {"fail, maybe", "fill x0", "fail x", "fail xx2"}) {
    EXPECT_FALSE(s.Parse(bad)) << bad;
  }
  EXPECT_EQ(log.Count(platform::LogLevel::Error), 4);
  EXPECT_TRUE(log.Contains("unknown step 'maybe'"));
  // The one "fail" parsed at the start is still there, followed by the fill after the end.
  EXPECT_EQ(Drain(s, 2), (std::vector<Step>{X, F}));
}

TEST(AdFillScriptTest, PrependedFailuresComeBeforeTheScript) {
  platform::AdFillScript s;
  ASSERT_TRUE(s.Parse("fill, fail"));
  s.PrependFailures(2);
  // Two added failures, the script's own fill and fail, then the default fill.
  EXPECT_EQ(Drain(s, 5), (std::vector<Step>{X, X, F, X, F}));
}

}  // namespace
}  // namespace stunt::test
