// ComponentType: what the engine knows of a component class — its game name, base type,
// factory, method table (operations callable by name) and which per-frame callbacks it uses.
//
// In the class:            STUNT_COMPONENT(Player, platform::Component)
//                          static void Describe(platform::TypeBuilder<Player>& t) {
//                            t.Method("Delay", &Player::Delay);
//                          }
// In its source file:      STUNT_REGISTER_COMPONENT(Player, "Player")
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <variant>
#include <vector>

#include "platform/core/Reflection.h"
#include "platform/core/Routine.h"

namespace platform {

class Component;
class GameObject;

/// Argument of a call by name: none, bool, int, float or text.
using MethodArg = std::variant<std::monostate, bool, int, float, std::string>;
enum class ArgKind : uint8_t { None, Bool, Int, Float, Text };

/// One entry of a method table.
struct Method {
  std::string name;
  ArgKind arg = ArgKind::None;
  bool isRoutine = false;
  /// Calls the method; a routine method is started on the component. Returns false when the
  /// argument cannot be converted to the method's parameter.
  std::function<bool(Component&, const MethodArg&)> invoke;
};

/// Starts a routine returned by a method called by name (defined with Component).
RoutineId StartRoutineOn(Component& owner, Routine routine);

/// Converts a call argument to the parameter kind (texts parse as numbers and bools).
bool ConvertArg(const MethodArg& in, ArgKind kind, MethodArg& out);

/// A scene object (a field of the component, by reflected path such as "Menus.Pause") that the
/// component shows to the player and that then waits for the player. Content checks hold
/// every scene to it: the reference is set (unless `required` is off) and the object offers an
/// enabled button or a timed exit.
struct ShownPanel {
  std::string field;
  bool required = true;
};

/// Bits of the callbacks a component class overrides, so the world visits only those.
enum CallbackBits : uint32_t {
  kUsesFrame = 1u << 0,
  kUsesPhysicsStep = 1u << 1,
  kUsesAfterFrame = 1u << 2,
  kUsesTriggers = 1u << 3,
  kUsesCollisions = 1u << 4,
};

class ComponentType {
 public:
  using Factory = std::unique_ptr<Component> (*)();

  std::string_view name() const { return name_; }
  const ComponentType* base() const { return base_; }
  uint32_t callbacks() const { return callbacks_; }
  bool creatable() const { return factory_ != nullptr; }
  /// True when this type is `other` or derives from it (a load and a compare).
  bool IsA(const ComponentType& other) const {
    return &other == this || (other.depth_ < depth_ && ancestors_[other.depth_] == &other);
  }
  /// One bit for this type and each of its bases (bits may be shared by unrelated types): an
  /// object whose components' bits miss these has no component of this type. A type's bit
  /// comes from its name, so it stays put however the build orders the types' start-up.
  uint64_t typeBits() const { return typeBits_; }
  /// Small number told out in the order types are made (for tables indexed by type).
  uint32_t index() const { return index_; }
  /// The C++ class this type describes (a class that does not declare its own type is not it).
  const std::type_info& cppType() const { return *cppType_; }
  /// The method of that name in this type or its bases, or null.
  const Method* FindMethod(std::string_view name) const;
  const std::vector<Method>& methods() const { return methods_; }
  /// The panels this type shows (its bases' not included).
  const std::vector<ShownPanel>& panels() const { return panels_; }
  /// A panel carrying this component leaves by itself after a time (a countdown, a timer).
  bool timedExit() const { return timedExit_; }
  std::unique_ptr<Component> Create() const;

  /// The registered type with that game name, or null.
  static const ComponentType* Find(std::string_view name);
  /// `sourceFile` is where the type is registered, for the component index.
  static bool Register(const ComponentType& type, std::string_view sourceFile = {});
  struct Registered {
    const ComponentType* type;
    std::string_view sourceFile;
  };
  /// Every registered type, by game name.
  static std::vector<Registered> All();

