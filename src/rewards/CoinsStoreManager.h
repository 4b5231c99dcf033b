// CoinsStoreManager: the coin store's four video packs, A to D. Every rewarded video watched
// for a pack pays 100 coins at once; once a pack has had its number of videos it pays its own
// amount, shows the congratulation popup with the coins counting up, and goes into a real-time
// cooldown on its timer object ("TimedUnlock1" ... "TimedUnlock4"). The pack counters live in
// GameManager and start at 0 in every run; packs C and D count on the same one. The cooldowns
// are stored and survive restarts.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/fx/AudioClip.h"
#include "platform/fx/AudioSource.h"
#include "platform/fx/CollectAnimation.h"
#include "platform/ui/Text.h"

class MaxAdsManager;
class TimedUnlock;

class CoinsStoreManager : public platform::Component {
  STUNT_COMPONENT(CoinsStoreManager, platform::Component)

 public:
  static constexpr int kPacks = 4;
  /// Coins every completed video pays, whatever the pack.
  static constexpr int kVideoCoins = 100;
  /// Seconds the no-video popup stays up.
  static constexpr float kNoVideoSeconds = 2;
  /// What a running pack's timer shows; {0} is the time left.
  static constexpr std::string_view kCountdownText = "READY IN {0}";

  static void Describe(platform::TypeBuilder<CoinsStoreManager>& t);
  void Reflect(platform::FieldVisitor& v) override;

  /// Subscribes to the rewarded completion and keeps the running packs' countdowns shown.
  void OnEnable() override;
  void OnDisable() override;
  /// The counts of packs A to C and the balance.
  void OnStart() override;

  /// A pack button: asks for a video toward pack `PackNbr` (0 to 3), or shows the no-video
  /// popup for two seconds when none is ready.
  void AddRewardCoins(int PackNbr);
  /// Every completed rewarded video while the store is enabled: 100 coins, and a step for the
  /// pack asked for last.
  void RewardVideoCompleted();
  /// Hides the no-video popup.
  void Delay();

  /// The GameManager counter pack `pack` counts on (C and D share the third), or null.
  static int* Counter(int pack);
  /// The timer component of pack `pack`, or null (logged).
  TimedUnlock* Timer(int pack) const;

  // Settings (scene).
  platform::Ref<platform::Text> CoinsText;
  /// Progress of packs A to D.
  std::vector<platform::Ref<platform::Text>> VideoCountText;
  /// Videos that complete packs A to D.
  std::vector<int32_t> TotalVideos;
  /// Coins packs A to D pay when they complete.
  std::vector<int32_t> PackPrice;
  platform::Ref<platform::GameObject> NoVideoPanel;
  platform::Ref<platform::GameObject> Congratulation;
  platform::Ref<platform::GameObject> CoinPopPosition;
  /// Coin icons the collect animation flies.
  int32_t quantity = 1;
  platform::Ref<platform::GameObject> timerobject1;
  platform::Ref<platform::GameObject> timerobject2;
  platform::Ref<platform::GameObject> timerobject3;
  platform::Ref<platform::GameObject> timerobject4;
  /// The popup's label on which a completed pack's coins count up, then the balance.
  platform::Ref<platform::Text> CongratulationText;
  platform::Ref<platform::CollectAnimation> coinCollectAnimation;
  platform::Ref<platform::AudioSource> coinsSource;
  platform::AudioClipRef coinsCountSound;

  // Run-time state.
  /// The pack of the last video request.
  int32_t CoinPackNbr = 0;

 private:
  void CompletePack(int pack);
  void StartCooldown(int pack);
  void SetCount(int pack, int count);
  platform::GameObject* TimerObject(int pack) const;
  /// The time left of pack `pack`'s running cooldown into its timer's label.
  void ShowCountdown(int pack) const;
  /// From the end of the frame the store opened in: hides the timers with no cooldown
  /// running, then writes the time left of every running pack into its label once a second.
  platform::Routine Countdowns();
  platform::Routine CountUp(int amount);

  platform::Ref<MaxAdsManager> subscribed_;
};
