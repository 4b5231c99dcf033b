// The preference-key registry: the built keys, the two first-time keys that differ only in
// case, and a fresh store reading every key as its default.
#include "persistence/PreferenceKeys.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/services/Services.h"

namespace {

TEST(PreferenceKeys, BuiltKeysFollowTheirPatterns) {
  struct Case {
    std::string built;
    const char* expected;
  };
  const Case cases[] = {
      {PreferenceKeys::BoosterUnlocked(3), "Unlockedbooster3"},
      {PreferenceKeys::BoosterVideos(5), "BRC5"},
      {PreferenceKeys::TimedUnlock(""), "TIMED_UNLOCK_"},
      {PreferenceKeys::TimedUnlock("4"), "TIMED_UNLOCK_4"},
      {PreferenceKeys::UnlockStatus("1"), "UNLOCK_STATUS_1"},
      {PreferenceKeys::RunTimer(""), "RUN_TIMER_"},
      {PreferenceKeys::NewTimer("2"), "NEW_TIMER_2"},
      {PreferenceKeys::LevelWon(1, 5), "1level5"},
      {PreferenceKeys::LevelWon(2, 40), "2level40"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.built, c.expected);
}

TEST(PreferenceKeys, EveryKeyIsListedOnceAndTheFirstTimeKeysAreTwo) {
  const auto all = PreferenceKeys::All();
  const std::set<std::string> distinct(all.begin(), all.end());
  EXPECT_EQ(distinct.size(), all.size());
  // 20 fixed keys, two per booster, four per timer suffix.
  EXPECT_EQ(all.size(), 20u + 2u * 5u + 4u * 5u);
  EXPECT_TRUE(distinct.count("IsfirstTime"));
  EXPECT_TRUE(distinct.count("IsFirsttime"));
  EXPECT_TRUE(distinct.count("KTM RC 125"));
  EXPECT_TRUE(distinct.count("Unlockedbooster"));
  EXPECT_TRUE(distinct.count("Unlockedbooster1"));
}

TEST(PreferenceKeys, AnsweringConsentLeavesTheTimersFirstTimeFlag) {
  auto services = platform::Services::ForTests();
  auto& prefs = services->preferences;
  prefs.SetInt(PreferenceKeys::IsFirsttime, 1);
  EXPECT_EQ(prefs.GetInt(PreferenceKeys::IsfirstTime), 0);
  EXPECT_FALSE(prefs.HasKey(PreferenceKeys::IsfirstTime));
  prefs.SetInt(PreferenceKeys::IsfirstTime, 1);
  prefs.SetInt(PreferenceKeys::IsFirsttime, 0);
  EXPECT_EQ(prefs.GetInt(PreferenceKeys::IsfirstTime), 1);
}

TEST(PreferenceKeys, AFreshInstallationReadsEveryKeyAsItsDefault) {
  auto services = platform::Services::ForTests();
  for (const std::string& key : PreferenceKeys::All()) {
    EXPECT_FALSE(services->preferences.HasKey(key)) << key;
    EXPECT_EQ(services->preferences.GetInt(key), 0) << key;
  }
}

}  // namespace
