// Button: binding content listeners to method tables and running them.
#include "platform/ui/Button.h"

#include "platform/core/FieldReader.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace platform {

// Turns listeners written as names into bound handles and runs them on click, press and release.
// Reading the fields from a scene, or failing that creation or first use, triggers Rebind, which
// checks each listener and stores its component, method and converted argument. Click, Press and
// Release then run the stored handles first and the code handlers after them. The held flag pairs
// each release with an earlier press, and changes to the listener lists take effect only after
// another Rebind.
STUNT_REGISTER_COMPONENT(Button, "Button")

void ButtonListener::Reflect(FieldVisitor& v) {
  v("target", target);
  v("component", component);
  v("method", method);
  v("argument", argument);
}

void Button::Describe(TypeBuilder<Button>& t) {
  t.Method("Click", &Button::ClickByName)
      .Method("Press", &Button::PressByName)
      .Method("Release", &Button::Release);
}

void Button::Reflect(FieldVisitor& v) {
  Selectable::Reflect(v);
  v("listeners", listeners);
  v("pressListeners", pressListeners);
  v("releaseListeners", releaseListeners);
  // Reading a scene binds at once, so a broken listener is reported at load even when the
  // button sits in a hidden panel.
  if (auto* reader = dynamic_cast<FieldReader*>(&v); reader && reader->error().empty()) Rebind();
}

void Button::OnCreate() {
  // Covers a button made in code, whose fields no FieldReader has read.
  if (!boundOnce_) Rebind();
}

std::string Button::ListenerProblem(size_t i, const Method** method) const {
  return ListenerProblem(listeners[i], method);
}

// Checks run in the order of the look-ups: target object, component type, component on the target,
// method, then argument. The first failure is returned as text that completes a log line, and
// `method` is written only on success.
std::string Button::ListenerProblem(const ButtonListener& l, const Method** method) const {
  GameObject* target = l.target.Get();
  if (!target) return "has no target object";
  const ComponentType* type = ComponentType::Find(l.component);
  if (!type) return "names an unknown component type";
  Component* c = target->GetComponent(*type);
  if (!c) return "targets " + target->path() + ", which has no such component";
  const Method* m = c->Type().FindMethod(l.method);
  if (!m) return "names a method that is not in the method table";
  if (m->arg == ArgKind::None) {
    if (!l.argument.empty()) return "gives an argument to a method that takes none";
  } else {
    MethodArg arg;
    if (!ConvertArg(MethodArg(l.argument), m->arg, arg)) {
      return "has an argument '" + l.argument + "' the method cannot take";
    }
  }
  if (method) *method = m;
  return "";
}

int Button::Rebind() {
  boundOnce_ = true;
  return Bind(listeners, "click", bound_) + Bind(pressListeners, "press", boundPress_) +
         Bind(releaseListeners, "release", boundRelease_);
}

int Button::Bind(const std::vector<ButtonListener>& from, const char* kind,
                 std::vector<Bound>& to) {
  // Starting from an empty list makes a repeated bind replace the old handles instead of doubling
  // them.
  to.clear();
  int failed = 0;
  for (size_t i = 0; i < from.size(); ++i) {
    const ButtonListener& l = from[i];
    const Method* m = nullptr;
    if (std::string problem = ListenerProblem(l, &m); !problem.empty()) {
      Log::Error("Button ", gameObject().path(), ": ", kind, " listener ", i, " (", l.component,
                 ".", l.method, ") ", problem);
      ++failed;
      continue;
    }
    // ListenerProblem has just passed the same look-ups and conversion, so their results are used
    // here without another check.
    MethodArg arg;
    if (m->arg != ArgKind::None) ConvertArg(MethodArg(l.argument), m->arg, arg);
    Component* c = l.target->GetComponent(*ComponentType::Find(l.component));
    to.push_back({Ref<Component>(c), m, std::move(arg)});
  }
  return failed;
}

bool Button::Click() {
  if (!IsInteractable()) return false;
  Invoke();
  return true;
}

void Button::Invoke() {
  if (!boundOnce_) Rebind();
  Run(bound_);
  onClick.Invoke();
}

bool Button::Press() {
  if (held_ || !IsInteractable()) return false;
  if (!boundOnce_) Rebind();
  // Set before the listeners run, so a listener that calls Press again gets false and one that
  // calls Release finds the button held.
  held_ = true;
  Run(boundPress_);
  onPress.Invoke();
  return true;
}

void Button::Release() {
  if (!held_) return;
  // Cleared first, so a nested Release, for example from a listener that disables this button,
  // returns at once and the listeners run once per press.
  held_ = false;
  Run(boundRelease_);
  onRelease.Invoke();
}

void Button::Run(const std::vector<Bound>& handles) {
  // A listener may destroy this button or rebind it; run over a copy of each handle.
  const size_t n = handles.size();
  // The starting count keeps handles added during the run from being called, and the live size
  // stops the loop if a rebind shortens the list.
  for (size_t i = 0; i < n && i < handles.size(); ++i) {
    Bound b = handles[i];
    if (Component* c = b.target.Get()) {
      if (!b.method->invoke(*c, b.arg)) {
        Log::Error("Button ", gameObject().path(), ": ", c->Type().name(), ".", b.method->name,
                   " refused its argument");
      }
    }
  }
}

}  // namespace platform
