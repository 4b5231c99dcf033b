// Named assets (templates, audio clips, sprites, materials ...). Each asset class has one
// registry: a loader turns a name into the asset the first time it is asked for, and the result
// is kept until the loader changes (a new world points it at its content). A loader may hand
// out an asset that the process keeps for every world (ProcessAssets); the registry then holds
// a share of it. Content refers to assets by name through AssetRef<T>.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/Reflection.h"

namespace platform {

template <class T>
class Assets {
 public:
  /// Builds the asset of that name, or returns null when there is none.
  using Loader = std::function<std::shared_ptr<T>(std::string_view name)>;

  static void SetLoader(Loader loader) {
    State().loader = std::move(loader);
    State().cache.clear();
  }
  /// Adds an asset made in code under `name` (replacing one of that name).
  static T* Add(std::string name, std::unique_ptr<T> asset) {
    T* raw = asset.get();
    State().cache[std::move(name)] = std::move(asset);
    return raw;
  }
  /// The asset, loading it on first use; null when it does not exist.
  static T* Find(std::string_view name) {
    auto& s = State();
    auto it = s.cache.find(name);
    if (it != s.cache.end()) return it->second.get();
    if (!s.loader) return nullptr;
    std::shared_ptr<T> loaded = s.loader(name);
    if (!loaded) return nullptr;
    return (s.cache[std::string(name)] = std::move(loaded)).get();
  }
  static void Clear() { State().cache.clear(); }

 private:
  struct Registry {
    Loader loader;
    std::map<std::string, std::shared_ptr<T>, std::less<>> cache;
  };
  static Registry& State() {
    static Registry r;
    return r;
  }
};

/// A field that names an asset of class T (T provides `static constexpr const char* kKind`).
template <class T>
class AssetRef final : public AssetRefBase {
 public:
  AssetRef() = default;
  explicit AssetRef(std::string_view name) { Assign(name); }

  bool Assign(std::string_view name) override {
    name_ = std::string(name);
    asset_ = name_.empty() ? nullptr : Assets<T>::Find(name_);
    return name_.empty() || asset_ != nullptr;
  }
  std::string_view Kind() const override { return T::kKind; }
  T* Get() const { return asset_; }
  T* operator->() const { return asset_; }
  explicit operator bool() const { return asset_ != nullptr; }

 private:
  T* asset_ = nullptr;
};

}  // namespace platform
