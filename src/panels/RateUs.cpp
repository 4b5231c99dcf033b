// RateUs: the pop-in, the star fill chain and the rating memory.
#include "panels/RateUs.h"

#include "persistence/PreferenceKeys.h"
#include "platform/core/Log.h"
#include "platform/core/ProcessStatics.h"
#include "platform/core/World.h"
#include "platform/fx/TweenSystem.h"
#include "platform/services/Services.h"

// Shows and hides the rating panel, fills its stars in a chain and stores that the player has
// rated. `OnStart` registers the panel and hides it; the button actions that open or close it go
// through `Target`, so they reach the registered panel from another component too. A star tap
// resets the row and starts `FillStars`, which calls itself from each fill's completion with
// `index` as the shared position. The stored preference gates both opening the panel and the menu
// button.
STUNT_REGISTER_COMPONENT(RateUs, "RateUs")

namespace {
const bool g_rateUsRegistered =
    platform::ProcessStatics::Register("RateUs", [] { RateUs::Instance = nullptr; });
}  // namespace

void RateUs::Describe(platform::TypeBuilder<RateUs>& t) {
  (void)g_rateUsRegistered;
  // `ShowRateUs` has two overloads, so the one bound name goes to the text wrapper, which picks
  // between them.
  t.Method("ShowRateUs", &RateUs::ShowRateUsFromButton);
  t.Method("ThankYou", &RateUs::ThankYou);
  t.Method("OnclickStars", &RateUs::OnclickStars);
  t.Method("FillStars", &RateUs::FillStars);
}

void RateUs::Reflect(platform::FieldVisitor& v) {
  Super::Reflect(v);
  v("TweenPanel", TweenPanel);
  v("_ease", _ease);
  v("Stars", Stars);
  v("RatingStar", RatingStar);
  v("_RateUs", _RateUs);
  v("_ThankYou", _ThankYou);
  v("RateButton", RateButton);
  v("index", index);
}

void RateUs::OnStart() {
  Instance = this;
  // Read at start so that a rating stored in an earlier session already disables the button.
  UpdateRateButton();
  gameObject().SetActive(false);
}

void RateUs::UpdateRateButton() {
  if (platform::Button* button = RateButton.Get()) {
    button->interactable = PreferenceKeys::RateUs.Get(world().services().preferences) == 0;
  }
}

// Falls back to this component while no panel is registered, so callers get a usable reference
// either way.
RateUs& RateUs::Target() {
  if (RateUs* registered = Instance.Get()) return *registered;
  return *this;
}

void RateUs::ShowRateUsFromButton(std::string val) {
  // No argument means the rate action, which closes the panel and stores the rating; it does not
  // open anything.
  if (val.empty()) {
    ShowRateUs();
  } else if (val == "true" || val == "True") {
    ShowRateUs(true);
  } else if (val == "false" || val == "False") {
    ShowRateUs(false);
  } else {
    platform::Log::Error("RateUs.ShowRateUs takes true, false or nothing, not '", val, "'");
  }
}

void RateUs::ShowRateUs(bool val) {
  // This stops hiding as well as showing: once the preference is set, a call with false returns
  // here too.
  if (PreferenceKeys::RateUs.Get(world().services().preferences) != 0) {
    platform::Log::Info("Already Rated");
    return;
  }
  gameObject().SetActive(val);
  platform::Transform* first = transform().childCount() > 0 ? transform().GetChild(0) : nullptr;
  platform::GameObject* body = TweenPanel.Get();
  if (!body) {
    platform::Log::Error("RateUs ", gameObject().path(), ": TweenPanel is not assigned");
  }
  platform::TweenSystem& tweens = world().System<platform::TweenSystem>();
  if (val) {
    if (first) first->gameObject().SetActive(true);
    if (!body) return;
    tweens.Kill(*body);
    // Shrinks to 0 first so the pop-in starts from nothing whatever scale the body had; growth
    // waits for that step to finish.
    tweens.Scale(body->transform(), platform::Vector3(0), kShrinkSeconds).OnComplete(*this, [this] {
      if (platform::GameObject* grown = TweenPanel.Get()) {
        world()
            .System<platform::TweenSystem>()
            .Scale(grown->transform(), platform::Vector3(1), kGrowSeconds)
            .SetEase(_ease);
      }
    });
  } else {
    if (body) {
      tweens.Kill(*body);
      tweens.Scale(body->transform(), platform::Vector3(0), kShrinkSeconds);
    }
    if (first) first->gameObject().SetActive(true);
  }
}

void RateUs::ShowRateUs() {
  // Hiding must come before the preference is set, or the "Already Rated" check would return early
  // and leave the panel open.
  Target().ShowRateUs(false);
  platform::PreferenceStore& prefs = world().services().preferences;
  PreferenceKeys::RateUs.Set(prefs, 1);
  prefs.Save();
  UpdateRateButton();
  // This component and the registered panel may hold different buttons; the second refresh is
  // skipped when they are the same object.
  if (&Target() != this) Target().UpdateRateButton();
}

void RateUs::ThankYou() {
  Target().ShowRateUs(false);
}

void RateUs::OnclickStars(int x) {
  platform::TweenSystem& tweens = world().System<platform::TweenSystem>();
  for (const platform::Ref<platform::Image>& ref : Stars) {
    if (platform::Image* star = ref.Get()) {
      // A fill still running from an earlier tap would carry on its own chain.
      tweens.Kill(*star);
      star->SetFillAmount(0);
      star->raycastTarget = false;
    }
  }
  index = 0;
  FillStars(x);
}

void RateUs::FillStars(int totalStarsToFill) {
  // With `RatingStar` at 3, a total of 4 offers the rate action and a total of 3 the thank-you.
  // The total is passed on unchanged, so later steps of the chain reach the same choice.
  const bool rate = totalStarsToFill > RatingStar;
  if (platform::GameObject* action = _RateUs.Get()) action->SetActive(rate);
  if (platform::GameObject* thanks = _ThankYou.Get()) thanks->SetActive(!rate);
  if (index < 0 || index >= static_cast<int>(Stars.size())) {
    platform::Log::Error("RateUs ", gameObject().path(), ": no star ", index, " of ", Stars.size());
    return;
  }
  platform::Image* star = Stars[static_cast<size_t>(index)].Get();
  if (!star) {
    platform::Log::Error("RateUs ", gameObject().path(), ": star ", index, " is not assigned");
    return;
  }
  // For a total of 3, `index` goes 0, 1, 2 and the chain ends when it reaches 3, after about 0.3
  // s. The callback holds its own reference to the star, because `index` moves on.
  world()
      .System<platform::TweenSystem>()
      .Fill(*star, 1, kStarFillSeconds)
      .OnComplete(*this, [this, star = Stars[static_cast<size_t>(index)], totalStarsToFill] {
        if (platform::Image* filled = star.Get()) filled->raycastTarget = true;
        ++index;
        // The second test ends the chain quietly at the last star, before the range check above
        // would log an error.
        if (index < totalStarsToFill && index < static_cast<int>(Stars.size())) {
          FillStars(totalStarsToFill);
        }
      });
}
