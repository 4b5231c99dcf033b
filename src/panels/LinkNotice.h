// LinkNotice: opens an outside link (a store page, the privacy policy) and, when the device
// cannot open it (no browser, a link the build settings leave empty or malformed), says so on
// screen for a few seconds in a strip near the bottom, over the screen's own canvas, instead
// of leaving the player's tap without an answer. The strip is made on first need in the
// active scene and goes with it.
#pragma once

#include <string_view>

#include "platform/core/Component.h"

namespace platform {
class World;
}

class LinkNotice : public platform::Component {
  STUNT_COMPONENT(LinkNotice, platform::Component)

 public:
  /// The strip's object and what it says.
  static constexpr const char* kObjectName = "LinkNotice";
  static constexpr const char* kMessage =
      "This link cannot be opened on this device. Please try again later.";
  /// Seconds the strip stays up.
  static constexpr float kShowSeconds = 4;
  /// Over the screens' canvases, under the kept notice banner.
  static constexpr int kSortOrder = 20000;

  static void Describe(platform::TypeBuilder<LinkNotice>& t);

  /// Opens `url` in the system browser; when that fails, shows the notice. True when opened.
  static bool Open(platform::World& world, std::string_view url);

  /// Shows the strip (again) for `kShowSeconds`.
  void Show();
  /// Scheduled: hides the strip.
  void Hide();

 private:
  static LinkNotice& Find(platform::World& world);
};
