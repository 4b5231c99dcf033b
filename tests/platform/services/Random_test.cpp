// Range ends: integer ranges exclude the upper end, float ranges include both.
#include "platform/services/Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>

namespace platform {
namespace {

TEST(Random, IntegerRangeReachesTheLowerEndAndNeverTheUpper) {
  Random random(7);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    const int value = random.Range(-2, 3);
    ASSERT_GE(value, -2);
    ASSERT_LT(value, 3);
    seen.insert(value);
  }
  EXPECT_EQ(seen, (std::set<int>{-2, -1, 0, 1, 2}));
}

TEST(Random, EmptyOrReversedIntegerRangeGivesTheLowerArgument) {
  Random random(7);
  EXPECT_EQ(random.Range(4, 4), 4);
  EXPECT_EQ(random.Range(9, 2), 9);
}

TEST(Random, WidestIntegerRangeDoesNotOverflow) {
  Random random(11);
  bool negative = false, positive = false;
  for (int i = 0; i < 200; ++i) {
    const int value = random.Range(INT_MIN, INT_MAX);
    ASSERT_LT(value, INT_MAX);
    negative |= value < 0;
    positive |= value > 0;
  }
  EXPECT_TRUE(negative && positive);
}

TEST(Random, IntegerRangeIsUniform) {
  Random random(3);
  int counts[3] = {};
  constexpr int kDraws = 30000;
  for (int i = 0; i < kDraws; ++i) ++counts[random.Range(0, 3)];
  for (int count : counts) EXPECT_NEAR(count, kDraws / 3, kDraws / 30);
}

TEST(Random, FloatRangeReachesBothEnds) {
  // The unit value has 2^24 steps, so each end turns up about once in 16.7 million draws; the
  // seed fixes the sequence, so this loop always ends the same way.
  Random random(2024);
  bool low = false, high = false;
  long draws = 0;
  while (!(low && high) && draws < 400'000'000) {
    const float value = random.Range(0.25f, 0.75f);
    ASSERT_GE(value, 0.25f);
    ASSERT_LE(value, 0.75f);
    low |= value == 0.25f;
    high |= value == 0.75f;
    ++draws;
  }
  EXPECT_TRUE(low);
  EXPECT_TRUE(high);
}

TEST(Random, UnitValueStaysInsideAndSeedsReplay) {
  Random first(99), second(99);
  for (int i = 0; i < 1000; ++i) {
    const float value = first.Value();
    ASSERT_GE(value, 0.0f);
    ASSERT_LE(value, 1.0f);
    ASSERT_EQ(value, second.Value());
  }
  first.Seed(5);
  second.Seed(5);
  EXPECT_EQ(first.Range(0, 1000000), second.Range(0, 1000000));
  // A reversed float range stays between its arguments.
  const float reversed = first.Range(2.0f, -2.0f);
  EXPECT_GE(reversed, -2.0f);
  EXPECT_LE(reversed, 2.0f);
}

}  // namespace
}  // namespace platform
