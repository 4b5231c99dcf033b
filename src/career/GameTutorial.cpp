// GameTutorial: the message sequence and its task.
#include "career/GameTutorial.h"

#include "game/GameManager.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

// Steps through tutorial messages one at a time: ShowInstruction closes the current one, and
// NextMessage opens the following one after a pause or completes the task after the last.
STUNT_REGISTER_COMPONENT(GameTutorial, "GameTutorial")

namespace {
constexpr double kMessageGap = 3;

}  // namespace

void GameTutorial::Describe(platform::TypeBuilder<GameTutorial>& t) {
  t.Method("ShowInstruction", &GameTutorial::ShowInstruction);
}

void GameTutorial::Reflect(platform::FieldVisitor& v) {
  Super::Reflect(v);
  v("Instruction", Instruction);
  v("MsgPanel", MsgPanel);
  v("nextMsg", nextMsg);
  v("x", x);
}

void GameTutorial::OnStart() {
  Show(MsgPanel, true);
  if (Instruction.empty()) {
    platform::Log::Error("GameTutorial: no messages have been assigned in the inspector !");
  } else {
    Show(Instruction[0], true);
  }
  nextMsg = true;
  x = 1;
}

void GameTutorial::ShowInstruction(int index) {
  // `x` is the 1-based number of the message on display. Repeats, skipped numbers and calls during
  // the gap are ignored.
  if (!nextMsg || index != x) return;
  x = index + 1;
  world().time().SetTimeScale(1);
  Show(MsgPanel, false);
  if (index - 1 >= 0 && index - 1 < static_cast<int>(Instruction.size())) {
    Show(Instruction[index - 1], false);
  }
  nextMsg = false;
  StartRoutine(NextMessage(index));
}

platform::Routine GameTutorial::NextMessage(int index) {
  co_await platform::Seconds(kMessageGap);
  const int count = static_cast<int>(Instruction.size());
  // With three messages, index 1 hides entry 0 and later shows entry 1, while index 3 hides entry
  // 2 and completes the task.
  if (index == count) {
    GameManager::Instance().TaskComplete();
    co_return;
  }
  Show(MsgPanel, true);
  if (index < count) Show(Instruction[index], true);
  nextMsg = true;
}
