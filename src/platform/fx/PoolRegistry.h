// PoolRegistry: the world's named pools. Look a pool up once (Get) and keep the reference; it
// lives as long as the world. Every frame, after the components' OnFrame, each pool takes back
// its finished effects.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "platform/core/WorldSystem.h"
#include "platform/fx/Pool.h"

namespace platform {

class PoolRegistry : public WorldSystem {
 public:
  explicit PoolRegistry(World& world) : world_(world) {}

  /// The pool of that name, made on first use.
  Pool& Get(std::string_view name);
  /// The pool of that name, or null.
  Pool* Find(std::string_view name) const;

  void OnFrame(float dt) override;

 private:
  World& world_;
  std::vector<std::unique_ptr<Pool>> pools_;
};

}  // namespace platform
