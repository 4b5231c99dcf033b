// NoticeBanner: one line across the top of the screen that tells the player something the game
// cannot fix by itself ("progress will not be stored"), above every canvas and kept across
// scenes, so whichever screen is up shows it.
#pragma once

#include <string>

namespace platform {

class World;

class NoticeBanner {
 public:
  /// The root object's name; its child "Text" holds the message.
  static constexpr const char* kObjectName = "NoticeBanner";
  /// Above the game's own canvases.
  static constexpr int kSortOrder = 30000;

  /// Shows `text` in the banner, making the banner the first time.
  static void Show(World& world, std::string text);
};

}  // namespace platform
