// The preference-key registry: the built keys, the two first-time keys that differ only in
// case, a fresh store reading every key as its default, and the typed keys' defaults.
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
  // An empty suffix still makes a key, with the underscore kept: TimedUnlock("") is
  // "TIMED_UNLOCK_". LevelWon puts its first argument before the word and its second after it, so
  // (2, 40) gives "2level40".
  const Case cases[] = {
      {PreferenceKeys::BoosterUnlocked(3).Name(), "Unlockedbooster3"},
      {PreferenceKeys::BoosterVideos(5).Name(), "BRC5"},
      {PreferenceKeys::TimedUnlock("").Name(), "TIMED_UNLOCK_"},
      {PreferenceKeys::TimedUnlock("4").Name(), "TIMED_UNLOCK_4"},
      {PreferenceKeys::UnlockStatus("1").Name(), "UNLOCK_STATUS_1"},
      {PreferenceKeys::RunTimer("").Name(), "RUN_TIMER_"},
      {PreferenceKeys::NewTimer("2").Name(), "NEW_TIMER_2"},
      {PreferenceKeys::LevelWon(1, 5).Name(), "1level5"},
      {PreferenceKeys::LevelWon(2, 40).Name(), "2level40"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.built, c.expected);
}

TEST(PreferenceKeys, EveryKeyIsListedOnceAndTheFirstTimeKeysAreTwo) {
  const auto all = PreferenceKeys::All();
  const std::set<std::string> distinct(all.begin(), all.end());
  // The set drops duplicates, so equal sizes prove that no name is listed twice.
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
  // The two names differ only in case. Each flag is written while the other is checked or left
  // alone, so a store that folded case would already read 1 through IsfirstTime here.
  PreferenceKeys::IsFirsttime.Set(prefs, 1);
  EXPECT_EQ(PreferenceKeys::IsfirstTime.Get(prefs), 0);
  EXPECT_FALSE(PreferenceKeys::IsfirstTime.IsSet(prefs));
  PreferenceKeys::IsfirstTime.Set(prefs, 1);
  PreferenceKeys::IsFirsttime.Set(prefs, 0);
  EXPECT_EQ(PreferenceKeys::IsfirstTime.Get(prefs), 1);
}

TEST(PreferenceKeys, AFreshInstallationReadsEveryKeyAsItsDefault) {
  auto services = platform::Services::ForTests();
  for (const std::string& key : PreferenceKeys::All()) {
    // HasKey is checked as well because a stored 0 and a missing key both read as 0.
    EXPECT_FALSE(services->preferences.HasKey(key)) << key;
    EXPECT_EQ(services->preferences.GetInt(key), 0) << key;
  }
}

TEST(PreferenceKeys, EachReadingOfTheEquippedBoosterKeepsItsOwnDefault) {
  auto services = platform::Services::ForTests();
  auto& prefs = services->preferences;
  struct Case {
    const PreferenceKeys::Key<int>& key;
    int missing;
  };
  const Case cases[] = {
      {PreferenceKeys::SelectedBooster, 5},         // car selection, booster visual: none
      {PreferenceKeys::SelectedBoosterOfCar, 0},    // the car's nitro: the first booster
      {PreferenceKeys::SelectedBoosterOfLabel, 10}  // equip labels: no card
  };
  // The three keys share one stored name, and the default belongs to the key object, not to the
  // store. On the same empty store they therefore read 5, 0 and 10.
  for (const Case& c : cases) {
    EXPECT_EQ(c.key.Name(), "SelectedBooster");
    EXPECT_EQ(c.key.Get(prefs), c.missing);
  }
  // A write through one key is seen through the other two, and from then on none of the three
  // defaults applies.
  PreferenceKeys::SelectedBoosterOfLabel.Set(prefs, 3);
  for (const Case& c : cases) EXPECT_EQ(c.key.Get(prefs), 3) << "one stored value";
  // Nothing has been stored for either key, so the two reads show their own defaults, 500 and 0.
  EXPECT_EQ(PreferenceKeys::RewardMoneyOfGiftBox.Get(prefs), 500);
  EXPECT_EQ(PreferenceKeys::RewardMoney.Get(prefs), 0);
}

TEST(PreferenceKeys, ATextKeyReadsAnIntegerUnderItsNameAsMissing) {
  auto services = platform::Services::ForTests();
  auto& prefs = services->preferences;
  const PreferenceKeys::Key<std::string> end = PreferenceKeys::TimedUnlock("2");
  EXPECT_EQ(end.Get(prefs), "");
  // The integer goes in under the text key's name. IsSet only asks whether the name is present and
  // turns true, while Get finds no text and falls back to "". The later Set replaces the integer
  // with text.
  prefs.SetInt(end.Name(), 7);
  EXPECT_TRUE(end.IsSet(prefs));
  EXPECT_EQ(end.Get(prefs), "") << "the other type reads as missing";
  end.Set(prefs, "5249");
  EXPECT_EQ(end.Get(prefs), "5249");
  end.Delete(prefs);
  EXPECT_FALSE(end.IsSet(prefs));
}

}  // namespace
