// Object: the base of everything a Ref can point at (game objects and components). Each live
// object holds a slot in the process-wide handle table; destroying it bumps the slot's
// generation, so every handle to it reads as null from then on.
#pragma once

#include <cstdint>
#include <string>

namespace platform {

/// Index + generation of a slot in the handle table. The zero handle is null.
struct Handle {
  uint32_t index = 0;
  uint32_t generation = 0;
  bool operator==(const Handle&) const = default;
  explicit operator bool() const { return generation != 0; }
};

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  Handle handle() const { return handle_; }
  /// Process-unique id of the object (stable for its whole life).
  uint64_t id() const { return (uint64_t(handle_.generation) << 32) | handle_.index; }

  /// The live object behind a handle, or null when it was destroyed.
  static Object* Resolve(Handle h);

 private:
  Handle handle_;
};

}  // namespace platform
