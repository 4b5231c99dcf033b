// TestProbe: a component that writes every callback it receives into a journal, and carries one
// field of each reflected kind, for the engine's own tests.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Template.h"

namespace stunt::test {

enum class ProbeMode { Idle = 0, Busy = 3 };
const platform::EnumInfo& DescribeEnum(ProbeMode*);

struct ProbeReward {
  std::string name;
  int amount = 0;
  void Reflect(platform::FieldVisitor& v) {
    v("name", name);
    v("amount", amount);
  }
};

/// Every journal line is "label:Event".
std::vector<std::string>& Journal();

class TestProbe : public platform::Component {
  STUNT_COMPONENT(TestProbe, platform::Component)

  static void Describe(platform::TypeBuilder<TestProbe>& t);
  void Reflect(platform::FieldVisitor& v) override;

  void OnCreate() override { Note("OnCreate"); }
  void OnEnable() override { Note("OnEnable"); }
  void OnStart() override { Note("OnStart"); }
  void OnFrame() override;
  void OnPhysicsStep() override;
  void OnAfterFrame() override;
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }

  void Ping() { Note("Ping"); }
  void Add(int n) { count += n; }
  void Say(std::string text) { Note("Say " + text); }
  platform::Routine Wait(float seconds);

  void Note(const std::string& event) { Journal().push_back(label + ":" + event); }

  std::string label = "probe";
  int count = 0;
  float speed = 1.5f;
  bool recordFrames = false;  // journal OnFrame / OnPhysicsStep / OnAfterFrame too
  ProbeMode mode = ProbeMode::Idle;
  platform::Ref<platform::GameObject> target;
  platform::Ref<TestProbe> peer;
  ProbeReward reward;
  std::vector<ProbeReward> rewards;
  std::vector<int> levels;
  platform::TemplateRef spawn;
  int frames = 0;
  int physicsSteps = 0;
};

}  // namespace stunt::test
