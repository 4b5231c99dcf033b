// HeadlessDemo: the stand-in player's presses and the running report.
#include "HeadlessDemo.h"

#include <cstdio>
#include <string_view>

#include "ObjectPath.h"
#include "career/LevelManager.h"
#include "career/VEX_GameController.h"
#include "persistence/SaveData.h"
#include "persistence/Scenes.h"
#include "persistence/VEX_ConsentScript.h"
#include "platform/core/Log.h"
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
/// Seconds between two reports of the coins collected.
constexpr double kCoinReport = 2;

// A null label reads as empty text, which ReportLevel treats as having no objective yet.
const char* TextOf(const platform::Ref<platform::Text>& label) {
  return label ? label->text().c_str() : "";
}

bool Shown(const platform::Ref<platform::GameObject>& object) {
  return object && object->activeInHierarchy();
}

}  // namespace

/// The log's warnings and errors, printed as they come.
class HeadlessDemo::Problems : public platform::LogSink {
 public:
  void Write(platform::LogLevel level, std::string_view text) override {
    // Only warnings and errors go through, so the report is not buried in information lines.
    if (level == platform::LogLevel::Info) return;
    // A string_view need not end in a null character, so the length is passed along with the
    // pointer.
    std::printf("%s: %.*s\n", level == platform::LogLevel::Error ? "error" : "warning",
                static_cast<int>(text.size()), text.data());
    std::fflush(stdout);
  }
};

HeadlessDemo::HeadlessDemo(std::string consent)
    : problems_(std::make_shared<Problems>()), consent_(std::move(consent)) {
  // The console is turned off because the sink added next prints the lines that matter; with both
  // on, those would appear twice.
  platform::Log::SetConsole(false);
  platform::Log::AddSink(problems_);
}

HeadlessDemo::~HeadlessDemo() {
  platform::Log::RemoveSink(problems_.get());
}

void HeadlessDemo::Say(const platform::World& world, const std::string& line) const {
  std::printf("[%6.1f s] %s\n", world.time().gameTime(), line.c_str());
  std::fflush(stdout);
}

// A new scene is noted before anything acts on it, so Act works with the right scene_ and with
// cleared references. Scenes are told apart by name.
void HeadlessDemo::Step(platform::World& world) {
  if (finished_) return;
  if (world.activeScene().name() != scene_) OnScene(world);
  Act(world);
}

void HeadlessDemo::OnScene(platform::World& world) {
  scene_ = world.activeScene().name();
  Say(world, "scene " + scene_);
  // The level and manager found so far belong to the scene just left, so ReportLevel has to look
  // them up again.
  level_ = nullptr;
  manager_ = nullptr;
  objective_.clear();
  // With -1 even a first count of 0 differs and is reported.
  coins_ = -1;
  coinsToldAt_ = -1;
}

void HeadlessDemo::Act(platform::World& world) {
  // A press spans two steps, down in one and up in the next. The release comes before any look at
  // the scene, so the pointer is let go even if the press has already changed the scene.
  if (pressing_) {
    world.input().ReportPointer(pressedAt_, false);
    pressing_ = false;
    settle_ = kSettleFrames;
    return;
  }
  // The level scene returns before the settle countdown, so the autopilot and the report get every
  // frame here.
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
  // The dialog may open some frames after the scene starts, so this is tried again on each free
  // frame until an answer has been given.
  if (consentAnswered_ || consent_ == "ask") return;
  VEX_ConsentScript* consent = world.FindFirst<VEX_ConsentScript>();
  if (consent == nullptr || !consent->IsAsking()) return;
  Say(world, "consent dialog answered: " + consent_);
  // Any value other than "yes" or "ask" counts as a refusal.
  if (consent_ == "yes") {
    consent->Yes();
  } else {
    consent->No();
  }
  consentAnswered_ = true;
}

// Returning false has no side effects, so a caller may try another button at once or the same one
// on a later frame.
bool HeadlessDemo::Press(platform::World& world, const char* path) {
  std::string error;
  platform::GameObject* object = FindObject(world, path, error);
  auto* button = object ? object->GetComponent<platform::Button>() : nullptr;
  auto* rect = object ? object->GetComponent<platform::RectTransform>() : nullptr;
  auto* ui = world.GetSystem<platform::UiSystem>();
  if (!button || !rect || !ui || !object->activeInHierarchy()) return false;
  const platform::Vector2 at = rect->screenRect().center();
  // The button must be what the UI finds at its own centre. Something covering it, or a button not
  // yet taking presses, ends the attempt here; this is how Play waits behind the news.
  if (ui->HitTest(at) != button) return false;
  Say(world, std::string("press ") + path);
  world.input().ReportPointer(at, true);
  // Kept so that the release lands on the same point even if the button moves meanwhile.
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
    Say(world, "level " + std::to_string(level->currentLevel) + ", objective: " + objective);
  }
  const LevelManager* manager = manager_.Get();
  // Changes inside the two seconds are merged: after a report at 10.0 s, counts of 3 at 10.5 s and
  // 5 at 11.5 s give one line at 12.0 s, saying 5.
  if (manager && manager->CoinsCOunt != coins_ && now - coinsToldAt_ >= kCoinReport) {
    coins_ = manager->CoinsCOunt;
    coinsToldAt_ = now;
    Say(world, "coins collected: " + std::to_string(coins_));
  }
  // A negative resultAt_ means no result has been seen. The first branch stores the time once, and
  // later frames only wait: a result at 50.0 s has its balance told from 54.0 s on.
  if (resultAt_ < 0) {
    const bool won = Shown(level->Game_Elements.LevelComplete);
    if (!won && !Shown(level->Game_Elements.LevelFailed)) return;
    resultAt_ = now;
    const int coins = manager ? manager->CoinsCOunt : 0;
    Say(world, "result: level " + std::to_string(level->currentLevel) + (won ? " won" : " lost") +
                   ", " + std::to_string(coins) + " coins collected");
  } else if (now - resultAt_ >= kPaySeconds) {
    Say(world, "balance: " + std::to_string(SaveData::Instance ? SaveData::Instance->Coins : 0) +
                   " coins");
    // From here on Step returns at once, so nothing more is pressed or reported.
    finished_ = true;
  }
}

}  // namespace app
