// PreferenceKeys: the keys built at run time and the full list.
#include "persistence/PreferenceKeys.h"

// Builds the preference keys whose names depend on a booster number, a timer suffix or a mode and
// level, and lists key names for sweeps. The builders pass no default, so a missing key reads as
// the type's empty value. All() calls the same builders for its patterned names, so a changed
// prefix reaches the list by itself.
PreferenceKeys::Key<int> PreferenceKeys::BoosterUnlocked(int k) {
  return {Unlockedbooster.Name() + std::to_string(k)};
}

PreferenceKeys::Key<int> PreferenceKeys::BoosterVideos(int k) {
  return {"BRC" + std::to_string(k)};
}

PreferenceKeys::Key<std::string> PreferenceKeys::TimedUnlock(std::string_view s) {
  return {"TIMED_UNLOCK_" + std::string(s)};
}

PreferenceKeys::Key<int> PreferenceKeys::UnlockStatus(std::string_view s) {
  return {"UNLOCK_STATUS_" + std::string(s)};
}

PreferenceKeys::Key<int> PreferenceKeys::RunTimer(std::string_view s) {
  return {"RUN_TIMER_" + std::string(s)};
}

PreferenceKeys::Key<int> PreferenceKeys::NewTimer(std::string_view s) {
  return {"NEW_TIMER_" + std::string(s)};
}

// The word between the numbers keeps them apart: mode 1, level 15 gives "1level15", while mode 11,
// level 5 gives "11level5".
PreferenceKeys::Key<int> PreferenceKeys::LevelWon(int mode, int level) {
  return {std::to_string(mode) + "level" + std::to_string(level)};
}

const std::vector<std::string_view>& PreferenceKeys::TimerSuffixes() {
  static const std::vector<std::string_view> suffixes{"", "1", "2", "3", "4"};
  return suffixes;
}

std::vector<std::string> PreferenceKeys::All() {
  std::vector<std::string> keys;
  // RewardMoneyOfGiftBox, SelectedBoosterOfCar and SelectedBoosterOfLabel are left out because
  // they share a name with a listed key, which would otherwise appear twice.
  for (const Key<int>* key : {&IDis,        &RewardCounter,   &RewardMoney,     &VideoIndex,
                              &Trycallback, &SelectedBooster, &Unlockedbooster, &BRI,
                              &IsfirstTime, &Popupshow,       &Ghosts,          &levelcompletecount,
                              &control,     &BallDemoPopUp,   &Video,           &RateUs,
                              &IsFirsttime, &ConsentValue,    &KTM_RC_125,      &Suzuki_Gixxer}) {
    keys.push_back(key->Name());
  }
  for (int k = kFirstBooster; k <= kLastBooster; ++k) {
    keys.push_back(BoosterUnlocked(k).Name());
    keys.push_back(BoosterVideos(k).Name());
  }
  for (std::string_view s : TimerSuffixes()) {
    keys.push_back(TimedUnlock(s).Name());
    keys.push_back(UnlockStatus(s).Name());
    keys.push_back(RunTimer(s).Name());
    keys.push_back(NewTimer(s).Name());
  }
  return keys;
}
