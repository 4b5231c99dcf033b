// PreferenceKeys: every key the game keeps in the preference store, declared once with its type
// and what a missing key reads as, so every screen spells and reads them alike. Names are exact
// and case-sensitive, misspellings included; "IsfirstTime" (cooldown timers) and "IsFirsttime"
// (consent) are two keys. Where readers of one key read a missing key differently, each reading
// has its own declaration next to the key's. None of these keys is covered by the save file's
// digest, and its reset leaves them all as they were.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "persistence/PreferenceKey.h"

class PreferenceKeys {
 public:
  template <typename T>
  using Key = PreferenceKey<T>;

  /// Pending coin video of the menus: 4 main-menu grant, 5 daily-reward doubling,
  /// 9 car-selection gift box; 2 once paid.
  static inline const Key<int> IDis{"IDis", 0};
  /// Position 0, 1, 2 in the coin-video cycle shared by the main menu and car selection.
  static inline const Key<int> RewardCounter{"RewardCounter", 0};
  /// Coins of the last coin-video grant (300, 500 or 700).
  static inline const Key<int> RewardMoney{"RewardMoney", 0};
  /// The gift box of car selection pays `RewardMoney` read with its cycle bonus (500) for a
  /// missing key.
  static inline const Key<int> RewardMoneyOfGiftBox{"RewardMoney", 500};
  /// Pending car-unlock video: 1 coin or counter video, 2 counter video, 3 second-car
  /// video; 0 none.
  static inline const Key<int> VideoIndex{"VideoIndex", 0};
  /// 5 while the try-a-locked-car video is pending, 0 after.
  static inline const Key<int> Trycallback{"Trycallback", 0};
  /// Equipped booster 0 to 4; 5 none. Car selection writes 5 when the key is missing.
  /// Car selection and the booster visual of the booster panel read a missing key as none.
  static inline const Key<int> SelectedBooster{"SelectedBooster", 5};
  /// The car's nitro reads a missing `SelectedBooster` as the first booster.
  static inline const Key<int> SelectedBoosterOfCar{"SelectedBooster", 0};
  /// The booster panel's equip labels read a missing `SelectedBooster` as 10, no booster, so a
  /// fresh install shows no card as equipped.
  static inline const Key<int> SelectedBoosterOfLabel{"SelectedBooster", 10};
  /// 1 whenever any booster has been unlocked; read by nothing.
  static inline const Key<int> Unlockedbooster{"Unlockedbooster", 0};
  /// Booster 1 to 5 whose rewarded video was requested last; never cleared.
  static inline const Key<int> BRI{"BRI", 0};
  /// 1 once any of the five cooldown timers has been enabled.
  static inline const Key<int> IsfirstTime{"IsfirstTime", 0};
  /// 1 once the level end's new-car popup has been shown.
  static inline const Key<int> Popupshow{"Popupshow", 0};
  /// 0 once the player has switched the ghost of the best run off on the settings panel.
  static inline const Key<int> Ghosts{"Ghosts", 1};
  /// Distinct career and mega-ramp levels won; the new-car popup needs 4.
  static inline const Key<int> levelcompletecount{"levelcompletecount", 0};
  /// Steering-control type; the main menu writes 0 (touch screen).
  static inline const Key<int> control{"control", 0};
  /// 1 once the ball match was entered; the consent step writes 0 at every launch.
  static inline const Key<int> BallDemoPopUp{"BallDemoPopUp", 0};
  /// 2 while the pending rewarded video belongs to the revive offer; never cleared.
  static inline const Key<int> Video{"Video", 0};
  /// Non-zero once the player has rated the game.
  static inline const Key<int> RateUs{"RateUs", 0};
  /// 1 once the player has answered Yes in the consent dialog.
  static inline const Key<int> IsFirsttime{"IsFirsttime", 0};
  /// The consent form's answer: kPersonalisedAds, kNonPersonalisedAds, or 0 (never answered).
  static inline const Key<int> ConsentValue{"ConsentValue", 0};
  static constexpr int kPersonalisedAds = 2;
  static constexpr int kNonPersonalisedAds = 1;
  /// Written 1 by the car reward on day index 1 of the daily calendar.
  static inline const Key<int> KTM_RC_125{"KTM RC 125", 0};
  /// Written 1 by the car reward on day index 6 of the daily calendar.
  static inline const Key<int> Suzuki_Gixxer{"Suzuki Gixxer", 0};

  // Keys built at run time; a missing one reads as 0 or "". Build them once (at start or when
  // the screen opens), not every frame: each call makes a new text.

  /// `Unlockedbooster<k>`: 1 once booster k (1 to 5) is unlocked.
  static Key<int> BoosterUnlocked(int k);
  /// `BRC<k>`: rewarded videos watched toward booster k (1 to 5).
  static Key<int> BoosterVideos(int k);
  /// `TIMED_UNLOCK_<s>`: end instant of a cooldown; s is "" or "1" to "4".
  static Key<std::string> TimedUnlock(std::string_view s);
  /// `UNLOCK_STATUS_<s>`: 1 cooldown over, 2 cooldown just requested, 0 started.
  static Key<int> UnlockStatus(std::string_view s);
  /// `RUN_TIMER_<s>`: 1 a cooldown is running, 2 the last one ended.
  static Key<int> RunTimer(std::string_view s);
  /// `NEW_TIMER_<s>`: 1 the next running enable stores a fresh end, 2 the end is current.
  static Key<int> NewTimer(std::string_view s);
  /// `<mode>level<level>`: 1 once that level of that mode was won and counted
  /// (mode 1, level 5: "1level5").
  static Key<int> LevelWon(int mode, int level);

  /// The booster numbers and timer suffixes that exist.
  static constexpr int kFirstBooster = 1;
  static constexpr int kLastBooster = 5;
  static const std::vector<std::string_view>& TimerSuffixes();

  /// The name of every fixed key, then every instance of the booster and timer patterns (the
  /// per-level keys are open-ended and left out): for tools and tests that sweep the whole store.
  static std::vector<std::string> All();
};