  template <class T>
  static ComponentType Make(std::string name);

  ComponentType(std::string name, const ComponentType* base, Factory factory, uint32_t callbacks);

 private:
  template <class T>
  friend class TypeBuilder;
  friend class Component;
  std::string name_;
  const ComponentType* base_;
  Factory factory_;
  uint32_t callbacks_;
  /// The bases from the root down (not this type), so IsA is an index.
  std::vector<const ComponentType*> ancestors_;
  size_t depth_ = 0;
  uint64_t typeBits_ = 0;
  uint32_t index_ = 0;
  const std::type_info* cppType_ = &typeid(void);
  std::vector<Method> methods_;
  std::vector<ShownPanel> panels_;
  bool timedExit_ = false;
};

/// Fills a class's method table.
template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(ComponentType& type) : type_(type) {}

  template <class R>
  TypeBuilder& Method(std::string name, R (T::*fn)()) {
    static_assert(std::is_void_v<R> || std::is_same_v<R, Routine>,
                  "methods called by name return void or Routine");
    return Add(std::move(name), ArgKind::None, std::is_same_v<R, Routine>,
               [fn](Component& c, const MethodArg&) {
                 T& self = static_cast<T&>(c);
                 if constexpr (std::is_void_v<R>) {
                   (self.*fn)();
                 } else {
                   StartRoutineOn(c, (self.*fn)());
                 }
                 return true;
               });
  }

  template <class R, class P>
  TypeBuilder& Method(std::string name, R (T::*fn)(P)) {
    static_assert(std::is_void_v<R> || std::is_same_v<R, Routine>,
                  "methods called by name return void or Routine");
    using Param = std::remove_cvref_t<P>;
    constexpr ArgKind kind = KindOf<Param>();
    return Add(std::move(name), kind, std::is_same_v<R, Routine>,
               [fn](Component& c, const MethodArg& arg) {
                 MethodArg converted;
                 if (!ConvertArg(arg, kind, converted)) return false;
                 T& self = static_cast<T&>(c);
                 if constexpr (std::is_void_v<R>) {
                   (self.*fn)(std::get<Param>(converted));
                 } else {
                   StartRoutineOn(c, (self.*fn)(std::get<Param>(converted)));
                 }
                 return true;
               });
  }

  /// Declares a panel this type shows (see ShownPanel); `required` off for a panel that only
  /// some scenes of the component have.
  TypeBuilder& Shows(std::string field, bool required = true) {
    type_.panels_.push_back({std::move(field), required});
    return *this;
  }
  /// Declares that a panel carrying this component closes by itself.
  TypeBuilder& TimedExit() {
    type_.timedExit_ = true;
    return *this;
  }

 private:
  template <class P>
  static constexpr ArgKind KindOf() {
    if constexpr (std::is_same_v<P, bool>)
      return ArgKind::Bool;
    else if constexpr (std::is_same_v<P, int>)
      return ArgKind::Int;
    else if constexpr (std::is_same_v<P, float>)
      return ArgKind::Float;
    else if constexpr (std::is_same_v<P, std::string>)
      return ArgKind::Text;
    else
      static_assert(sizeof(P) == 0, "argument must be bool, int, float or std::string");
  }
  template <class F>
  TypeBuilder& Add(std::string name, ArgKind kind, bool isRoutine, F&& invoke) {
    platform::Method m;
    m.name = std::move(name);
    m.arg = kind;
    m.isRoutine = isRoutine;
    m.invoke = std::forward<F>(invoke);
    type_.methods_.push_back(std::move(m));
    return *this;
  }

  ComponentType& type_;
};

/// Lets a class list its methods by defining `static void Describe(TypeBuilder<Self>&)`.
template <class T>
concept DescribesMethods = requires(TypeBuilder<T>& b) {
  {T::Describe(b)};
}
&&std::is_same_v<decltype(&T::Describe), void (*)(TypeBuilder<T>&)>;

}  // namespace platform
