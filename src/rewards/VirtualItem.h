// VirtualItem: an item of the coin store.
#pragma once

#include <cstdint>
#include <string>

#include "platform/core/Ref.h"
#include "platform/core/Reflection.h"
#include "platform/ui/Button.h"
#include "platform/ui/Sprite.h"

class VirtualItem {
 public:
  void Reflect(platform::FieldVisitor& v);

  std::string Name;
  /// Key of the item.
  std::string ItemKey;
  /// Coins.
  int32_t Price = 0;
  int32_t AmountToGive = 0;
  platform::SpriteRef Icon;
  platform::Ref<platform::Button> ItemButton;
};
