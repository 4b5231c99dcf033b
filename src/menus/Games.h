// Games: an entry of the more-games promotion.
#pragma once

#include <string>
#include <utility>

#include "platform/core/Reflection.h"
#include "platform/ui/Sprite.h"

// Carries one promoted game as plain data; the constructor takes its arguments by value and moves
// them into place, so a caller passing temporaries avoids copying the strings.
class Games {
 public:
  Games() = default;
  Games(std::string name, platform::SpriteRef icon, std::string bundleID, std::string appID)
      : Name(std::move(name)),
        Icon(std::move(icon)),
        BundleID(std::move(bundleID)),
        AppID(std::move(appID)) {}
  void Reflect(platform::FieldVisitor& v);

  std::string Name;
  platform::SpriteRef Icon;
  std::string BundleID;
  std::string AppID;
};
