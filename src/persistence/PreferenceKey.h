// PreferenceKey: one key of the preference store with the type it holds (an integer or a text)
// and what a missing key reads as. Every reader and writer goes through the key's declaration
// in PreferenceKeys, so a key's type and default are written once.
#pragma once

#include <string>
#include <type_traits>
#include <utility>

#include "platform/services/PreferenceStore.h"

template <typename T>
class PreferenceKey {
  static_assert(std::is_same_v<T, int> || std::is_same_v<T, std::string>,
                "the preference store holds integers and texts");

 public:
  PreferenceKey(std::string name, T missing = T{})
      : name_(std::move(name)), missing_(std::move(missing)) {}

  const std::string& Name() const { return name_; }
  /// What a missing key, or one holding the other type, reads as.
  const T& Missing() const { return missing_; }

  /// Does not allocate for an integer key.
  T Get(const platform::PreferenceStore& store) const {
    if constexpr (std::is_same_v<T, int>) {
      return store.GetInt(name_, missing_);
    } else {
      return store.GetString(name_, missing_);
    }
  }
  void Set(platform::PreferenceStore& store, const T& value) const {
    if constexpr (std::is_same_v<T, int>) {
      store.SetInt(name_, value);
    } else {
      store.SetString(name_, value);
    }
  }
  bool IsSet(const platform::PreferenceStore& store) const { return store.HasKey(name_); }
  void Delete(platform::PreferenceStore& store) const { store.DeleteKey(name_); }

 private:
  std::string name_;
  T missing_;
};
