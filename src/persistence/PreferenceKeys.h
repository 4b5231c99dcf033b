// PreferenceKeys: the name of every key the game keeps in the preference store, in one place,
// so every screen spells them alike. Names are exact and case-sensitive, misspellings
// included; "IsfirstTime" (cooldown timers) and "IsFirsttime" (consent) are two keys. The
// store reads a missing key as the caller's default (0 unless noted). None of these keys is
// covered by the save file's digest, and its reset leaves them all as they were.
#pragma once

#include <string>
#include <string_view>
#include <vector>

class PreferenceKeys {
 public:
  /// int: pending coin video of the menus: 4 main-menu grant, 5 daily-reward doubling,
  /// 9 car-selection gift box; 2 once paid.
  static constexpr std::string_view IDis = "IDis";
  /// int: position 0, 1, 2 in the coin-video cycle shared by the main menu and car selection.
  static constexpr std::string_view RewardCounter = "RewardCounter";
  /// int: coins of the last coin-video grant (300, 500 or 700).
  static constexpr std::string_view RewardMoney = "RewardMoney";
  /// int: pending car-unlock video: 1 coin or counter video, 2 counter video, 3 second-car
  /// video; 0 none.
  static constexpr std::string_view VideoIndex = "VideoIndex";
  /// int: 5 while the try-a-locked-car video is pending, 0 after.
  static constexpr std::string_view Trycallback = "Trycallback";
  /// int: equipped booster 0 to 4; 5 none (defaults differ by reader, see the boosters).
  static constexpr std::string_view SelectedBooster = "SelectedBooster";
  /// int: 1 whenever any booster has been unlocked; read by nothing.
  static constexpr std::string_view Unlockedbooster = "Unlockedbooster";
  /// int: booster 1 to 5 whose rewarded video was requested last; never cleared.
  static constexpr std::string_view BRI = "BRI";
  /// int: 1 once any of the five cooldown timers has been enabled.
  static constexpr std::string_view IsfirstTime = "IsfirstTime";
  /// int: 1 once the level end's new-car popup has been shown.
  static constexpr std::string_view Popupshow = "Popupshow";
  /// int: 0 once the player has switched the ghost of the best run off on the settings
  /// panel; read with the default 1 (ghosts on).
  static constexpr std::string_view Ghosts = "Ghosts";
  /// int: distinct career and mega-ramp levels won; the new-car popup needs 4.
  static constexpr std::string_view levelcompletecount = "levelcompletecount";
  /// int: steering-control type; the main menu writes 0 (touch screen).
  static constexpr std::string_view control = "control";
  /// int: 1 once the ball match was entered; the consent step writes 0 at every launch.
  static constexpr std::string_view BallDemoPopUp = "BallDemoPopUp";
  /// int: 2 while the pending rewarded video belongs to the revive offer; never cleared.
  static constexpr std::string_view Video = "Video";
  /// int: non-zero once the player has rated the game.
  static constexpr std::string_view RateUs = "RateUs";
  /// int: 1 once the player has answered Yes in the consent dialog.
  static constexpr std::string_view IsFirsttime = "IsFirsttime";
  /// int: read by the AdMob app-open manager: 2 personalised ads, anything else not.
  static constexpr std::string_view ConsentValue = "ConsentValue";
  /// int: written 1 by the car reward on day index 1 of the daily calendar.
  static constexpr std::string_view KTM_RC_125 = "KTM RC 125";
  /// int: written 1 by the car reward on day index 6 of the daily calendar.
  static constexpr std::string_view Suzuki_Gixxer = "Suzuki Gixxer";

  // Keys built at run time. Build them once (at start or when the screen opens), not every
  // frame: each call makes a new text.

  /// int `Unlockedbooster<k>`: 1 once booster k (1 to 5) is unlocked.
  static std::string BoosterUnlocked(int k);
  /// int `BRC<k>`: rewarded videos watched toward booster k (1 to 5).
  static std::string BoosterVideos(int k);
  /// text `TIMED_UNLOCK_<s>`: end instant of a cooldown; s is "" or "1" to "4".
  static std::string TimedUnlock(std::string_view s);
  /// int `UNLOCK_STATUS_<s>`: 1 cooldown over, 2 cooldown just requested, 0 started.
  static std::string UnlockStatus(std::string_view s);
  /// int `RUN_TIMER_<s>`: 1 a cooldown is running, 2 the last one ended.
  static std::string RunTimer(std::string_view s);
  /// int `NEW_TIMER_<s>`: 1 the next running enable stores a fresh end, 2 the end is current.
  static std::string NewTimer(std::string_view s);
  /// int `<mode>level<level>`: 1 once that level of that mode was won and counted
  /// (mode 1, level 5: "1level5").
  static std::string LevelWon(int mode, int level);

  /// The booster numbers and timer suffixes that exist.
  static constexpr int kFirstBooster = 1;
  static constexpr int kLastBooster = 5;
  static const std::vector<std::string_view>& TimerSuffixes();

  /// Every fixed key, then every instance of the booster and timer patterns (the per-level
  /// keys are open-ended and left out): for tools and tests that sweep the whole store.
  static std::vector<std::string> All();
};
