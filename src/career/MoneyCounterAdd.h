// MoneyCounterAdd: the coin counter of a result panel. Each time the panel is shown it pays the
// level reward into the saved balance, then counts three amounts up on its labels — the coins
// collected in the run, the level reward and their total — with a tick per step, and shows the
// panel's buttons when done. The double-coins button offers a rewarded video that pays the
// total once more; it shows only while a video is ready and the offer is unused.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/fx/AudioClip.h"
#include "platform/fx/AudioSource.h"
#include "platform/ui/Text.h"

class MaxAdsManager;

class MoneyCounterAdd : public platform::Component {
  STUNT_COMPONENT(MoneyCounterAdd, platform::Component)

 public:
  /// Steps of the collected-coins count and of the other two.
  static constexpr int kCollectedSteps = 3;
  static constexpr int kSteps = 30;

  static void Describe(platform::TypeBuilder<MoneyCounterAdd>& t);
  void Reflect(platform::FieldVisitor& v) override;

  /// Pays the level reward, sets the amounts up and schedules the count; subscribes to the
  /// rewarded-video completion.
  void OnEnable() override;
  void OnDisable() override;
  /// The double-coins button follows the video's readiness.
  void OnFrame() override;

  /// The double-coins button: a rewarded video if one is ready; the offer is used either way.
  void DoubleReward();
  /// Starts the count.
  void ScoreCounter();
  /// Counts each amount up on its label.
  platform::Routine AddCoins();
  /// Any completed rewarded video while the panel shows: the total is paid once more.
  void RewardedVideoCompleted();

  /// [0] coins collected in the run, [1] level reward, [2] total.
  std::vector<platform::Ref<platform::Text>> rewradMoneyText;
  /// Coins this panel pays.
  int levelCompleteReward = 0;
  /// A completion panel (the count starts after 2 s) rather than a failure panel (1 s).
  bool complete = false;
  int CollectCoins = 0;
  int totalreward = 0;
  /// The amounts still to count, in label order.
  std::vector<int> addCointList;
  /// Steps of the amount being counted.
  int numOfiteration = 0;
  /// Seconds between two steps.
  float rate = 0.05f;
  /// What the label being counted shows.
  int tempMoney = 0;
  platform::Ref<platform::AudioSource> coinsSource;
  platform::AudioClipRef coinsCountSound;
  /// The panel's buttons, shown when the count ends.
  platform::Ref<platform::GameObject> AllButton;
  platform::Ref<platform::Text> LevelNoText;
  platform::Ref<platform::GameObject> doublecoinbtn;
  /// The double-coins offer was used.
  bool doublecoin = false;

 private:
  void SetLabel(size_t index, int value);

  platform::Ref<MaxAdsManager> subscribedTo_;
};
