// Selection_Elements: the interface of the car-selection screen.
#pragma once

#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Reflection.h"
#include "platform/fx/AudioClip.h"
#include "platform/fx/AudioSource.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

// Gathers the references the car-selection screen works on, with no behaviour beyond exposing them
// to a scene through Reflect. The references start unset and are filled from outside, so code
// using them must allow for an empty one.
class Selection_Elements {
 public:
  void Reflect(platform::FieldVisitor& v);

  platform::Ref<platform::GameObject> LoadingScreen;
  platform::Ref<platform::GameObject> PurchaseDialog;
  platform::Ref<platform::GameObject> storePanel;
  platform::Ref<platform::GameObject> Lock;
  platform::Ref<platform::GameObject> SmokeParticle;
  platform::Ref<platform::GameObject> Congratulation;
  platform::Ref<platform::GameObject> GiftBox;
  platform::Ref<platform::GameObject> UnlockCar_WatchAd;
  // Kept as a whole object, unlike PlayBtn: code that needs its click event or interactable flag
  // has to fetch the Button component first.
  platform::Ref<platform::GameObject> NextBtn;
  platform::Ref<platform::GameObject> PrevBtn;
  /// Fill bar.
  platform::Ref<platform::Image> FillBar;
  // The three statistic bars show a car's 0 to 100 figures as value / 100, so 75 fills 0.75 of the
  // bar.
  platform::Ref<platform::Image> Speed_Bar;
  platform::Ref<platform::Image> Handling_Bar;
  platform::Ref<platform::Image> Acceleration_Bar;
  platform::Ref<platform::Text> InfoText;
  platform::Ref<platform::Text> TotalAmount;
  platform::Ref<platform::Text> WatchVideoCount;
  platform::Ref<platform::Text> RewardCounter;
  /// Rich text.
  platform::Ref<platform::Text> CongratulationText;
  platform::Ref<platform::Button> PlayBtn;
  platform::Ref<platform::Button> BuyButton;
  platform::Ref<platform::Button> TryButton;
  platform::Ref<platform::Button> PurchaseButtonWithCoins;
  // Starts as an empty list, so code playing these must cope with no entries.
  std::vector<platform::Ref<platform::ParticleSystem>> UnlockParticle;
  platform::Ref<platform::AudioSource> audio;
  /// Played when a car is unlocked.
  platform::AudioClipRef partypopper;
};
