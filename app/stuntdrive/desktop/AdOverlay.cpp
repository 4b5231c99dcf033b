// AdOverlay: drawing and closing simulated ads.
#include "desktop/AdOverlay.h"

#include <cmath>
#include <string>

#include "platform/sdk/SimulatedAdNetwork.h"

namespace app {
namespace {

using platform::BannerPosition;

// Lays simulated ads over the UI items already in the draw list and turns pointer releases into
// commands for the ad network. Draw and HandlePointer take their buttons from the same two
// rectangle functions, so for one window size the visible button and its hit area agree. The ad's
// state is read from the network on each call; the overlay itself remembers only whether the
// pointer was down.
ScreenRect BannerRect(BannerPosition p, platform::AdSize size, int width, int height) {
  const float w = float(size.width), h = float(size.height);
  // Reads the enum value as row * 3 + column: 5 gives column 2 and row 1, the right edge at mid
  // height.
  const int column = int(p) % 3;  // left, centre, right
  const int row = int(p) / 3;     // top, centre, bottom
  const float x = column == 0 ? 0 : column == 1 ? (width - w) / 2 : width - w;
  // y grows upwards, so the top row is the one that subtracts: a 100 pixel banner in a 1080 pixel
  // window starts at 980.
  const float y = row == 0 ? height - h : row == 1 ? (height - h) / 2 : 0;
  return {x, y, w, h};
}

DrawList::UiItem Quad(ScreenRect r, platform::Color c) {
  DrawList::UiItem item;
  item.quad = {r, c, nullptr, 1};
  return item;
}

DrawList::UiItem Label(ScreenRect r, std::string text, float size, platform::Color c) {
  DrawList::UiItem item;
  item.isText = true;
  item.text.rect = r;
  item.text.fontSize = size;
  // Alignment stays at the UiText defaults, which centre the text in the rectangle both ways.
  item.text.runs.push_back({std::move(text), c, false});
  return item;
}

bool Inside(ScreenRect r, platform::Vector2 p) {
  return p.x >= r.x && p.x <= r.x + r.width && p.y >= r.y && p.y <= r.y + r.height;
}

}  // namespace

ScreenRect AdOverlay::CloseButton(int width, int height) {
  // A 90 pixel square, 20 pixels from the top and right edges, since 110 - 90 = 20.
  return {float(width) - 110, float(height) - 110, 90, 90};
}

ScreenRect AdOverlay::AnswerButton(bool accept, int width, int height) {
  const float w = 320, h = 80;
  // The answers sit 20 pixels either side of the middle. In a 1920 pixel window accepting spans
  // 620 to 940 and refusing 980 to 1300, so they cannot overlap.
  return {float(width) / 2 + (accept ? -w - 20 : 20), float(height) / 2 - 200, w, h};
}

void AdOverlay::Draw(platform::SimulatedAdNetwork& network, int width, int height,
                     DrawList& out) const {
  // Banners go in first, so a full-screen ad added after them covers them.
  for (const platform::ShownBanner& b : network.banners()) {
    ScreenRect r = BannerRect(b.position, b.size, width, height);
    out.ui.push_back(Quad(r, {0.15f, 0.15f, 0.15f, 0.95f}));
    out.ui.push_back(Label(r, "Ad  " + b.network + " banner", 18, {1, 1, 1, 1}));
  }
  if (!network.showing()) return;
  const platform::ScreenAd ad = network.screenAd();
  const float w = float(width), h = float(height);
  out.ui.push_back(Quad({0, 0, w, h}, {0.05f, 0.05f, 0.08f, 0.97f}));
  std::string title =
      ad.consentForm ? "Consent form" : std::string(platform::AdFormatName(ad.format)) + " ad";
  out.ui.push_back(Label({0, h / 2, w, 80}, title, 56, {1, 1, 1, 1}));
  std::string status;
  if (ad.secondsLeft > 0) {
    // Rounds up, so 2.1 seconds left reads 3 and the text never shows 0 while the countdown still
    // runs.
    const int seconds = int(std::ceil(ad.secondsLeft));
    status = ad.format == platform::AdFormat::Rewarded
                 ? "Reward in " + std::to_string(seconds) + " s"
                 : "You can close this ad in " + std::to_string(seconds) + " s";
  } else {
    status = ad.rewardEarned ? "Reward earned - close the ad" : "Close the ad to go on";
  }
  // Replaces the countdown text chosen above; the consent form has its own wording.
  if (ad.consentForm) {
    status = "Personalised ads use data about you to show ads you may like.";
    for (const bool accept : {true, false}) {
      const ScreenRect b = AnswerButton(accept, width, height);
      out.ui.push_back(Quad(b, accept ? platform::Color{0.12f, 0.64f, 0.42f, 1}
                                      : platform::Color{0.3f, 0.33f, 0.45f, 1}));
      out.ui.push_back(Label(b, accept ? "Consent" : "Do not consent", 30, {1, 1, 1, 1}));
    }
  }
  out.ui.push_back(Label({0, h / 2 - 80, w, 50}, status, 28, {0.85f, 0.85f, 0.9f, 1}));
  // The same condition HandlePointer puts on closing, so the button appears when it starts to
  // work.
  if (ad.secondsLeft <= 0) {
    ScreenRect close = CloseButton(width, height);
    out.ui.push_back(Quad(close, {0.8f, 0.15f, 0.15f, 1}));
    out.ui.push_back(Label(close, "X", 48, {1, 1, 1, 1}));
  }
}

bool AdOverlay::HandlePointer(platform::SimulatedAdNetwork& network, platform::Vector2 point,
                              bool down, int width, int height) {
  const bool released = wasDown_ && !down;
  // Updated before the early return, so the pointer state stays current between ads and a new ad
  // does not start from an old press.
  wasDown_ = down;
  if (!network.showing()) return false;
  if (released && network.screenAd().consentForm) {
    for (const bool accept : {true, false}) {
      if (Inside(AnswerButton(accept, width, height), point)) {
        network.Command(accept ? "consent-form accept" : "consent-form refuse");
      }
    }
    return true;
  }
  if (released) {
    const ScreenRect c = CloseButton(width, height);
    const bool onClose =
        point.x >= c.x && point.x <= c.x + c.width && point.y >= c.y && point.y <= c.y + c.height;
    // A release on the close button during the countdown does nothing; it must not fall through
    // and count as a click on the ad.
    if (onClose && network.screenAd().secondsLeft <= 0) {
      network.Command("close");
    } else if (!onClose) {
      network.Command("click");
    }
  }
  // Still true when the command above has just ended the ad, so that same release is not passed on
  // to the game.
  return true;
}

}  // namespace app
