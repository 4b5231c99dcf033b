// Ref<T>: a weak handle to a game object or component. It reads as null once the target is
// destroyed, so "if the object exists" is just `if (ref)`. Every cross-object reference and
// every static `Instance` held by game code is a Ref.
#pragma once

#include <type_traits>

#include "platform/core/Object.h"

namespace platform {

/// Untyped part of a Ref, used by reflection and the scene loader.
class RefBase {
 public:
  Handle handle() const { return handle_; }
  Object* GetObject() const { return Object::Resolve(handle_); }
  void Reset() { handle_ = {}; }

 protected:
  friend class RefAccess;
  Handle handle_;
};

/// Lets the engine's loaders point a reflected reference at an object.
class RefAccess {
 public:
  static void Set(RefBase& ref, Handle h) { ref.handle_ = h; }
};

template <class T>
class Ref : public RefBase {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) { handle_ = target ? static_cast<const Object*>(target)->handle() : Handle{}; }
  template <class U>
  requires std::is_base_of_v<T, U> Ref(const Ref<U>& other) { handle_ = other.handle(); }

  /// The target, or null when it is gone.
  T* Get() const { return static_cast<T*>(Object::Resolve(handle_)); }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }

  bool operator==(const Ref& other) const { return handle_ == other.handle_; }
  bool operator==(const T* other) const { return Get() == other; }
  bool operator==(std::nullptr_t) const { return Get() == nullptr; }
};

}  // namespace platform
