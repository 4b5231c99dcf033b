// HeadlessDemo: the stand-in player's presses and the running report.
#include "HeadlessDemo.h"

#include <cstdio>

#include "ObjectPath.h"
#include "career/LevelManager.h"
#include "career/VEX_GameController.h"
#include "persistence/SaveData.h"
#include "persistence/Scenes.h"
#include "persistence/VEX_ConsentScript.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

namespace app {
namespace {

/// Frames between one press and the next, so that a screen can answer the first.
constexpr int kSettleFrames = 30;
/// Seconds the result panel's coin counter takes to pay the reward.
constexpr double kPaySeconds = 4;

const char* TextOf(const platform::Ref<platform::Text>& label) {
  return label ? label->text().c_str() : "";
}

bool Shown(const platform::Ref<platform::GameObject>& object) {
  return object && object->activeInHierarchy();
}

}  // namespace

void HeadlessDemo::Step(platform::World& world) {
  if (finished_) return;
  if (world.activeScene().name() != scene_) OnScene(world);
  Act(world);
}

void HeadlessDemo::OnScene(platform::World& world) {
  scene_ = world.activeScene().name();
  std::printf("[%6.1f s] scene %s\n", world.time().gameTime(), scene_.c_str());
  level_ = nullptr;
  manager_ = nullptr;
  objective_.clear();
  coins_ = -1;
}

void HeadlessDemo::Act(platform::World& world) {
  if (pressing_) {
    world.input().ReportPointer(pressedAt_, false);
    pressing_ = false;
    settle_ = kSettleFrames;
    return;
  }
  if (scene_ == SceneName(Scenes::CarrerLevel)) {
    autopilot_.KeepDriving(world);
    ReportLevel(world);
    return;
  }
  if (settle_ > 0) {
    --settle_;
    return;
  }
  if (scene_ == SceneNames::Consent) {
    AnswerConsent(world);
  } else if (scene_ == SceneName(Scenes::MainMenu)) {
    // The news come first; their close button takes presses once it has grown in.
    if (!Press(world, "/MainMenu/Canvas/NewsPanel/Body/Close"))
      Press(world, "/MainMenu/Canvas/Play");
  } else if (scene_ == SceneName(Scenes::PlayerSelection)) {
    Press(world, "/Canvas/Actions/Play");
  } else if (scene_ == SceneName(Scenes::LevelSelection)) {
    Press(world, "/Canvas/Grid/Levels/1");
  }
}

void HeadlessDemo::AnswerConsent(platform::World& world) {
  if (consentAnswered_ || consent_ == "ask") return;
  VEX_ConsentScript* consent = world.FindFirst<VEX_ConsentScript>();
  if (consent == nullptr || !consent->IsAsking()) return;
  std::printf("[%6.1f s] consent dialog answered: %s\n", world.time().gameTime(), consent_.c_str());
  if (consent_ == "yes") {
    consent->Yes();
  } else {
    consent->No();
  }
  consentAnswered_ = true;
}

bool HeadlessDemo::Press(platform::World& world, const char* path) {
  std::string error;
  platform::GameObject* object = FindObject(world, path, error);
  auto* button = object ? object->GetComponent<platform::Button>() : nullptr;
  auto* rect = object ? object->GetComponent<platform::RectTransform>() : nullptr;
  auto* ui = world.GetSystem<platform::UiSystem>();
  if (!button || !rect || !ui || !object->activeInHierarchy()) return false;
  const platform::Vector2 at = rect->screenRect().center();
  if (ui->HitTest(at) != button) return false;
  std::printf("[%6.1f s] press %s\n", world.time().gameTime(), path);
  world.input().ReportPointer(at, true);
  pressedAt_ = at;
  pressing_ = true;
  return true;
}

void HeadlessDemo::ReportLevel(platform::World& world) {
  if (!level_) level_ = world.FindFirst<VEX_GameController>();
  if (!manager_) manager_ = world.FindFirst<LevelManager>();
  VEX_GameController* level = level_.Get();
  if (!level) return;
  const double now = world.time().gameTime();
  const std::string objective = TextOf(level->Game_Elements.InstructionText);
  if (!objective.empty() && objective != objective_) {
    objective_ = objective;
    std::printf("[%6.1f s] level %d, objective: %s\n", now, level->currentLevel, objective.c_str());
  }
  if (const LevelManager* manager = manager_.Get(); manager && manager->CoinsCOunt != coins_) {
    coins_ = manager->CoinsCOunt;
    if (coins_ > 0) std::printf("[%6.1f s] coins collected: %d\n", now, coins_);
  }
  if (resultAt_ < 0) {
    const bool won = Shown(level->Game_Elements.LevelComplete);
    if (!won && !Shown(level->Game_Elements.LevelFailed)) return;
    resultAt_ = now;
    std::printf("[%6.1f s] result: level %d %s, %d coins collected\n", now, level->currentLevel,
                won ? "won" : "lost", coins_ < 0 ? 0 : coins_);
  } else if (now - resultAt_ >= kPaySeconds) {
    std::printf("[%6.1f s] balance: %d coins\n", now,
                SaveData::Instance ? SaveData::Instance->Coins : 0);
    finished_ = true;
  }
}

}  // namespace app
