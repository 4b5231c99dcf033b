// LevelManager: the gameplay scene manager of the level scenes. It runs the start countdown
// ("3", "2", "1", "GO!") — after the tutorial on level 1 — switches the steering layout of the
// settings on, owns the boost gauge and its button, the fire buttons, the run's coins and
// lives that the player's car spends, and reports the course completed, once, to GameManager.
// With `ModeNo` 4 it runs a lane-less endless variant instead: the car drives freely, traffic
// comes from the scene's traffic spawner, and the top speed and the traffic density rise in
// steps (SpeedIncrease).
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/fx/AudioClip.h"
#include "platform/fx/AudioSource.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/AiRacer.h"

class LevelManager : public platform::Component {
  STUNT_COMPONENT(LevelManager, platform::Component)

 public:
  /// The latest level manager created; null once its scene is gone.
  static platform::Ref<LevelManager> instance;

  /// Boost gauge: charge per second while recharging (empty to full in 25 s), drain per second
  /// while boosting (full to empty in 5 s), the least charge a boost starts with and the charge
  /// at which it ends by itself.
  static constexpr float kBoostRecharge = 0.04f;
  static constexpr float kBoostDrain = 0.2f;
  static constexpr float kBoostStart = 0.3f;
  static constexpr float kBoostEnd = 0.1f;

  static void Describe(platform::TypeBuilder<LevelManager>& t);
  void Reflect(platform::FieldVisitor& v) override;

  /// Registers `instance`; clears the saved magnet.
  void OnCreate() override;
  /// Sets the screen up by mode and level, holds the cars until "GO!" and starts the countdown
  /// (not on level 1, where the tutorial comes first and GameStrt starts it; nor in a race,
  /// where the traffic lights count down and call ControlsOn).
  void OnStart() override;
  /// Distance of the endless variant, the coin label, the boost gauge, the reset button.
  void OnFrame() override;

  /// After the tutorial: the play-screen background, then the countdown.
  void GameStrt();
  /// "3", "2", "1", "GO!" a second apart, with their clips; the controls come on at "GO!".
  platform::Routine Countdown();
  /// Lets the cars go, restarts the race opponent, if any, and shows the steering layout of
  /// the settings.
  void ControlsOn();

  /// Fire button pressed and released: the weapon launcher on the current car's first child
  /// receives "FireDown" / "FireUp".
  void Fire_Down();
  void Fire_Up();

  /// Boost button pressed: boosts when the gauge holds more than 0.3.
  void BoastDown();
  /// Boost button released, or the gauge drained to 0.1: the boost ends.
  void BoastUp();

  /// Reset button: the player's car goes back to its restart pose, spending a life.
  void ResetVehicle();
  /// The car reached the finish: hides the controls and reports the task, the first time only.
  void OnCOmplete();

  /// A traffic car wrecked in the endless variant: +10 coins with the reward popup for 1 s.
  void EndlessReward();
  /// Coin reward button of the endless variant: +10 coins with the collect animation.
  void EndLessCoinReward();
  /// Hides the reward popup.
  void DelayReward();

  /// Starts the endless variant: distance from here, speed steps from now.
  void StartEndlessMode();
  /// Top speed and traffic interval of the endless variant, raised in steps over 105 s.
  platform::Routine SpeedIncrease();

  /// The car of `CarPlayer` at GameManager's `CurrentPlayer`, or null.
  platform::GameObject* CurrentCar() const;

  // Scene references.
  std::vector<platform::Ref<platform::GameObject>> CarPlayer;
  platform::Ref<platform::GameObject> CarPlayer_Cam;
  platform::Ref<platform::GameObject> endlessPlayer_Cam;
  platform::Ref<platform::GameObject> LevelStrtPoint;
  platform::Ref<platform::GameObject> CoinsBar;
  platform::Ref<platform::Text> Coins;
  platform::Ref<platform::Text> Magnet;
  platform::Ref<platform::Text> Gift;
  platform::Ref<platform::Text> Nitro;
  platform::Ref<platform::Text> SavePoint;
  platform::Ref<platform::Text> Reward;
  platform::Ref<platform::GameObject> Tutorial;
  platform::Ref<platform::GameObject> _oppenentPanel;
  platform::Ref<platform::Text> CountText;
  platform::Ref<platform::Text> life;
  platform::Ref<platform::AudioSource> audiosource;
  platform::Ref<platform::AudioSource> nitroAudioSource;
  platform::AudioClipRef GetReady;
  platform::AudioClipRef MagnetCollect;
  platform::AudioClipRef GiftBoxCollect;
  platform::AudioClipRef boastSound;
  platform::AudioClipRef party_popper;
  platform::AudioClipRef coinscollect;
  platform::AudioClipRef NitroCollect;
  platform::AudioClipRef CHeckpoint;
  platform::AudioClipRef three;
  platform::AudioClipRef two;
  platform::AudioClipRef one;
  platform::AudioClipRef go;
  platform::Ref<platform::Text> StageNo;
  platform::Ref<platform::Text> Complete_LevelNoText;
  platform::Ref<platform::Text> MaxSpeed;
  platform::Ref<platform::Text> Distance;
  /// The boost gauge, fill 0 to 1.
  platform::Ref<platform::Image> BoastFiller;
  platform::Ref<platform::GameObject> LeftControl;
  platform::Ref<platform::GameObject> RightControl;
  platform::Ref<platform::GameObject> resetbtn;
  platform::Ref<platform::GameObject> GlassCrackImg;
  platform::Ref<platform::GameObject> UI;
  platform::Ref<platform::GameObject> GamePlayBG;
  platform::Ref<platform::GameObject> Traffic_Spawner;

  // Run state.
  /// Coins earned in this level or run.
  int CoinsCOunt = 0;
  /// Lives left.
  int live = 2;
  /// The boost button is held with charge: the car boosts.
  bool _FieldViewBool = false;
  /// The gauge is not recharging (full, or being drained).
  bool boolboastfill = false;
  /// The course was reported complete.
  bool complete = false;
  /// Endless variant: path driven, metres, and the car's position at the previous frame.
  float distanceTravelled = 0;
  platform::Vector3 lastPosition{0, 0, 0};
  /// The race opponent, if the scene has one.
  platform::Ref<platform::AiRacer> opponent;
  bool EndlessModeStart = false;
  int uservalue = 0;
  int _Player = 0;

 private:
  /// Holds every car of `CarPlayer` at the start, or lets them all go.
  void HoldCars(bool held);
  void UpdateBoost(float dt);
  void UpdateDistance();
  void UpdateCoinsLabel();
  /// +10 coins to the run and to the saved balance, saved.
  void AddEndlessCoins();

  // What the labels show now, so they are rewritten only when it changes.
  int shownCoins_ = -1;
  long shownDistanceTenths_ = -1;
};
