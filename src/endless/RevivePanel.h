// RevivePanel: the endless mode's revive offer. While shown it counts its time down on a label
// and a ring; when the time is used up it gives way to the game-over panel. The time left is
// never reset within the scene: it carries over from one end of a run to the next.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

class RevivePanel : public platform::Component {
  STUNT_COMPONENT(RevivePanel, platform::Component)

 public:
  /// A full ring empties in this many seconds.
  static constexpr float kRingSeconds = 5;

  void Reflect(platform::FieldVisitor& v) override;
  void OnEnable() override;
  void OnFrame() override;

  platform::Ref<platform::Text> counterText;
  platform::Ref<platform::Image> CounterFiller;
  /// Seconds left to decide.
  float CounterTime = 5;
  bool StartTime = false;

 private:
  int shownSeconds_ = -1;
};
