// ContentAssets: asset kinds whose files live in the content folder (sprites, sound clips,
// materials) register how to point their loader at a content folder. Every new world calls
// them with its own folder, so names resolve against that world's content and no cached asset
// of an earlier world's content survives.
#pragma once

#include <string>
#include <string_view>

namespace platform {

class ContentAssets {
 public:
  using Hook = void (*)(const std::string& contentDir);
  /// Adds a hook; returns a token for use in static initialisers.
  static bool Register(Hook hook);
  /// Runs every hook with `contentDir` (the world's constructor does this).
  static void UseContent(const std::string& contentDir);
  /// An asset name that stays inside its folder: not empty, not absolute, no "..", no
  /// backslash (names may hold sub-folders).
  static bool SafeName(std::string_view name);
};

}  // namespace platform
