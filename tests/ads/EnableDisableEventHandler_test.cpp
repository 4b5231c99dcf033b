// Panels that bind their banner to being shown and hidden.
#include <gtest/gtest.h>

#include "AdsTest.h"
#include "ads/EnableDisableEventHandler.h"

namespace stunt::test {
namespace {

// Binds a panel's enable and disable events to banner calls, each given as a target object and a
// method name, and reads the result from the simulated network's banner counters. The panel is
// switched off before the handler is added, so the bindings are in place before the first enable
// event runs them.
class EnableDisableEventHandlerTest : public AdsTest {};

TEST_F(EnableDisableEventHandlerTest, ShowingAndHidingThePanelShowsAndHidesTheBanner) {
  MakeAdsWithoutAppOpen();
  platform::GameObject* panel = world->CreateObject("SettingsPanel");
  panel->SetActive(false);
  auto* handler = panel->AddComponent<EnableDisableEventHandler>();
  handler->OnEnableEvent.push_back({panel, "ShowBanner"});
  handler->OnDisableEvent.push_back({panel, "HideBanner"});
  panel->SetActive(true);
  EXPECT_EQ(Stats("banner").shows, 1);
  ASSERT_EQ(Sim().banners().size(), 1u);
  panel->SetActive(false);
  EXPECT_EQ(Stats("banner").hides, 1) << "called on the panel although it is hidden now";
  EXPECT_TRUE(Sim().banners().empty());
}

TEST_F(EnableDisableEventHandlerTest, BrokenBindingsAreLoggedAndSkipped) {
  MakeAdsWithoutAppOpen();
  platform::GameObject* panel = world->CreateObject("Panel");
  panel->SetActive(false);
  auto* handler = panel->AddComponent<EnableDisableEventHandler>();
  // The two broken bindings come before the good one, so the single banner show proves that the
  // handler carries on past both.
  handler->OnEnableEvent.push_back({nullptr, "ShowBanner"});
  handler->OnEnableEvent.push_back({panel, "Dance"});
  handler->OnEnableEvent.push_back({panel, "ShowBanner"});
  log.Clear();
  panel->SetActive(true);
  EXPECT_TRUE(log.Contains("call to ShowBanner has no target"));
  EXPECT_TRUE(log.Contains("/Panel has no method Dance"));
  EXPECT_EQ(Stats("banner").shows, 1);
}

}  // namespace
}  // namespace stunt::test
