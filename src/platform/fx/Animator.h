// Animator: a small state machine whose states are named clips. Transitions fire on a trigger
// or when a bool parameter has a value, from one state or from any; a state whose clip ends
// (wrap Once) moves on to its `next` state when it names one. Parameter names are resolved to
// indices when the animator is created; use ParameterIndex for per-frame setting.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/fx/AnimationClip.h"

namespace platform {

struct AnimatorState {
  std::string name;
  AnimationClip clip;
  float speed = 1;
  /// State to play when this one's clip ends; empty stays.
  std::string next;
  void Reflect(FieldVisitor& v);
};

struct AnimatorTransition {
  /// Empty: from any state.
  std::string from;
  std::string to;
  /// A trigger parameter, or else a bool parameter that must equal `value`.
  std::string trigger;
  std::string boolean;
  bool value = true;
  void Reflect(FieldVisitor& v);
};

class Animator : public Component {
  STUNT_COMPONENT(Animator, Component)

 public:
  static void Describe(TypeBuilder<Animator>& t);
  void Reflect(FieldVisitor& v) override;
  void OnCreate() override;
  void OnFrame() override;

  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> transitions;
  /// Entered at creation; empty is the first state.
  std::string defaultState;
  /// Playback rate of every state.
  float speed = 1;

  /// Enters the state from its start; false (and a log line) when there is none.
  bool Play(std::string_view state);
  const std::string& currentState() const;
  bool IsInState(std::string_view state) const { return currentState() == state; }
  /// Seconds into the current state.
  float stateTime() const { return time_; }

  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;
  /// Index of a parameter for the per-frame setters; -1 when no transition uses it.
  int ParameterIndex(std::string_view name) const;
  void SetBool(int parameter, bool value);
  void SetTrigger(int parameter);

 private:
  struct Parameter {
    std::string name;
    bool value = false;
    bool trigger = false;
  };
  struct Link {
    int from = -1, to = -1, parameter = -1;
    bool value = true;
    bool trigger = false;
  };
  int StateIndex(std::string_view name) const;
  int AddParameter(const std::string& name, bool trigger);
  void Enter(int state);
  void PlayByName(std::string state) { Play(state); }
  void TriggerByName(std::string name) { SetTrigger(name); }

  std::vector<Parameter> parameters_;
  std::vector<Link> links_;
  std::vector<int> next_;
  std::vector<std::vector<Ref<GameObject>>> targets_;
  int current_ = -1;
  float time_ = 0;
};

}  // namespace platform
