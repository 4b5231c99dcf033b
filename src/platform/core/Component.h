// Component: behaviour attached to a game object. Override the callbacks you need, in the
// public section of your class:
//   OnCreate    once, when the object is first active (scene load or Instantiate)
//   OnEnable    right after OnCreate when enabled, and whenever it is switched on again
//   OnStart     once, before the first OnFrame (at the start of the next frame)
//   OnFrame / OnPhysicsStep / OnAfterFrame   every frame / physics step / after the frame
//   OnDisable   when disabled, deactivated or destroyed; OnDestroy once, at the end
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/ComponentType.h"
#include "platform/core/Object.h"
#include "platform/core/Reflection.h"
#include "platform/core/Routine.h"

namespace platform {

class GameObject;
class Transform;
class World;
class Collider;
struct Collision;

class Component : public Object {
 public:
  Component() = default;
  ~Component() override;

  using ComponentClass = Component;
  static const ComponentType& StaticType();
  virtual const ComponentType& Type() const { return StaticType(); }

  GameObject& gameObject() const { return *gameObject_; }
  Transform& transform() const;
  World& world() const;

  bool enabled() const { return enabled_; }
  /// Switches the component on or off (OnEnable / OnDisable when its object is active).
  void SetEnabled(bool on);
  /// Enabled and on an object that is active in the hierarchy.
  bool isActiveAndEnabled() const;
  /// The callbacks its type overrides (`kUsesFrame` ...), kept with it for dispatch.
  uint32_t callbacks() const { return callbacks_; }

  // Lifecycle.
  virtual void OnCreate() {}
  virtual void OnEnable() {}
  virtual void OnStart() {}
  virtual void OnFrame() {}
  virtual void OnPhysicsStep() {}
  virtual void OnAfterFrame() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter(Collider&) {}
  virtual void OnTriggerStay(Collider&) {}
  virtual void OnTriggerExit(Collider&) {}
  virtual void OnCollisionEnter(const Collision&) {}
  virtual void OnCollisionStay(const Collision&) {}
  virtual void OnCollisionExit(const Collision&) {}
  virtual void OnApplicationPause(bool) {}
  virtual void OnApplicationFocus(bool) {}

  /// Lists the fields content may set; derived classes call their base's Reflect first.
  virtual void Reflect(FieldVisitor&) {}

  // Calls by name through the method table, in scaled game time.
  void Schedule(std::string_view method, float delay);
  void ScheduleRepeating(std::string_view method, float delay, float interval);
  void CancelScheduled();
  void CancelScheduled(std::string_view method);
  bool IsScheduled(std::string_view method) const;
  /// Calls the method on every component of this object that has it.
  void SendMessage(std::string_view method, const MethodArg& arg = {}) const;
  /// Calls a method of this component by name; false (and a log line) if there is none.
  bool Call(std::string_view method, const MethodArg& arg = {});

  // Routines owned by this component.
  RoutineId StartRoutine(Routine routine);
  RoutineId StartRoutine(std::string_view method, const MethodArg& arg = {});
  void StopRoutine(RoutineId id);
  void StopAllRoutines();

  // Conveniences that forward to the object.
  template <class T>
  T* GetComponent() const;
  bool CompareTag(std::string_view tag) const;

 private:
  friend class GameObject;
  friend class World;
  friend class SceneLoader;
  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
  bool created_ = false;  // OnCreate has run
  bool live_ = false;     // OnEnable has run and OnDisable has not
  bool started_ = false;  // OnStart has run
  bool destroying_ = false;
  bool startQueued_ = false;
  uint32_t callbacks_ = 0;
  int32_t slots_[3] = {-1, -1, -1};  // places in the world's callback lists
};

template <class T>
ComponentType ComponentType::Make(std::string name) {
  uint32_t bits = 0;
  if constexpr (!std::is_same_v<decltype(&T::OnFrame), void (Component::*)()>) bits |= kUsesFrame;
  if constexpr (!std::is_same_v<decltype(&T::OnPhysicsStep), void (Component::*)()>)
    bits |= kUsesPhysicsStep;
  if constexpr (!std::is_same_v<decltype(&T::OnAfterFrame), void (Component::*)()>)
    bits |= kUsesAfterFrame;
  if constexpr (!std::is_same_v<decltype(&T::OnTriggerEnter), void (Component::*)(Collider&)> ||
                !std::is_same_v<decltype(&T::OnTriggerStay), void (Component::*)(Collider&)> ||
                !std::is_same_v<decltype(&T::OnTriggerExit), void (Component::*)(Collider&)>)
    bits |= kUsesTriggers;
  using CollisionFn = void (Component::*)(const Collision&);
  if constexpr (!std::is_same_v<decltype(&T::OnCollisionEnter), CollisionFn> ||
                !std::is_same_v<decltype(&T::OnCollisionStay), CollisionFn> ||
                !std::is_same_v<decltype(&T::OnCollisionExit), CollisionFn>)
    bits |= kUsesCollisions;
  Factory factory = nullptr;
  if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
    factory = []() -> std::unique_ptr<Component> { return std::make_unique<T>(); };
  }
  ComponentType type(std::move(name), &T::Super::StaticType(), factory, bits);
  type.cppType_ = &typeid(T);
  if constexpr (DescribesMethods<T>) {
    TypeBuilder<T> builder(type);
    T::Describe(builder);
  }
  return type;
}

namespace detail {
/// T declares its own type (STUNT_COMPONENT), so look-ups can test the type instead of casting.
template <class T>
concept DeclaresComponentType = requires {
  typename T::ComponentClass;
}
&&std::is_same_v<typename T::ComponentClass, T>;

template <class T>
const ComponentType* RefTargetType() {
  if constexpr (std::is_same_v<T, GameObject>) {
    return nullptr;
  } else {
    return &T::StaticType();
  }
}
}  // namespace detail

}  // namespace platform

#define STUNT_CONCAT_INNER(a, b) a##b
#define STUNT_CONCAT(a, b) STUNT_CONCAT_INNER(a, b)

/// Declares a component class's type information; put it first in the class body.
#define STUNT_COMPONENT(T, BaseT)                          \
 public:                                                   \
  using Super = BaseT;                                     \
  using ComponentClass = T;                                \
  static const ::platform::ComponentType& StaticType();    \
  const ::platform::ComponentType& Type() const override { \
    return StaticType();                                   \
  }

/// Defines and registers a component type under its game name; use in the class's source file,
/// inside the class's namespace.
#define STUNT_REGISTER_COMPONENT(T, GameName)                                                   \
  const ::platform::ComponentType& T::StaticType() {                                            \
    static const ::platform::ComponentType type = ::platform::ComponentType::Make<T>(GameName); \
    return type;                                                                                \
  }                                                                                             \
  [[maybe_unused]] static const bool STUNT_CONCAT(stunt_registered_, __COUNTER__) =             \
      ::platform::ComponentType::Register(T::StaticType(), __FILE__);
