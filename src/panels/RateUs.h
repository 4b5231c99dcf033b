// RateUs: the star-rating panel. Tapping a star fills the stars up to it one after the other;
// four or five stars offer the rate action (the store page), up to three a thank-you. Once
// the player has used the rate action ("RateUs" is set) the panel never opens again.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/fx/Ease.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

class RateUs : public platform::Component {
  STUNT_COMPONENT(RateUs, platform::Component)

 public:
  /// The panel registered on its first frame.
  static inline platform::Ref<RateUs> Instance;

  /// Seconds to fill one star; of the pop-in's two steps.
  static constexpr float kStarFillSeconds = 0.1f;
  static constexpr float kShrinkSeconds = 0.01f;
  static constexpr float kGrowSeconds = 0.25f;

  static void Describe(platform::TypeBuilder<RateUs>& t);
  void Reflect(platform::FieldVisitor& v) override;

  /// Registers `Instance` and hides the panel.
  void OnStart() override;

  /// Shows (pops in) or hides the panel; nothing but the line "Already Rated" once rated.
  void ShowRateUs(bool val);
  /// The rate action: hides the panel and remembers for good that the player has rated.
  void ShowRateUs();
  /// Hides the panel.
  void ThankYou();
  /// A star button, `x` = 1 to 5: empties the stars and fills the first `x` again.
  void OnclickStars(int x);
  /// Fills star `index`, then the next, until `totalStarsToFill` are full.
  void FillStars(int totalStarsToFill);

  /// The panel body that pops in.
  platform::Ref<platform::GameObject> TweenPanel;
  platform::Ease _ease = platform::Ease::OutBounce;
  /// The stars, left to right (fill 0 to 1).
  std::vector<platform::Ref<platform::Image>> Stars;
  /// Ratings above this offer the rate action, ratings up to it the thank-you.
  int RatingStar = 3;
  platform::Ref<platform::GameObject> _RateUs;
  platform::Ref<platform::GameObject> _ThankYou;
  /// Next star to fill.
  int index = 0;
  /// The menu's button that opens the panel (optional): it takes no clicks once the player
  /// has rated, so it can show that it has nothing left to do.
  platform::Ref<platform::Button> RateButton;

 private:
  /// Scene buttons name one method "ShowRateUs": with "true" / "false" it shows or hides the
  /// panel, without an argument it is the rate action.
  void ShowRateUsFromButton(std::string val);
  RateUs& Target();
  /// `RateButton` takes clicks only while the player has not rated.
  void UpdateRateButton();
};
