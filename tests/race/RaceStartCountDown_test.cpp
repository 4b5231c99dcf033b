// The traffic-light countdown: what shows when, the sounds, and what "GO!" sets off.
#include <gtest/gtest.h>

#include <memory>

#include "RaceTest.h"
#include "platform/fx/AudioRecorder.h"
#include "platform/fx/AudioSystem.h"
#include "platform/vehicle/AiRacer.h"
#include "race/RaceStartCountDown.h"

namespace stunt::test {
namespace {

// Plays the start lights on the game clock and compares the whole display with one short string.
// The constructor builds the lamps, number images, text and cameras, and sends sound to a recorder
// so that plays can be counted by clip. Red, yellow and green each last 3.5 s, so "GO!" comes at
// 10.5 s. Completion is watched along two paths: a callback given to StartCountDown, and the list
// of listeners named in the scene.
class RaceStartCountDownTest : public RaceTest {
 protected:
  RaceStartCountDownTest() {
    recorder = std::make_shared<platform::AudioRecorder>();
    world->System<platform::AudioSystem>().SetBackend(recorder);
    platform::GameObject* root = world->CreateObject("StartLights");
    countdown = root->AddComponent<RaceStartCountDown>();
    root->AddComponent<platform::AudioSource>();
    // Each pair holds the address of a lamp field in the component, so writing through it wires
    // the countdown itself and not a copy.
    for (auto [field, name] : {std::pair{&countdown->redLight, "Red"},
                               {&countdown->yellowLight, "Yellow"},
                               {&countdown->greenLight, "Green"}}) {
      platform::GameObject* lamp = world->CreateObject(name, &root->transform());
      // Lit must stay the lamp's first child, since State() looks it up by index 0. Both start
      // inactive, which reads as '-'.
      world->CreateObject("Lit", &lamp->transform())->SetActive(false);
      lamp->SetActive(false);
      *field = lamp;
    }
    countdown->countDownText = Child<platform::Text>("Text", root);
    countdown->threeImage = Child<platform::Image>("Three", root);
    countdown->twoImage = Child<platform::Image>("Two", root);
    countdown->oneImage = Child<platform::Image>("One", root);
    countdown->goImage = Child<platform::Image>("Go", root);
    countdown->cam1 = Child<platform::Camera>("Cam1", root);
    countdown->cam2 = Child<platform::Camera>("Cam2", root);
    countdown->cam3 = Child<platform::Camera>("Cam3", root);
    countdown->threeSfx = platform::AudioClipRef("tone:300:0.2");
    countdown->twoSfx = platform::AudioClipRef("tone:400:0.2");
    countdown->oneSfx = platform::AudioClipRef("tone:500:0.2");
    countdown->goSfx = platform::AudioClipRef("tone:600:0.2");
    // Lets the components start before a test begins the countdown.
    Frames(1);
  }

  template <class T>
  T* Child(const char* name, platform::GameObject* parent) {
    return world->CreateObject(name, &parent->transform())->AddComponent<T>();
  }

  /// Which lamps are lit, which number image shows, and the text: one line to compare.
  std::string State() const {
    // For each lamp '-' means hidden, 'o' shown but dark and 'O' lit; for each image '#' means
    // shown and '.' hidden. "Ooo #... 3" is therefore red lit, the other two dark, the Three image
    // up and the text 3. Activity is read through the hierarchy, so a hidden parent counts as
    // hidden.
    std::string s;
    for (auto* lamp : {&countdown->redLight, &countdown->yellowLight, &countdown->greenLight}) {
      platform::GameObject* l = lamp->Get();
      s += !l->activeInHierarchy()                                        ? '-'
           : l->transform().GetChild(0)->gameObject().activeInHierarchy() ? 'O'
                                                                          : 'o';
    }
    s += ' ';
    for (auto* image : {&countdown->threeImage, &countdown->twoImage, &countdown->oneImage,
                        &countdown->goImage}) {
      s += (*image)->gameObject().activeInHierarchy() ? '#' : '.';
    }
    const platform::Text& text = *countdown->countDownText;
    s += " " + (text.gameObject().activeInHierarchy() ? text.text() : std::string("(hidden)"));
    return s;
  }

