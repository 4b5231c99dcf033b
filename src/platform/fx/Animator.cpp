// Animator: states, parameters and transitions.
#include "platform/fx/Animator.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace platform {

// Runs a state machine in which each state plays one clip. OnCreate resolves the names in states
// and transitions to indexes once, filling targets_, next_, links_ and parameters_, and enters the
// starting state. Callers then set parameters, and OnFrame takes at most one matching link,
// advances the current clip and follows the state's next when a Once clip ends. Since these tables
// hold indexes, states must not be reordered or removed after OnCreate.
STUNT_REGISTER_COMPONENT(Animator, "Animator")

void AnimatorState::Reflect(FieldVisitor& v) {
  v("name", name);
  v("clip", clip);
  v("speed", speed);
  v("next", next);
}

void AnimatorTransition::Reflect(FieldVisitor& v) {
  v("from", from);
  v("to", to);
  v("trigger", trigger);
  // The content key is a C++ keyword, so the member needs another name.
  v("bool", boolean);
  v("value", value);
}

void Animator::Describe(TypeBuilder<Animator>& t) {
  t.Method("Play", &Animator::PlayByName);
  t.Method("SetTrigger", &Animator::TriggerByName);
}

void Animator::Reflect(FieldVisitor& v) {
  v("states", states);
  v("transitions", transitions);
  v("defaultState", defaultState);
  v("speed", speed);
}

int Animator::StateIndex(std::string_view name) const {
  for (size_t i = 0; i < states.size(); ++i) {
    if (states[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

// A name already known returns its existing index, so transitions naming the same parameter share
// one value. New parameters start false.
int Animator::AddParameter(const std::string& name, bool trigger) {
  for (size_t i = 0; i < parameters_.size(); ++i) {
    if (parameters_[i].name == name) return static_cast<int>(i);
  }
  parameters_.push_back({name, false, trigger});
  return static_cast<int>(parameters_.size()) - 1;
}

// Clips are bound before Enter at the end, because Enter poses the first frame through targets_.
void Animator::OnCreate() {
  targets_.resize(states.size());
  // -1 means no follower; an unknown next name leaves the same value after the log line.
  next_.assign(states.size(), -1);
  for (size_t i = 0; i < states.size(); ++i) {
    states[i].clip.Bind(gameObject(), targets_[i]);
    if (!states[i].next.empty()) {
      next_[i] = StateIndex(states[i].next);
      if (next_[i] < 0) {
        Log::Error("Animator on ", gameObject().path(), ": state ", states[i].name,
                   " goes on to unknown state ", states[i].next);
      }
    }
  }
  for (const AnimatorTransition& t : transitions) {
    Link l;
    // -1 stands for any state. An unknown name gives -1 too, so the check below rejects it before
    // it can pass for an any-state link.
    l.from = t.from.empty() ? -1 : StateIndex(t.from);
    l.to = StateIndex(t.to);
    // The two empty() results are equal when both names are given or neither is, so exactly one
    // must be set.
    if (l.to < 0 || (!t.from.empty() && l.from < 0) || (t.trigger.empty() == t.boolean.empty())) {
      Log::Error("Animator on ", gameObject().path(), ": transition ", t.from, " -> ", t.to,
                 " needs known states and one trigger or bool");
      continue;
    }
    l.trigger = !t.trigger.empty();
    l.parameter = AddParameter(l.trigger ? t.trigger : t.boolean, l.trigger);
    l.value = t.value;
    // Links keep the order of transitions, and that order is their priority in OnFrame.
    links_.push_back(l);
  }
  if (!states.empty()) {
    const int first = defaultState.empty() ? 0 : StateIndex(defaultState);
    if (first < 0) Log::Error("Animator on ", gameObject().path(), ": no state ", defaultState);
    // An unknown default falls back to the first state, so an animator with states starts in one.
    Enter(first < 0 ? 0 : first);
  }
}

// Poses the clip's start at once, so no frame shows the new state with the old pose. Entering the
// current state restarts it.
void Animator::Enter(int state) {
  current_ = state;
  time_ = 0;
  if (state >= 0) states[size_t(state)].clip.Apply(0, targets_[size_t(state)]);
}

// Jumps straight to the state without consulting links or parameters; an unknown name leaves the
// current state running.
bool Animator::Play(std::string_view state) {
  const int i = StateIndex(state);
  if (i < 0) {
    Log::Error("Animator on ", gameObject().path(), " has no state '", state, "'");
    return false;
  }
  Enter(i);
  return true;
}

const std::string& Animator::currentState() const {
  // The function returns a reference, so the empty result needs storage that outlives the call.
  static const std::string none;
  return current_ >= 0 ? states[size_t(current_)].name : none;
}

int Animator::ParameterIndex(std::string_view name) const {
  for (size_t i = 0; i < parameters_.size(); ++i) {
    if (parameters_[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

// The range check lets the overload by name pass on the -1 of an unknown parameter. The value
// stays set until a transition uses it or it is cleared, so a trigger can wait for a later state.
void Animator::SetTrigger(int p) {
  if (p >= 0 && size_t(p) < parameters_.size()) parameters_[size_t(p)].value = true;
}

void Animator::SetBool(int p, bool value) {
  if (p >= 0 && size_t(p) < parameters_.size()) parameters_[size_t(p)].value = value;
}

void Animator::SetTrigger(std::string_view name) {
  const int p = ParameterIndex(name);
  if (p < 0) Log::Warning("Animator on ", gameObject().path(), " has no trigger ", name);
  SetTrigger(p);
}

void Animator::ResetTrigger(std::string_view name) {
  const int p = ParameterIndex(name);
  if (p >= 0) parameters_[size_t(p)].value = false;
}

void Animator::SetBool(std::string_view name, bool value) {
  const int p = ParameterIndex(name);
  if (p < 0) Log::Warning("Animator on ", gameObject().path(), " has no bool ", name);
  SetBool(p, value);
}

bool Animator::GetBool(std::string_view name) const {
  const int p = ParameterIndex(name);
  return p >= 0 && parameters_[size_t(p)].value;
}

// The first link that matches wins, and the search stops there even if others match too.
void Animator::OnFrame() {
  for (const Link& l : links_) {
    if (l.from >= 0 && l.from != current_) continue;
    Parameter& p = parameters_[size_t(l.parameter)];
    // A trigger link needs its parameter set; a bool link needs it equal to the link's value, so
    // value false fires while the bool is false.
    if (l.trigger ? !p.value : p.value != l.value) continue;
    if (l.trigger) p.value = false;  // a trigger is used up by the transition it fires
    // A bool condition can hold for many frames, and re-entering the current state each time would
    // pin its clip at the start. A trigger is used up once, so it may restart the state.
    if (l.to != current_ || l.trigger) Enter(l.to);
    break;
  }
  if (current_ < 0) return;
  const size_t i = size_t(current_);
  const AnimationClip& c = states[i].clip;
  // A state entered above already advances by this frame's delta.
  time_ += world().time().deltaTime() * speed * states[i].speed;
  c.Apply(c.WrapTime(time_), targets_[i]);
  // Time past the end is dropped: with a duration of 1 and time_ at 1.1, the next state starts at
  // 0. Without a follower the state stays current and holds its last pose, while links can still
  // leave it.
  if (c.wrapMode == WrapMode::Once && time_ >= c.duration() && next_[i] >= 0) Enter(next_[i]);
}

}  // namespace platform
