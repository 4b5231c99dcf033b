// Reflection: every component and serialisable record describes its fields once, in
// `Reflect(FieldVisitor&)`, as `v("name", field)` for what content authors and
// `v.Runtime("name", field)` for run-time state. The same description serves the scene loader
// (which refuses content that sets run-time state), the scenario runner's reads and writes, and
// debugging dumps.
#pragma once

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace platform {

class FieldVisitor;
class ComponentType;
class GameObject;

/// Names of an enumeration's members, for reading and writing enums by name.
struct EnumInfo {
  std::string_view typeName;
  std::vector<std::pair<std::string_view, int>> members;
  const std::string_view* NameOf(int value) const;
  const int* ValueOf(std::string_view name) const;
};

/// An enumeration declares its names next to itself:
///   const platform::EnumInfo& DescribeEnum(GameState*);
template <class T>
concept DescribedEnum = std::is_enum_v<T> && requires(T* p) {
  { DescribeEnum(p) } -> std::convertible_to<const EnumInfo&>;
};

/// A record type (struct or component) that lists its fields.
template <class T>
concept Reflectable = requires(T& t, FieldVisitor& v) {
  t.Reflect(v);
};

/// A nested record seen through the visitor.
class RecordField {
 public:
  virtual void Reflect(FieldVisitor& v) = 0;

 protected:
  ~RecordField() = default;
};

/// An array seen through the visitor: its size can be read and set, and each element visited.
class ArrayField {
 public:
  virtual size_t Size() const = 0;
  virtual void Resize(size_t n) = 0;
  /// Visits element `i` as the field named `name` (the visitor's element name).
  virtual void VisitElement(size_t i, FieldVisitor& v, std::string_view name) = 0;

 protected:
  ~ArrayField() = default;
};

/// Reference to a named asset (template, clip, sprite, material ...).
class AssetRefBase {
 public:
  virtual ~AssetRefBase() = default;
  const std::string& name() const { return name_; }
  /// Sets the name and looks the asset up; false when no such asset exists.
  virtual bool Assign(std::string_view name) = 0;
  virtual std::string_view Kind() const = 0;

 protected:
  std::string name_;
};

class FieldVisitor {
 public:
  virtual ~FieldVisitor() = default;

  virtual void Field(std::string_view name, bool& v) = 0;
  virtual void Field(std::string_view name, int32_t& v) = 0;
  virtual void Field(std::string_view name, int64_t& v) = 0;
  virtual void Field(std::string_view name, float& v) = 0;
  virtual void Field(std::string_view name, double& v) = 0;
  virtual void Field(std::string_view name, std::string& v) = 0;
  virtual void Field(std::string_view name, Vector2& v) = 0;
  virtual void Field(std::string_view name, Vector3& v) = 0;
  virtual void Field(std::string_view name, Vector4& v) = 0;
  virtual void Field(std::string_view name, Quaternion& v) = 0;
  virtual void Field(std::string_view name, Color& v) = 0;
  virtual void Enum(std::string_view name, int& value, const EnumInfo& info) = 0;
  virtual void Record(std::string_view name, RecordField& record) = 0;
  virtual void Array(std::string_view name, ArrayField& array) = 0;
  /// `type` is the component type the reference must point at; null means a game object.
  virtual void Reference(std::string_view name, RefBase& ref, const ComponentType* type) = 0;
  virtual void Asset(std::string_view name, AssetRefBase& asset) = 0;

  /// Visits any supported field type.
  template <class T>
  void operator()(std::string_view name, T& value);

  /// Visits run-time state: scenarios and dumps read and write it, but content may not set it.
  template <class T>
  void Runtime(std::string_view name, T& value) {
    const bool outer = runtime_;
    runtime_ = true;
    (*this)(name, value);
    runtime_ = outer;
  }
  /// True while a run-time field is being visited.
  bool visitingRuntime() const { return runtime_; }

 private:
  bool runtime_ = false;
};

namespace detail {

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {
  using Element = T;
};

template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {
  using Target = T;
};

template <class T>
class RecordAdapter final : public RecordField {
 public:
  explicit RecordAdapter(T& t) : t_(t) {}
  void Reflect(FieldVisitor& v) override { t_.Reflect(v); }

 private:
  T& t_;
};

template <class V>
class ArrayAdapter final : public ArrayField {
 public:
  explicit ArrayAdapter(V& v) : v_(v) {}
  size_t Size() const override { return v_.size(); }
  void Resize(size_t n) override { v_.resize(n); }
  void VisitElement(size_t i, FieldVisitor& v, std::string_view name) override { v(name, v_[i]); }

 private:
  V& v_;
};

/// The component type of T, or null for GameObject (defined in ComponentType.h).
template <class T>
const ComponentType* RefTargetType();

}  // namespace detail

template <class T>
void FieldVisitor::operator()(std::string_view name, T& value) {
  if constexpr (DescribedEnum<T>) {
    int raw = static_cast<int>(value);
    Enum(name, raw, DescribeEnum(static_cast<T*>(nullptr)));
    value = static_cast<T>(raw);
  } else if constexpr (std::is_same_v<T, int> || std::is_same_v<T, bool> ||
                       std::is_same_v<T, int64_t> || std::is_same_v<T, float> ||
                       std::is_same_v<T, double> || std::is_same_v<T, std::string> ||
                       std::is_same_v<T, Vector2> || std::is_same_v<T, Vector3> ||
                       std::is_same_v<T, Vector4> || std::is_same_v<T, Quaternion> ||
                       std::is_same_v<T, Color>) {
    Field(name, value);
  } else if constexpr (detail::IsVector<T>::value) {
    static_assert(!std::is_same_v<typename detail::IsVector<T>::Element, bool>,
                  "use std::vector<char> or a record instead of std::vector<bool>");
    detail::ArrayAdapter<T> adapter(value);
    Array(name, adapter);
  } else if constexpr (detail::IsRef<T>::value) {
    Reference(name, value, detail::RefTargetType<typename detail::IsRef<T>::Target>());
  } else if constexpr (std::is_base_of_v<AssetRefBase, T>) {
    Asset(name, value);
  } else if constexpr (Reflectable<T>) {
    detail::RecordAdapter<T> adapter(value);
    Record(name, adapter);
  } else {
    static_assert(sizeof(T) == 0, "this field type cannot be reflected");
  }
}

}  // namespace platform
