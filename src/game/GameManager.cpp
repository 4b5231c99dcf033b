// GameManager: state, forwarding to the level controller, and the process reset.
#include "game/GameManager.h"

#include "game/LevelControllerLink.h"
#include "platform/core/Log.h"
#include "platform/core/ProcessStatics.h"
#include "platform/core/World.h"

// Holds one lazily created state object for the process and passes level events on to the level
// controller of the current world. Tasks and losses first change the state here and then call
// OnLevelCheck, so the controller sees the new values. Timer and player calls are forwarded
// unchanged. With no controller present the state still changes and the forwarding is skipped.
const platform::EnumInfo& DescribeEnum(GameState*) {
  static const platform::EnumInfo info{"GameState", {{"PAUSED", 0}, {"PLAYING", 1}, {"END", 2}}};
  return info;
}

namespace {
GameManager* g_instance = nullptr;

// A fresh process has no game manager; the next use creates one with the initial values.
const bool g_gameManagerRegistered = platform::ProcessStatics::Register("GameManager", [] {
  // A reference obtained from Instance before this reset dangles afterwards, so callers should
  // fetch it again instead of keeping it.
  delete g_instance;
  g_instance = nullptr;
});
}  // namespace

GameManager& GameManager::Instance() {
  if (!g_instance) g_instance = new GameManager();
  return *g_instance;
}

// Searches anew on each call and caches nothing, so a scene change cannot leave a stale pointer.
// The result is null without a world, a tagged object or the component on it.
LevelControllerLink* GameManager::Controller() {
  platform::World* world = platform::World::Current();
  if (!world) return nullptr;
  platform::GameObject* go = world->FindWithTag("GameController");
  return go ? go->GetComponent<LevelControllerLink>() : nullptr;
}

void GameManager::TaskComplete() {
  // The count stops at 0, but the controller is asked to check even then.
  if (Objectives >= 1) --Objectives;
  if (LevelControllerLink* c = Controller()) c->OnLevelCheck(0);
}

void GameManager::GameLoose(int reasonIndex) {
  // The status text is the guard: further losses are ignored until GameStatus is given another
  // value.
  if (GameStatus == "Loose") {
    platform::Log::Warning("Game loose being called multiple times !");
    return;
  }
  // Both marks are set before the controller is told, so a GameLoose call made from inside
  // OnLevelCheck ends at the guard above.
  fail = true;
  GameStatus = "Loose";
  if (LevelControllerLink* c = Controller()) c->OnLevelCheck(reasonIndex);
}

bool GameManager::LevelEnded() const {
  const LevelControllerLink* c = Controller();
  return c != nullptr && c->LevelEnded();
}

void GameManager::PauseTimer() {
  if (LevelControllerLink* c = Controller()) c->SetTimerPaused(true);
}

void GameManager::ResumeTimer() {
  if (LevelControllerLink* c = Controller()) c->SetTimerPaused(false);
}

void GameManager::SwitchPlayer(int index, bool isActive) {
  if (LevelControllerLink* c = Controller()) c->SwitchPlayer(index, isActive);
}

void GameManager::UpdateInventory(std::string_view itemKey, int amount) {
  platform::Log::Info("Inventory: ", itemKey, " +", amount);
}

void GameManager::Reflect(platform::FieldVisitor& v) {
  v("currentGameState", currentGameState);
  v("PetrolFilling", PetrolFilling);
  v("_videosCount1", _videosCount1);
  v("_videosCount2", _videosCount2);
  v("_videosCount3", _videosCount3);
  v("Drag", Drag);
  v("Crash", Crash);
  v("PlayerRotation", PlayerRotation);
  v("Initialized", Initialized);
  v("onFreeMode", onFreeMode);
  v("CurrentLevel", CurrentLevel);
  v("CurrentPlayer", CurrentPlayer);
  v("CurrentEnvironment", CurrentEnvironment);
  v("GameStatus", GameStatus);
  v("fail", fail);
  v("TimeStart", TimeStart);
  v("Objectives", Objectives);
  v("SessionStatus", SessionStatus);
  v("SessionAd", SessionAd);
}
