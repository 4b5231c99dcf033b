// Native ads: the panel of NativeAdmob stays hidden until an ad has loaded and then shows its
// texts and images, with every asset registered; ad_mob_simple keeps its parts hidden until an
// ad is there and asks for a fresh ad each time its panel is hidden.
#include <gtest/gtest.h>

#include "AdMobTest.h"
#include "ads/NativeAdmob.h"
#include "ads/ad_mob_simple.h"
#include "platform/core/Transform.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace stunt::test {
namespace {

using platform::AdFormat;

// Each test builds its panel in the world, hands the parts to the ad component through its public
// fields, and then steps frames while the simulator fails, holds back or fills the native load.
// What the player would see is read from the parts' active state and texts, and what was asked for
// from the log and the load counter. A load's outcome needs frames to arrive, so it is checked
// only after Frames has run.
class NativeAdsTest : public AdMobTest {
 protected:
  // Creates the child under parent and hands back the component added to it, so the result can go
  // straight into a field of the ad component.
  template <class T>
  T* Part(platform::GameObject* parent, const char* name) {
    platform::GameObject* go = world->CreateObject(name, &parent->transform());
    return go->AddComponent<T>();
  }
  // Counts requests rather than filled ads: it already reads 1 while the simulator still holds the
  // ad back.
  int NativeLoads() const { return AdMobStats("native").loads; }
};

TEST_F(NativeAdsTest, ThePanelStaysHiddenUntilAnAdLoadsThenShowsItsTexts) {
  platform::GameObject* holder = world->CreateObject("Menu");
  platform::GameObject* panel = world->CreateObject("NativeAd", &holder->transform());
  auto* icon = Part<platform::Image>(panel, "Icon");
  auto* choices = Part<platform::Image>(panel, "AdChoices");
  auto* headline = Part<platform::Text>(panel, "Headline");
  auto* body = Part<platform::Text>(panel, "Body");
  auto* action = Part<platform::Text>(panel, "CallToAction");
  auto* native = holder->AddComponent<NativeAdmob>();
  native->adNativePanel = panel;
  native->adIcon = icon;
  native->adChoices = choices;
  native->adHeadline = headline;
  // The Body text goes into adAdvertiser, and the check further down expects the ad's body there,
  // not an advertiser name.
  native->adAdvertiser = body;
  native->adCallToAction = action;
  native->OnCreate();  // the fields are set after the component was created
  EXPECT_FALSE(panel->activeSelf());

  // One failure is queued, so the first request uses it up and the second is served without
  // touching the simulator again.
  Sim().FailLoads(AdFormat::Native, 1);
  native->RequestingForNativeAAds();
  Frames(2);
  EXPECT_TRUE(log.Contains("HandleAdFailedToLoad"));
  EXPECT_TRUE(log.Contains("HandleNativeAdFailedToLoad"));
  EXPECT_FALSE(panel->activeSelf());

  native->RequestingForNativeAAds();
  Frames(2);
  EXPECT_TRUE(log.Contains("Native ad loaded."));
  ASSERT_TRUE(panel->activeSelf());
  // The expected content is looked up through the handle in adNative1, so the texts are compared
  // with the very ad the component holds.
  const platform::NativeAdContent ad = Sim().simulatedMobileAds().NativeAd(native->adNative1);
  EXPECT_EQ(headline->text(), ad.headline);
  EXPECT_EQ(body->text(), ad.body);
  EXPECT_EQ(action->text(), ad.callToAction);
  EXPECT_EQ(icon->sprite.name(), ad.iconImage);
  EXPECT_EQ(choices->sprite.name(), ad.adChoicesImage);
  EXPECT_EQ(Npa("native"), "") << "a plain request";
}

TEST_F(NativeAdsTest, TheSmallPanelAsksForAFreshAdEachTimeItIsHidden) {
  platform::GameObject* panel = world->CreateObject("NativeSmall");
  std::vector<platform::GameObject*> parts;
  for (int i = 0; i < ad_mob_simple::kParts; ++i) {
    parts.push_back(world->CreateObject("Part" + std::to_string(i), &panel->transform()));
  }
  // Parts 0, 2 and 3 carry the image, headline and body. The others stay plain objects, to show
  // that unwired parts are hidden and shown as well.
  auto* image = parts[0]->AddComponent<platform::Image>();
  auto* headline = parts[2]->AddComponent<platform::Text>();
  auto* body = parts[3]->AddComponent<platform::Text>();
  auto* simple = panel->AddComponent<ad_mob_simple>();
  simple->mainImage = image;
  simple->headLineText = headline;
  simple->bodyText = body;
  // No frame has run yet, so hiding the parts cannot wait for the first update.
  for (platform::GameObject* part : parts) EXPECT_FALSE(part->activeSelf());

  Sim().SetReady(AdFormat::Native, false);
  Frames(1);
  EXPECT_EQ(NativeLoads(), 1) << "the first frame asks for an ad";
  EXPECT_TRUE(log.Contains("Requesting Native Ad"));
  for (platform::GameObject* part : parts) EXPECT_FALSE(part->activeSelf());

  Sim().SetReady(AdFormat::Native, true);
  Frames(2);
  for (platform::GameObject* part : parts) EXPECT_TRUE(part->activeSelf());
  EXPECT_EQ(headline->text(), "Simulated native ad");
  EXPECT_TRUE(log.Contains("AB_Headline: Simulated native ad"));
  EXPECT_FALSE(log.Contains("Failed to Register  ad asset"));
  EXPECT_NE(ad_mob_simple::nativeAd, 0u);

  // Round 1 takes the count from 1 to 2 on hiding and leaves it at 2 on showing; round 2 does the
  // same with 3. The two frames at the end let the fresh ad load, since showing the panel is
  // expected to ask for nothing only when an ad is there.
  for (int round = 1; round <= 2; ++round) {
    panel->SetActive(false);
    EXPECT_EQ(NativeLoads(), 1 + round) << "hidden: a fresh ad";
    panel->SetActive(true);
    EXPECT_EQ(NativeLoads(), 1 + round) << "shown with an ad loaded: no request";
    Frames(2);
  }
}

}  // namespace
}  // namespace stunt::test
