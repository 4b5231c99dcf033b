// GameTutorial: a short tutorial a level may carry — messages shown one after another on a
// panel; each is dismissed by its own control, and 3 s after the last one the tutorial counts
// as one task done.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

class GameTutorial : public platform::Component {
  STUNT_COMPONENT(GameTutorial, platform::Component)

 public:
  static void Describe(platform::TypeBuilder<GameTutorial>& t);
  void Reflect(platform::FieldVisitor& v) override;

  /// Shows the panel with message 0.
  void OnStart() override;
  /// Dismisses message `index` - 1 when `index` is the next one expected; 3 s later shows
  /// message `index`, or, after the last message, reports the task done.
  void ShowInstruction(int index);

  /// The messages, in order.
  std::vector<platform::Ref<platform::GameObject>> Instruction;
  platform::Ref<platform::GameObject> MsgPanel;
  /// A message is up and waits for its control.
  bool nextMsg = false;
  /// Number of the next expected message.
  int x = 0;

 private:
  platform::Routine NextMessage(int index);
};
