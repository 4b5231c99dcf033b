// Buttons that can do nothing look so: a faded button with its reason, the menu's rate button
// once the player has rated, and an outside link that cannot be opened saying so on screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "panels/InactiveLook.h"
#include "panels/LinkNotice.h"
#include "panels/RateUs.h"
#include "persistence/PreferenceKeys.h"
#include "platform/core/GameObject.h"
#include "platform/core/ProcessStatics.h"
#include "platform/services/Services.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "support/WorldTest.h"

namespace {

// The button, caption and reason pointers are filled by Look, so they are null until a test calls
// it. A second call points them at the newer button.
class InactiveLookTest : public stunt::test::WorldTest {
 protected:
  InactiveLookTest() { platform::ProcessStatics::ResetAll(); }
  ~InactiveLookTest() override {
    // The world is destroyed before the statics are cleared, so objects being torn down still find
    // them as they were.
    world.reset();
    platform::ProcessStatics::ResetAll();
  }

  /// A button with its caption and a hidden reason, and the look on it.
  InactiveLook* Look(const std::string& name) {
    platform::GameObject* object = world->CreateObject(name);
    button = object->AddComponent<platform::Button>();
    caption = world->CreateObject("Label", &object->transform());
    why = world->CreateObject("Why", &object->transform());
    // Hidden at the start, so a reason seen later was switched on by the look and not by the
    // setup.
    why->SetActive(false);
    auto* look = object->AddComponent<InactiveLook>();
    look->reason = why;
    look->activeOnly = caption;
    return look;
  }

  platform::Button* button = nullptr;
  platform::GameObject* caption = nullptr;
  platform::GameObject* why = nullptr;
};

TEST_F(InactiveLookTest, AButtonThatTakesNoClicksFadesAndSaysWhyUntilItWorksAgain) {
  InactiveLook* look = Look("Claim");
  Frames(1);
  // Look adds no canvas group, so one found here after the first frame was made by the component
  // itself.
  auto* group = button->gameObject().GetComponent<platform::CanvasGroup>();
  ASSERT_NE(group, nullptr) << "the look brings its own canvas group";
  EXPECT_FALSE(look->inactive());
  EXPECT_FLOAT_EQ(group->alpha, 1);
  EXPECT_TRUE(caption->activeSelf());
  EXPECT_FALSE(why->activeSelf());

  // The look follows the button's state by itself. Nothing tells it about the change, so the
  // effect is checked after a frame has run.
  button->interactable = false;
  Frames(1);
  EXPECT_TRUE(look->inactive());
  EXPECT_FLOAT_EQ(group->alpha, look->inactiveAlpha);
  EXPECT_FALSE(caption->activeSelf());
  EXPECT_TRUE(why->activeSelf());
  EXPECT_TRUE(group->interactable) << "only the look changes, never what the button takes";

  button->interactable = true;
  Frames(1);
  EXPECT_FALSE(look->inactive());
  EXPECT_FLOAT_EQ(group->alpha, 1);
  EXPECT_TRUE(caption->activeSelf());
  EXPECT_FALSE(why->activeSelf());
}

TEST_F(InactiveLookTest, AButtonLockedFromTheStartOrByACanvasGroupAboveLooksInactive) {
  platform::GameObject* gate = world->CreateObject("Gate");
  auto* gateGroup = gate->AddComponent<platform::CanvasGroup>();
  InactiveLook* look = Look("Mode2");
  // Moved under the gate before the first frame, so the look sees the final parents from the
  // start.
  button->transform().SetParent(&gate->transform());
  button->interactable = false;
  Frames(1);
  EXPECT_TRUE(look->inactive()) << "locked on its first frame";
  // The button itself is on again and only the group above is off, which shows that the look asks
  // for the effective state and not just for the button's own flag.
  button->interactable = true;
  gateGroup->interactable = false;
  Frames(1);
  EXPECT_TRUE(look->inactive()) << "a group above forbids it";
  gateGroup->interactable = true;
  Frames(1);
  EXPECT_FALSE(look->inactive());
}

TEST_F(InactiveLookTest, TheRateButtonTakesNoClicksOnceThePlayerHasRated) {
  platform::GameObject* root = world->CreateObject("RateUsPanel");
  platform::GameObject* body = world->CreateObject("Body", &root->transform());
  auto* panel = root->AddComponent<RateUs>();
  panel->TweenPanel = body;
  auto* rate = world->CreateObject("RateUs")->AddComponent<platform::Button>();
  panel->RateButton = rate;
  Frames(1);
  EXPECT_TRUE(rate->interactable) << "not rated yet";
  // The method is called by its name, as a wired button would do it. The assertion makes sure that
  // the call was found, since the next check depends on it.
  ASSERT_TRUE(panel->Call("ShowRateUs", std::string()));
  EXPECT_FALSE(rate->interactable);

  // A later visit of the menu starts with the button already off.
  world.reset();
  // Statics and world are both new, but the services stay the same, so the rating can only be
  // known from what was stored there.
  platform::ProcessStatics::ResetAll();
  world = MakeWorld(stunt::test::FixtureDir("core"));
  // The services are handed over before the first frame, in which the panel has to find the stored
  // rating and switch the button off.
  world->SetServices(services.get());
  platform::GameObject* again = world->CreateObject("RateUsPanel");
  auto* second = again->AddComponent<RateUs>();
  auto* button2 = world->CreateObject("RateUs")->AddComponent<platform::Button>();
  second->RateButton = button2;
  Frames(1);
  EXPECT_FALSE(button2->interactable);
}

TEST_F(InactiveLookTest, ALinkThatCannotBeOpenedSaysSoOnScreenForAFewSeconds) {
  std::vector<std::string> opened;
  bool browser = true;
  // Both locals are captured by reference. Changing the flag later makes the same launcher refuse,
  // and the list records each link that reaches it.
  services->application.SetLauncher([&](const std::string& url) {
    opened.push_back(url);
    return browser;
  });
  EXPECT_TRUE(LinkNotice::Open(*world, "https://example.com/store"));
  EXPECT_EQ(world->Find(LinkNotice::kObjectName), nullptr) << "nothing to say";

  // No browser to take it, and a link the settings leave empty.
  browser = false;
  for (const char* url : {"https://example.com/store", ""}) {
    SCOPED_TRACE(url);
    EXPECT_FALSE(LinkNotice::Open(*world, url));
    platform::GameObject* notice = world->Find(LinkNotice::kObjectName);
    ASSERT_NE(notice, nullptr);
    platform::Transform* strip = notice->transform().Find("Strip");
    ASSERT_NE(strip, nullptr);
    EXPECT_TRUE(strip->gameObject().activeSelf());
    const platform::Transform* text = strip->Find("Text");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->gameObject().GetComponent<platform::Text>()->text(), LinkNotice::kMessage);
    // Checked 0.1 s before the end and again 0.1 s after it, which pins the time on screen without
    // depending on an exact frame. The second pass shows that the same notice can come back.
    Seconds(LinkNotice::kShowSeconds - 0.1);
    EXPECT_TRUE(strip->gameObject().activeSelf());
    Seconds(0.2);
    EXPECT_FALSE(strip->gameObject().activeSelf());
  }
  // The two entries are the link that opened and the same link when refused.
  EXPECT_EQ(opened.size(), 2u) << "the empty link never reaches the browser";
}

}  // namespace
