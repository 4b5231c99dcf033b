// The rating panel: stars fill one after another, up to three stars thank, four or five offer
// the rate action, and once that has been used the panel never opens again.
#include <gtest/gtest.h>

#include <vector>

#include "panels/RateUs.h"
#include "persistence/PreferenceKeys.h"
#include "platform/core/GameObject.h"
#include "platform/core/ProcessStatics.h"
#include "platform/ui/Image.h"
#include "support/WorldTest.h"

namespace {

class RateUsTest : public stunt::test::WorldTest {
 protected:
  RateUsTest() {
    platform::ProcessStatics::ResetAll();
    Build();
  }
  ~RateUsTest() override {
    world.reset();
    platform::ProcessStatics::ResetAll();
  }

  /// The panel as a screen lays it out: a shade first, then the body with the stars, the rate
  /// action and the thank-you.
  void Build() {
    root = world->CreateObject("RateUsPanel");
    shade = world->CreateObject("Shade", &root->transform());
    body = world->CreateObject("Body", &root->transform());
    rate = world->CreateObject("RateNow", &body->transform());
    thanks = world->CreateObject("ThankYou", &body->transform());
    rate->SetActive(false);
    thanks->SetActive(false);
    panel = root->AddComponent<RateUs>();
    panel->TweenPanel = body;
    panel->_RateUs = rate;
    panel->_ThankYou = thanks;
    for (int k = 0; k < 5; ++k) {
      auto* star = world->CreateObject("Star", &body->transform())->AddComponent<platform::Image>();
      star->type = platform::ImageType::Filled;
      star->SetFillAmount(0);
      stars.push_back(star);
      panel->Stars.push_back(star);
    }
    Frames(1);  // the first frame registers the panel and hides it
  }
  std::vector<float> Fills() const {
    std::vector<float> out;
    for (auto* s : stars) out.push_back(s->fillAmount());
    return out;
  }
  int Full() const {
    int n = 0;
    for (auto* s : stars) n += s->fillAmount() >= 1.0f ? 1 : 0;
    return n;
  }

  platform::GameObject* root = nullptr;
  platform::GameObject* shade = nullptr;
  platform::GameObject* body = nullptr;
  platform::GameObject* rate = nullptr;
  platform::GameObject* thanks = nullptr;
  RateUs* panel = nullptr;
  std::vector<platform::Image*> stars;
};

TEST_F(RateUsTest, TheFirstFrameRegistersThePanelAndHidesIt) {
  EXPECT_EQ(RateUs::Instance.Get(), panel);
  EXPECT_FALSE(root->activeSelf());
}

TEST_F(RateUsTest, UpToThreeStarsThankAndFourOrFiveOfferTheRateAction) {
  panel->ShowRateUs(true);
  for (int x = 1; x <= 5; ++x) {
    panel->OnclickStars(x);
    Frames(6 * x + 1);
    EXPECT_EQ(Full(), x) << x;
    EXPECT_EQ(rate->activeSelf(), x > 3) << x;
    EXPECT_EQ(thanks->activeSelf(), x <= 3) << x;
  }
}

TEST_F(RateUsTest, FiveStarsFillOneByOneInHalfASecond) {
  panel->ShowRateUs(true);
  panel->OnclickStars(5);
  for (auto* s : stars) EXPECT_FALSE(s->raycastTarget) << "no taps while the stars fill";
  for (int frame = 1; frame <= 30; ++frame) {
    Frames(1);
    // Star k (from 0) is full from frame 6 (k + 1): 0.1 s each, one after the other.
    for (int k = 0; k < 5; ++k) {
      const bool full = frame >= 6 * (k + 1);
      EXPECT_EQ(stars[k]->fillAmount() >= 1.0f, full) << "frame " << frame << " star " << k;
      EXPECT_EQ(stars[k]->raycastTarget, full) << "frame " << frame << " star " << k;
      if (frame < 6 * k) {
        EXPECT_EQ(stars[k]->fillAmount(), 0.0f) << frame << " " << k;
      }
    }
  }
  EXPECT_EQ(Full(), 5);
}

TEST_F(RateUsTest, ATapWhileTheStarsFillStartsOver) {
  panel->ShowRateUs(true);
  panel->OnclickStars(5);
  Frames(9);
  panel->OnclickStars(2);
  Frames(60);
  EXPECT_EQ(Fills(), (std::vector<float>{1, 1, 0, 0, 0}));
  EXPECT_TRUE(thanks->activeSelf());
  EXPECT_FALSE(rate->activeSelf());
}

TEST_F(RateUsTest, ShowingPopsTheBodyInFromNothing) {
  shade->SetActive(false);
  panel->ShowRateUs(true);
  EXPECT_TRUE(root->activeSelf());
  EXPECT_TRUE(shade->activeSelf()) << "its first child is shown";
  Frames(1);
  EXPECT_EQ(body->transform().localScale().x, 0.0f);
  Frames(18);
  EXPECT_FLOAT_EQ(body->transform().localScale().x, 1.0f);

  panel->ThankYou();
  EXPECT_FALSE(root->activeSelf());
}

TEST_F(RateUsTest, AfterTheRateActionThePanelNeverOpensAgain) {
  panel->ShowRateUs(true);
  panel->OnclickStars(5);
  Frames(31);
  // The rate action's button calls the method without an argument (an empty text).
  ASSERT_TRUE(panel->Call("ShowRateUs", std::string()));
  EXPECT_FALSE(root->activeSelf());
  EXPECT_EQ(PreferenceKeys::RateUs.Get(services->preferences), 1);

  log.Clear();
  ASSERT_TRUE(panel->Call("ShowRateUs", std::string("true")));
  EXPECT_TRUE(log.Contains("Already Rated"));
  EXPECT_FALSE(root->activeSelf());

  // The memory is permanent: a new run does not ask again either.
  world.reset();
  platform::ProcessStatics::ResetAll();
  world = MakeWorld(stunt::test::FixtureDir("core"));
  world->SetServices(services.get());
  stars.clear();
  Build();
  log.Clear();
  panel->ShowRateUs(true);
  EXPECT_TRUE(log.Contains("Already Rated"));
  EXPECT_FALSE(root->activeSelf());
}

TEST_F(RateUsTest, TheButtonFormTakesTrueFalseOrNothing) {
  ASSERT_TRUE(panel->Call("ShowRateUs", std::string("true")));
  EXPECT_TRUE(root->activeSelf());
  ASSERT_TRUE(panel->Call("ShowRateUs", std::string("false")));
  EXPECT_FALSE(root->activeSelf());
  ASSERT_TRUE(panel->Call("ShowRateUs", std::string("maybe")));
  EXPECT_TRUE(log.Contains("RateUs.ShowRateUs takes true, false or nothing, not 'maybe'"));
  EXPECT_EQ(PreferenceKeys::RateUs.Get(services->preferences), 0);
}

}  // namespace
