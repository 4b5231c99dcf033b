// Button: a selectable that runs its click listeners: handlers added in code (`onClick`) and
// listeners written in content, each naming a target object, a component type, a method of
// that type's method table and an optional argument (text, converted to the method's
// parameter). Content listeners are checked and bound when the scene is read, so a click does
// no name look-up; a listener that cannot be bound is logged and left out.
//
// A button held down (a fire button, a side button) also runs its press listeners when the
// pointer goes down on it and its release listeners when the pointer lets go, wherever that
// is, or when the button is hidden while held; `onPress` / `onRelease` are the code handlers.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/ui/Selectable.h"

namespace platform {

struct ButtonListener {
  Ref<GameObject> target;
  /// Component type name, e.g. "VEX_MainMenu".
  std::string component;
  std::string method;
  /// Empty for a method without a parameter.
  std::string argument;
  void Reflect(FieldVisitor& v);
};

class Button : public Selectable {
  STUNT_COMPONENT(Button, Selectable)

 public:
  static void Describe(TypeBuilder<Button>& t);
  void Reflect(FieldVisitor& v) override;
  void OnCreate() override;
  void OnPointerClick() override { Invoke(); }
  void OnPointerDown() override { Press(); }
  void OnPointerUp() override { Release(); }
  void OnDisable() override { Release(); }

  /// Handlers added in code; run after the content listeners.
  Event<> onClick;
  Event<> onPress;
  Event<> onRelease;
  /// Listeners from content (bound on load; call Rebind after changing them in code).
  std::vector<ButtonListener> listeners;
  std::vector<ButtonListener> pressListeners;
  std::vector<ButtonListener> releaseListeners;

  /// Clicks the button as the pointer would: only when it is interactable. False otherwise.
  bool Click();
  /// Runs every listener, interactable or not.
  void Invoke();
  /// Holds the button down as the pointer (or a key) would: only when it is interactable and
  /// not held already. False otherwise.
  bool Press();
  /// Lets go of a held button; nothing when it is not held.
  void Release();
  bool held() const { return held_; }
  /// Drops the handlers added in code (content listeners stay, as authored).
  void RemoveAllListeners() { onClick.Clear(); }
  /// Binds `listeners` again; returns the number that could not be bound.
  int Rebind();
  /// Why click listener `i` cannot be bound ("" when it can); the method goes to `method`.
  std::string ListenerProblem(size_t i, const Method** method = nullptr) const;
  /// Why a listener of this button (click, press or release) cannot be bound.
  std::string ListenerProblem(const ButtonListener& l, const Method** method = nullptr) const;

 private:
  struct Bound {
    Ref<Component> target;
    const Method* method = nullptr;
    MethodArg arg;
  };
  void ClickByName() { Click(); }
  void PressByName() { Press(); }
  int Bind(const std::vector<ButtonListener>& from, const char* kind, std::vector<Bound>& to);
  void Run(const std::vector<Bound>& handles);

  std::vector<Bound> bound_;
  std::vector<Bound> boundPress_;
  std::vector<Bound> boundRelease_;
  bool boundOnce_ = false;
  bool held_ = false;
};

}  // namespace platform
