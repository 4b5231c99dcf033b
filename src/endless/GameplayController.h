// GameplayController: the one controller of the endless traffic mode. It places the chosen car,
// cycles the road's special spawners (ramp trucks, lifter trucks, the video offer) on a 130 s
// routine, keeps the run's timers (booster, magnet, flight, fuel), drives the head-up display,
// ends the run on a crash or an empty tank with its picture, offers the revive (by coins at a
// price that doubles per revive, or by video), and handles pause, retry, the main menu and the
// mode's analytics events.
#pragma once

#include <vector>

#include "game/EndlessRunLink.h"
#include "game/RunCoinsLink.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Template.h"
#include "platform/fx/AudioClip.h"
#include "platform/fx/AudioSource.h"
#include "platform/physics/RigidBody.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"

class BarrelRoller;
class MaxAdsManager;
class PlayerControl;
class PlayerFx;
namespace platform {
class Input;
class WeaponLauncher;
}  // namespace platform

class GameplayController : public platform::Component, public RunCoinsLink, public EndlessRunLink {
  STUNT_COMPONENT(GameplayController, platform::Component)

 public:
  /// The live controller; null once its scene is gone.
  static platform::Ref<GameplayController> Instance;

  /// Fuel per frame (not scaled by time): spent while driving, refilled from a can.
  static constexpr float kPetrolUse = 0.0003f;
  static constexpr float kPetrolRefill = 0.01f;
  /// Coins for a traffic car destroyed by the weapon.
  static constexpr int kDestroyedCarCoins = 10;
  /// Hits a revive gives back.
  static constexpr int kReviveHits = 3;

  static void Describe(platform::TypeBuilder<GameplayController>& t);
  void Reflect(platform::FieldVisitor& v) override;
  void OnCreate() override;
  void OnStart() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnFrame() override;

  // Bound to the screen's controls.
  void GameStart();
  void Fire_Down();
  void Fire_Up();
  void PauseGame();
  void ResumeGame();
  void RetryLevel();
  void MainMenu();
  void ReviveWithCoins();
  void RewardWatchVideo(int reward);
  void isshowing();

  // Called by the road's objects.
  void AddBoosterLifeTime(float timeInSeconds) override;
  void AddMagnetLifeTime(float timeInSeconds);
  void LoadTruck() override;
  void CarAfterJumpEffects() override;
  void SetJump(bool on) override { Jump = on; }
  platform::Transform* SpawnPoint(int index) const override;
  void Failed();
  void PetrolFailed();
  void EndlessReward();
  void UpdateCoins();
  void RevivePlayer();
  void OnFly();
  void RewardedVideoCompleted();
  void TimeScaleDelay();
  void DelayReward();
  void AudioListenerDelay();
  platform::Routine Features();
  platform::Routine OnLevelFailed();

  bool IsBoosterActive() const { return boosterLifeTime > 0; }
  bool IsMagnetActive() const { return magnetLifeTime > 0; }
  int RunCoins() const override { return CoinsCOunt; }

  // Scene references.
  std::vector<platform::TemplateRef> players;
  std::vector<platform::Ref<platform::GameObject>> spawnPoint;
  platform::Ref<platform::GameObject> LevelFailed;
  platform::Ref<platform::GameObject> RevivePanel;
  platform::Ref<platform::Text> ReviveWdCoinsText;
  platform::Ref<platform::Image> StatusImg;
  platform::SpriteRef PetrolEnd;
  platform::SpriteRef Crash;
  platform::Ref<platform::GameObject> GlassCrackImg;
  platform::Ref<platform::GameObject> LoadingScreen;
  platform::Ref<platform::Text> totalCoinsText;
  platform::Ref<platform::Text> totalDistanceCoveredText;
  platform::Ref<platform::Text> playerSpeedText;
  platform::Ref<platform::Text> HitCount;
  platform::Ref<platform::Image> boosterLifeFillbar;
  platform::Ref<platform::Image> magnetLifeFillbar;
  platform::Ref<platform::Image> FlyingLifeFillbar;
  platform::Ref<platform::Image> PetrolFiller;
  platform::Ref<platform::GameObject> FlyingFillbar;
  platform::AudioClipRef GlassBreakSound;
  platform::AudioClipRef LevelFailFX;
  platform::AudioClipRef JumpHit;
  platform::Ref<platform::AudioSource> audioSource;
  platform::Ref<platform::GameObject> FlyingCoinsSpawner;
  platform::Ref<platform::GameObject> TrafficSpawner;
  platform::Ref<platform::GameObject> RampTruckSpawner;
  platform::Ref<platform::GameObject> LifterTruckSpawner;
  platform::Ref<platform::GameObject> PickUpSpawner;
  platform::Ref<platform::GameObject> WatchVideos;
  platform::Ref<platform::GameObject> Reward;
  /// The pause panel the back key opens and closes.
  platform::Ref<platform::GameObject> PauseMenu;

  // Tuning.
  float FlyingTotelTime = 3;
  float LoaderTruckTotelTime = 3;

  // Run state.
  platform::Ref<platform::GameObject> player;
  platform::Ref<platform::RigidBody> playerRb;
  float boosterLifeTime = 0;
  float maxBoosterLifeTime = 0;
  float magnetLifeTime = 0;
  float maxMagnetLifeTime = 0;
  int boltsCollected = 0;
  float totalDistanceCovered = 0;
  bool Jump = false;
  bool _isFly = false;
  bool _isGameStart = false;
  bool _LifterTruck = false;
  /// Minutes of scaled time since the scene started.
  float GameplayTime = 0;
  float _flyingcurrentTime = 0;
  platform::Vector3 _PlayerInitialPosition{0, 0, 0};
  float playercurrentYposition = 0;
  /// The car's barrel roll, found when a flight ends.
  platform::Ref<BarrelRoller> br;
  bool videoAvailable = false;
  int CoinsCOunt = 0;
  int _gameplaytimer = 2;
  int hit = 3;
  int price = 0;
  int CurrentRewardType = 0;

  /// The weapon launcher on the car's first child's first child, if any.
  platform::WeaponLauncher* Launcher() const;

 private:
  void SpawnPlayer();
  /// Builds the traffic, ramp-truck and lifter-truck pools now, before the first frame.
  void BuildPools();
  /// The back key: pauses (or resumes) the run; on the game-over screen, the main menu.
  void BackKey();
  void CachePlayer();
  void PetrolUI();
  void DistanceStep();
  void FlightStep(float dt);
  void UpdateGauges();
  void UpdateLabels();
  void EndRun(const platform::SpriteRef& picture);
  int ReadPrice() const;
  bool RewardedVideoReady() const;
  PlayerControl* Control() const;
  PlayerFx* Fx() const;
  /// The fire keys press and release the fire button.
  void FireKeys(const platform::Input& in);
  void Analytics(const char* name, const char* parameter, const char* value) const;

  platform::Ref<MaxAdsManager> subscribedTo_;
  /// A video asked for by RewardWatchVideo is on its way; completions of other screens' videos
  /// pass by.
  bool waitingForVideo_ = false;
  // What the labels show, so they are rewritten only when it changes.
  int shownHits_ = -1;
  int shownCoins_ = -1;
  long shownSpeedTenths_ = -1;
  long shownDistanceTenths_ = -1;
  bool petrolWarning_ = false;
  bool warningSet_ = false;
};