  std::shared_ptr<platform::AudioRecorder> recorder;
  RaceStartCountDown* countdown = nullptr;
};

TEST_F(RaceStartCountDownTest, RedYellowGreenThenGoAtTenAndAHalfSeconds) {
  int completed = 0;
  double goneAt = -1;
  countdown->StartCountDown([&] {
    ++completed;
    goneAt = world->time().gameTime();
  });
  // Read before any frame is stepped, so it marks the moment the countdown began.
  const double start = world->time().gameTime();
  Frames(1);
  EXPECT_EQ(State(), "Ooo #... 3");
  EXPECT_TRUE(countdown->cam1->gameObject().activeInHierarchy());
  EXPECT_FALSE(countdown->cam2->gameObject().activeInHierarchy());
  EXPECT_EQ(recorder->Plays("tone:300:0.2"), 1);
  // With the frame above this reaches about 3.47 s, just short of the change at 3.5 s; the next
  // 0.1 s cross it. The later steps land at about 7.07 s and 10.57 s, each just after a change.
  Seconds(3.45);
  EXPECT_EQ(State(), "Ooo #... 3");
  Seconds(0.1);
  EXPECT_EQ(State(), "OOo .#.. 2");
  EXPECT_EQ(recorder->Plays("tone:400:0.2"), 1);
  Seconds(3.5);
  EXPECT_EQ(State(), "OOO ..#. 1");
  EXPECT_EQ(completed, 0);
  Seconds(3.5);
  EXPECT_EQ(State(), "OOO ...# GO!");
  EXPECT_EQ(completed, 1);
  EXPECT_NEAR(goneAt - start, 10.5, 0.02);
  EXPECT_EQ(recorder->Plays("tone:600:0.2"), 1);
  // Now at about 11.59 s, past the lamps' end at 11.5 s but before the image's at 12 s.
  Seconds(1.02);
  EXPECT_EQ(State(), "--- ...# (hidden)") << "the lamps and text go out 1 s after GO!";
  Seconds(0.5);
  EXPECT_EQ(State(), "--- .... (hidden)") << "the GO! image 1.5 s after";
  // The extra wait would reveal a completion that fires a second time.
  Seconds(5);
  EXPECT_EQ(completed, 1);
}

TEST_F(RaceStartCountDownTest, AnEmptyCompletionIsFine) {
  countdown->StartCountDown(std::function<void()>());
  // Calling an empty std::function throws, so getting this far past "GO!" shows that it was not
  // called. At 11.6 s the lamps are out and the image is still up.
  Seconds(11.6);
  EXPECT_EQ(State(), "--- ...# (hidden)");
}

TEST_F(RaceStartCountDownTest, TheScenesListenersRunAtGoAndABrokenOneIsLogged) {
  platform::GameObject* rival = world->CreateObject("Rival");
  auto* driver = rival->AddComponent<platform::AiRacer>();
  // Entry 1 names a component the rival does not have. The camera entry stands after it, so it
  // runs only if a broken listener does not stop the rest.
  countdown->OnComplete = {
      {rival, "AiRacer", "Restart", ""},
      {rival, "RankManager", "UpdateRanks", ""},
      {&countdown->gameObject(), "RaceStartCountDown", "DisableAllCountdownCameras", ""}};
  // Started by name without a callback, which leaves the listener list as the only thing to react.
  ASSERT_TRUE(countdown->Call("StartCountDown"));
  // Stops 0.1 s before "GO!", so the changes checked after the next 0.2 s must come from it.
  Seconds(10.4);
  EXPECT_FALSE(driver->driving());
  EXPECT_TRUE(countdown->cam1->gameObject().activeInHierarchy());
  Seconds(0.2);
  EXPECT_TRUE(driver->driving());
  EXPECT_FALSE(countdown->cam1->gameObject().activeInHierarchy());
  EXPECT_TRUE(log.Contains("completion listener 1 (RankManager.UpdateRanks) has no target"));
}

}  // namespace
}  // namespace stunt::test
