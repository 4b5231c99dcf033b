// The simulated bidder (answers after a delay, failures by kind) and consent form (required in
// the EEA, on screen until closed, update failures).
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/sdk/ConsentFormSdk.h"
#include "platform/sdk/SimulatedAdNetwork.h"
#include "platform/sdk/SimulatedAttribution.h"
#include "platform/sdk/SimulatedBidder.h"
#include "platform/sdk/SimulatedConsentForm.h"
#include "support/Frames.h"

namespace stunt::test {
namespace {

class SimulatedBidderConsentTest : public ::testing::Test {
 protected:
  SimulatedBidderConsentTest() { platform::Log::SetConsole(false); }
  // There is no world here, so the tests move the network on themselves. Both time steps are
  // equal, so no time scale comes into play.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) net.Advance(kFrame, kFrame);
  }
  // Declared before the network, so the log capture is in place before the network is built and
  // goes away after it.
  platform::LogCapture log;
  platform::SimulatedAdNetwork net;
};

TEST_F(SimulatedBidderConsentTest, BidsAnswerAfterTheirDelayAndFailByKind) {
  platform::SimulatedBidder& bidder = net.simulatedBidder();
  bidder.Initialize("app-key");
  bidder.SetDelay(0.1f);
  // One failure is queued, for video only. The first video request uses it up, the banner request
  // in between is untouched, and the second video request succeeds.
  ASSERT_TRUE(net.Command("fail-bid video 1"));
  std::vector<std::string> answers;
  auto ok = [&](const platform::BidResponse& r) { answers.push_back("ok " + r.slotId); };
  auto fail = [&](const platform::BidError& e) { answers.push_back("fail " + e.slotId); };
  bidder.RequestVideoBid("video-slot", {320, 480}, ok, fail);
  bidder.RequestBannerBid("banner-slot", {320, 50}, ok, fail);
  bidder.RequestVideoBid("video-slot", {320, 480}, ok, fail);
  // The 0.1 s delay has to end between the fifth and the seventh frame. At 60 frames a second
  // those are 0.083 s and 0.117 s, so a different frame length may need other counts.
  Frames(5);
  EXPECT_TRUE(answers.empty());
  Frames(2);
  EXPECT_EQ(answers,
            (std::vector<std::string>{"fail video-slot", "ok banner-slot", "ok video-slot"}));
  ASSERT_EQ(bidder.requests().size(), 3u);
  EXPECT_EQ(bidder.requests()[1].size, (platform::AdSize{320, 50}));
  // Four matches Initialize and the three requests; setting the delay is not counted as a call to
  // the bidder.
  EXPECT_EQ(bidder.callCount(), 4);
  EXPECT_EQ(bidder.appKey(), "app-key");
}

TEST_F(SimulatedBidderConsentTest, TheFormIsShownInTheEeaUntilClosed) {
  platform::ConsentFormSdk& ump = net.consentForm();
  platform::ConsentRequestParameters params;
  // The debug geography places the device in the EEA, which is what makes the form required. The
  // last test leaves it out and gets no form.
  params.debugSettings.debugGeography = platform::DebugGeography::EEA;
  params.debugSettings.testDeviceHashedIds = {"device"};
  std::vector<std::string> events;
  ump.RequestConsentInfoUpdate(params, [&](const std::optional<platform::FormError>& e) {
    events.push_back(e ? "update error" : "updated");
    // The form is asked for from inside the update's callback, as it needs a finished update. Both
    // callbacks hold references to locals, which live until the end of the test.
    ump.LoadAndShowConsentFormIfRequired([&](const std::optional<platform::FormError>& e2) {
      events.push_back(e2 ? "dismissed error" : "dismissed");
    });
  });
  Frames(2);
  // The form is up by now, but its callback is held back until the form is closed, so only the
  // update has been reported.
  EXPECT_EQ(events, (std::vector<std::string>{"updated"}));
  ASSERT_TRUE(net.showing());
  EXPECT_TRUE(net.screenAd().consentForm);
  ASSERT_TRUE(net.Close());
  Frames(1);
  EXPECT_EQ(events, (std::vector<std::string>{"updated", "dismissed"}));
  EXPECT_EQ(net.simulatedConsentForm().lastParameters().debugSettings.testDeviceHashedIds,
            (std::vector<std::string>{"device"}));
  // Answered: not asked again in this run.
  ump.LoadAndShowConsentFormIfRequired(
      [&](const std::optional<platform::FormError>&) { events.push_back("again"); });
  Frames(1);
  EXPECT_FALSE(net.showing());
  EXPECT_EQ(events.back(), "again");
  EXPECT_EQ(net.simulatedConsentForm().formsShown(), 1);
}

TEST_F(SimulatedBidderConsentTest, OutsideTheEeaNoFormAndUpdateFailuresCarryAnError) {
  platform::ConsentFormSdk& ump = net.consentForm();
  std::vector<std::string> events;
  auto record = [&](const char* what) {
    // The label is captured by value because it is a parameter of a call that has returned by the
    // time the callback runs; the event list outlives them all and is held by reference.
    return [&events, what](const std::optional<platform::FormError>& e) {
      events.push_back(std::string(what) + (e ? " error" : ""));
    };
  };
  // Asking for the form before any update has been requested gives an error, not a form.
  ump.LoadAndShowConsentFormIfRequired(record("early"));
  // The queued failure is used up by the first update, so the second succeeds and the form request
  // after it completes without an error and with nothing on screen.
  ASSERT_TRUE(net.Command("fail-consent 1"));
  ump.RequestConsentInfoUpdate({}, record("update"));
  ump.RequestConsentInfoUpdate({}, record("update"));
  ump.LoadAndShowConsentFormIfRequired(record("form"));
  Frames(1);
  EXPECT_FALSE(net.showing());
  EXPECT_EQ(events, (std::vector<std::string>{"early error", "update error", "update", "form"}));
}

TEST_F(SimulatedBidderConsentTest, AttributionStartsOnceAndNeverLogsItsToken) {
  platform::SimulatedAttribution& a = net.simulatedAttribution();
  // An event before the start is dropped with a warning, and so is the second Start, which leaves
  // the first token in place. These are the two warnings counted at the end.
  a.TrackEvent("early");
  a.Start({"secret-token", platform::AttributionEnvironment::Production});
  a.Start({"other", platform::AttributionEnvironment::Sandbox});
  a.TrackEvent("level_start");
  EXPECT_TRUE(a.IsStarted());
  EXPECT_EQ(a.config().appToken, "secret-token");
  EXPECT_EQ(a.events(), (std::vector<std::string>{"level_start"}));
  // The configuration keeps the token, as checked above, but no log line may contain it.
  EXPECT_FALSE(log.Contains("secret-token"));
  EXPECT_EQ(log.Count(platform::LogLevel::Warning), 2);
}

}  // namespace
}  // namespace stunt::test
