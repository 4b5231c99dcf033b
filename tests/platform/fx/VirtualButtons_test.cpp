// Virtual buttons: down, held and up in the documented frames, from the pointer on a button
// element, from the arrow keys and from code.
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/fx/VirtualButton.h"
#include "platform/fx/VirtualButtons.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "support/WorldTest.h"

namespace stunt::test {
namespace {

using namespace platform;

/// Records each frame's state of one button in OnFrame, where game code reads it.
class ButtonWatcher : public Component {
  STUNT_COMPONENT(ButtonWatcher, Component)
 public:
  void OnFrame() override {
    VirtualButtons& b = world().System<VirtualButtons>();
    if (index < 0) index = b.Resolve("LEFT");
    std::string s;
    s += b.GetButtonDown(index) ? 'D' : '-';
    s += b.GetButton(index) ? 'H' : '-';
    s += b.GetButtonUp(index) ? 'U' : '-';
    frames.push_back(s);
  }
  int index = -1;
  std::vector<std::string> frames;
};
STUNT_REGISTER_COMPONENT(ButtonWatcher, "ButtonWatcher")

class VirtualButtonsTest : public WorldTest {
 protected:
  VirtualButtonsTest() : WorldTest(FixtureDir("ui")) {
    watcher = world->CreateObject("Watcher")->AddComponent<ButtonWatcher>();
    Frames(1);
    watcher->frames.clear();
  }
  std::vector<std::string> Take() {
    std::vector<std::string> f;
    f.swap(watcher->frames);
    return f;
  }
  ButtonWatcher* watcher;
};

using F = std::vector<std::string>;

TEST_F(VirtualButtonsTest, PointerPressesOnTheElementArriveInTheFramesOfThePointer) {
  GameObject* canvas = world->CreateObject("Canvas");
  canvas->AddComponent<Canvas>()->scaleMode = CanvasScaleMode::ConstantPixelSize;
  GameObject* left = world->CreateObject("Left", &canvas->transform());
  auto* r = left->AddComponent<RectTransform>();
  r->anchorMin = r->anchorMax = {0, 0};
  r->anchoredPosition = {100, 100};
  left->AddComponent<Image>();
  left->AddComponent<VirtualButton>()->buttonName = "LEFT";

  world->input().ReportPointer({100, 100}, true);  // before frame 1
  Frames(3);
  world->input().ReportPointer({900, 500}, false);  // before frame 4; released elsewhere
  Frames(2);
  EXPECT_EQ(Take(), (F{"DH-", "-H-", "-H-", "--U", "---"}));
  world->input().ReportPointer({900, 500}, true);  // a press off the button
  Frames(1);
  EXPECT_EQ(Take(), (F{"---"}));
  world->input().ReportPointer({900, 500}, false);
  world->input().ReportPointer({100, 100}, true);  // a tap within one frame
  world->input().ReportPointer({100, 100}, false);
  Frames(2);
  EXPECT_EQ(Take(), (F{"DHU", "---"}));
}

TEST_F(VirtualButtonsTest, ArrowKeysAndReportsFromCodeActLikeThePointer) {
  world->input().ReportKey(Key::Left, true);
  Frames(2);
  world->System<VirtualButtons>().Report("LEFT", true);  // a second source holds it on
  world->input().ReportKey(Key::Left, false);
  Frames(1);
  world->System<VirtualButtons>().Report("LEFT", false);
  Frames(1);
  EXPECT_EQ(Take(), (F{"DH-", "-H-", "-H-", "--U"}));
  world->input().ReportKey(Key::Right, true);
  Frames(1);
  EXPECT_EQ(Take(), (F{"---"}));
  EXPECT_TRUE(world->System<VirtualButtons>().GetButton("RIGHT"));
  EXPECT_FALSE(world->System<VirtualButtons>().GetButton("UP")) << "unknown names read as up";
}

}  // namespace
}  // namespace stunt::test
