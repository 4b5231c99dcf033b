// The canvas: layout from anchors and scale, draw order, pointer hit tests through canvas
// groups, clicks, content listeners bound at load, rich-text runs and sprites.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "support/TempDir.h"
#include "support/TestProbe.h"
#include "support/WorldTest.h"

namespace stunt::test {
namespace {

using namespace platform;

class UiTest : public WorldTest {
 protected:
  UiTest() : WorldTest(FixtureDir("ui")) { Journal().clear(); }

  GameObject* MakeCanvas(int sortOrder = 0) {
    GameObject* go = world->CreateObject("Canvas");
    auto* c = go->AddComponent<Canvas>();
    c->scaleMode = CanvasScaleMode::ConstantPixelSize;
    c->sortOrder = sortOrder;
    return go;
  }
  /// A button centred at (cx, cy) of the 1280 x 720 screen, counting its clicks.
  Button* MakeButton(const char* name, Transform* parent, Vector2 centre, Vector2 size,
                     int* clicks) {
    GameObject* go = world->CreateObject(name, parent);
    auto* r = go->AddComponent<RectTransform>();
    r->anchorMin = r->anchorMax = {0, 0};
    r->anchoredPosition = centre;
    r->sizeDelta = size;
    go->AddComponent<Image>();
    auto* b = go->AddComponent<Button>();
    b->onClick.Add(go, [clicks] { ++*clicks; });
    return b;
  }
  void Click(Vector2 p) {
    world->input().ReportPointer(p, true);
    Frames(1);
    world->input().ReportPointer(p, false);
    Frames(1);
  }
  UiSystem& ui() { return world->System<UiSystem>(); }
};

TEST_F(UiTest, ClicksGoToTheTopMostButtonThatNoGroupBlocks) {
  enum class Group { None, PassesThrough, NotInteractable, IgnoresParentThatPasses };
  struct Case {
    Group group;
    int below, above;
  } cases[] = {
      {Group::None, 0, 1},
      {Group::PassesThrough, 1, 0},    // blocksRaycasts false: the click reaches the button below
      {Group::NotInteractable, 0, 0},  // the top button still catches the pointer, and swallows it
      {Group::IgnoresParentThatPasses, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.group));
    GameObject* canvas = MakeCanvas();
    int below = 0, above = 0;
    MakeButton("Below", &canvas->transform(), {640, 360}, {300, 200}, &below);
    GameObject* panel = world->CreateObject("Panel", &canvas->transform());
    MakeButton("Above", &panel->transform(), {650, 370}, {100, 100}, &above);
    if (c.group != Group::None) {
      auto* g = panel->AddComponent<CanvasGroup>();
      g->blocksRaycasts = c.group != Group::PassesThrough;
      g->interactable = c.group != Group::NotInteractable;
      if (c.group == Group::IgnoresParentThatPasses) {
        g->blocksRaycasts = false;
        GameObject& aboveObject = panel->transform().GetChild(0)->gameObject();
        aboveObject.AddComponent<CanvasGroup>()->ignoreParentGroups = true;
      }
    }
    Click({650, 370});
    EXPECT_EQ(below, c.below);
    EXPECT_EQ(above, c.above);
    Click({520, 300});  // only the lower button is here
    EXPECT_EQ(below, c.below + 1);
    world->Destroy(canvas);
    Frames(1);
  }
}

TEST_F(UiTest, AClickNeedsPressAndReleaseOnTheSameButton) {
  GameObject* canvas = MakeCanvas();
  int a = 0, b = 0;
  MakeButton("A", &canvas->transform(), {200, 200}, {100, 100}, &a);
  Button* bb = MakeButton("B", &canvas->transform(), {600, 200}, {100, 100}, &b);
  world->input().ReportPointer({200, 200}, true);
  Frames(1);
  world->input().ReportPointer({600, 200}, false);
  Frames(1);
  EXPECT_EQ(a + b, 0);
  // A press and release between two frames still clicks.
  world->input().ReportPointer({600, 200}, true);
  world->input().ReportPointer({600, 200}, false);
  Frames(1);
  EXPECT_EQ(b, 1);
  bb->interactable = false;
  Click({600, 200});
  EXPECT_EQ(b, 1);
  EXPECT_FALSE(bb->Click());
}

// A held button: the press listeners run when the pointer goes down on it, the release ones
// when the pointer lets go, wherever that is, or when the button is hidden while held; a
// button that takes no clicks takes no press either.
TEST_F(UiTest, AHeldButtonRunsItsPressAndReleaseListeners) {
  GameObject* canvas = MakeCanvas();
  int clicks = 0, presses = 0, releases = 0;
  Button* b = MakeButton("Fire", &canvas->transform(), {200, 200}, {100, 100}, &clicks);
  b->onPress.Add(&b->gameObject(), [&presses] { ++presses; });
  b->onRelease.Add(&b->gameObject(), [&releases] { ++releases; });
  world->input().ReportPointer({200, 200}, true);
  Frames(3);
  EXPECT_TRUE(b->held());
  EXPECT_EQ(presses, 1);
  EXPECT_EQ(releases, 0);
  world->input().ReportPointer({700, 500}, false);  // slid off before letting go
  Frames(1);
  EXPECT_EQ(releases, 1);
  EXPECT_EQ(clicks, 0);
  Click({200, 200});
  EXPECT_EQ(presses, 2);
  EXPECT_EQ(releases, 2);
  EXPECT_EQ(clicks, 1);
  world->input().ReportPointer({200, 200}, true);
  Frames(1);
  b->gameObject().SetActive(false);
  EXPECT_EQ(releases, 3);
  EXPECT_FALSE(b->held());
  world->input().ReportPointer({200, 200}, false);
  Frames(1);
  EXPECT_EQ(releases, 3);
  b->gameObject().SetActive(true);
  b->interactable = false;
  EXPECT_FALSE(b->Press());
  b->Release();
  EXPECT_EQ(presses, 3);
  EXPECT_EQ(releases, 3);
}

// A button scaled to nothing (a close button before it grows in) is not there for a finger:
// the press at its centre reaches what lies below; at full scale it takes the press again.
TEST_F(UiTest, AButtonScaledToZeroTakesNoPress) {
  GameObject* canvas = MakeCanvas();
  int below = 0, close = 0;
  MakeButton("Below", &canvas->transform(), {640, 360}, {400, 300}, &below);
  Button* b = MakeButton("Close", &canvas->transform(), {640, 360}, {80, 80}, &close);
  for (const float scale : {0.0f, 1.0f}) {
    SCOPED_TRACE(scale);
    b->transform().SetLocalScale({scale, scale, 1});
    Click({640, 360});
  }
  EXPECT_EQ(below, 1);
  EXPECT_EQ(close, 1);
}

TEST_F(UiTest, LaterCanvasesAndLaterSiblingsDrawOnTop) {
  GameObject* front = MakeCanvas(5);
  GameObject* back = MakeCanvas(0);
  int f = 0, b1 = 0, b2 = 0;
  MakeButton("Front", &front->transform(), {100, 100}, {50, 50}, &f);
  MakeButton("Back1", &back->transform(), {100, 100}, {50, 50}, &b1);
  MakeButton("Back2", &back->transform(), {300, 100}, {50, 50}, &b2);
  MakeButton("Back3", &back->transform(), {300, 100}, {50, 50}, &b2);
  const auto& list = ui().DrawList();
  ASSERT_EQ(list.size(), 4u);
  EXPECT_EQ(list.front().graphic->gameObject().name(), "Back1");
  EXPECT_EQ(list.back().graphic->gameObject().name(), "Front");
  EXPECT_EQ(ui().Raycast({300, 100})->gameObject().name(), "Back3");
  Click({100, 100});
  EXPECT_EQ(f, 1);
  EXPECT_EQ(b1, 0);
}

TEST_F(UiTest, RectsFollowAnchorsPivotCanvasScaleAndLocalScale) {
  ui().SetScreenSize({1920, 1080});
  GameObject* canvasObject = world->CreateObject("Canvas");
  auto* canvas = canvasObject->AddComponent<Canvas>();
  canvas->referenceResolution = {1280, 720};  // scales by width: 1.5 screen pixels per unit
  GameObject* corner = world->CreateObject("Corner", &canvasObject->transform());
  auto* r = corner->AddComponent<RectTransform>();
  r->anchorMin = r->anchorMax = {1, 1};
  r->pivot = {1, 1};
  r->anchoredPosition = {-50, -50};
  r->sizeDelta = {100, 100};
  EXPECT_EQ(r->screenRect(), (Rect{1920 - 75 - 150, 1080 - 75 - 150, 150, 150}));

  GameObject* bar = world->CreateObject("Bar", &canvasObject->transform());
  auto* stretch = bar->AddComponent<RectTransform>();
  stretch->anchorMin = {0, 0};
  stretch->anchorMax = {1, 0};
  stretch->pivot = {0.5f, 0};
  stretch->sizeDelta = {-40, 60};  // 20 units in from each side, 60 high
  EXPECT_EQ(stretch->screenRect(), (Rect{30, 0, 1860, 90}));

  // A child scaled about its own pivot, inside a parent scaled to zero: it vanishes.
  GameObject* child = world->CreateObject("Child", &corner->transform());
  auto* c = child->AddComponent<RectTransform>();
  c->sizeDelta = {20, 20};
  child->transform().SetLocalScale({2, 2, 1});
  EXPECT_EQ(c->screenRect(), (Rect{1695 + 75 - 30, 855 + 75 - 30, 60, 60}));
  corner->transform().SetLocalScale({0, 0, 1});
  EXPECT_EQ(c->screenRect().width, 0);

  // Placing by screen point and reading it back.
  c->SetScreenPosition({100, 200});
  corner->transform().SetLocalScale({1, 1, 1});
  c->SetScreenPosition({100, 200});
  EXPECT_NEAR(c->screenPosition().x, 100, 1e-3);
  EXPECT_NEAR(c->screenPosition().y, 200, 1e-3);
}

TEST_F(UiTest, RichTextIsSplitIntoColouredRunsAndLines) {
  GameObject* go = world->CreateObject("Label");
  auto* text = go->AddComponent<Text>();
  text->SetText(
      "You Earn <color=yellow>300</color> Coins<br>+<br><color=green>400</color> Extra Reward");
  const Color white{1, 1, 1, 1}, yellow{1, 1, 0, 1}, green{0, 0.5f, 0, 1};
  const std::vector<TextRun> expected = {
      {"You Earn ", white, 0}, {"300", yellow, 0}, {" Coins", white, 0},
      {"+", white, 1},         {"400", green, 2},  {" Extra Reward", white, 2},
  };
  EXPECT_EQ(text->runs(), expected);
  EXPECT_EQ(text->lineCount(), 3);
  EXPECT_EQ(text->plainText(), "You Earn 300 Coins\n+\n400 Extra Reward");

  struct Case {
    const char* in;
    const char* plain;
    size_t runs;
  } cases[] = {
      {"<color=#FF000080>a<color=blue>b</color>c</color>d", "abcd", 4},
      {"a < b and <unknown>tag</unknown>", "a < b and <unknown>tag</unknown>", 1},
      {"<color=nocolour>x</color>", "<color=nocolour>x",
       1},  // bad colour: literal; stray closer dropped
      {"<b>bold</b> plain", "bold plain", 2},
      {"", "", 0},
  };
  for (const Case& c : cases) {
    text->SetText(c.in);
    EXPECT_EQ(text->plainText(), c.plain) << c.in;
    EXPECT_EQ(text->runs().size(), c.runs) << c.in;
  }
  text->SetText("<color=#FF000080>a</color>");
  EXPECT_EQ(text->runs()[0].color, (Color{1, 0, 0, 128 / 255.0f}));
  text->richText = false;
  EXPECT_EQ(text->plainText(), "<color=#FF000080>a</color>");
}

TEST_F(UiTest, SceneListenersAreBoundAtLoadAndRunOnClick) {
  world->LoadScene("Menu");
  Frames(1);
  // The hidden panel's broken listeners were reported while the scene was read.
  EXPECT_TRUE(
      log.Contains("/Canvas/Hidden/Broken: click listener 0 (TestProbe.Fly) names a method"));
  EXPECT_TRUE(log.Contains("click listener 1 (NoSuchType.Ping) names an unknown component type"));
  EXPECT_TRUE(log.Contains("click listener 2 (TestProbe.Add) has an argument 'many'"));
  EXPECT_TRUE(log.Contains("click listener 3 (TestProbe.Ping) gives an argument"));
  EXPECT_EQ(log.Count(LogLevel::Error), 4);

  auto* probe = world->Find("Game")->GetComponent<TestProbe>();
  Click({640, 360});
  EXPECT_EQ(probe->count, 3);
  EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "game:Ping"), 1);
  // By name through the method table, as the scenario runner clicks.
  EXPECT_TRUE(world->FindByPath("/Canvas/Play")->GetComponent<Button>()->Call("Click"));
  EXPECT_EQ(probe->count, 6);
}

TEST_F(UiTest, SpritesComeFromTheContentFolderAndAMissingOneRefusesTheScene) {
  world->LoadScene("Menu");
  Frames(1);
  const Image* image = world->FindByPath("/Canvas/Play")->GetComponent<Image>();
  ASSERT_TRUE(image->sprite);
  EXPECT_EQ(image->sprite->width(), 24);
  EXPECT_EQ(image->sprite->height(), 16);
  EXPECT_EQ(image->sprite->pixels().size(), 24u * 16u * 4u);
  world->LoadScene("MissingSprite");
  Frames(1);
  EXPECT_EQ(world->activeScene().name(), "Menu");
  EXPECT_TRUE(log.Contains("no sprite named 'nope'"));
}

// A sprite's size comes from its file's header when content names it; the pixels are decoded
// when a front end first asks, and a file that then fails to decode is one log line and no
// pixels, never a crash.
TEST_F(UiTest, SpritePixelsAreDecodedOnFirstUseAndABrokenImageIsLogged) {
  std::ifstream in(FixtureDir("ui") + "/sprites/coin.png", std::ios::binary);
  const std::string png((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_GT(png.size(), 33u);
  TempDir content;
  content.Write("sprites/whole.png", png);
  content.Write("sprites/cut.png", png.substr(0, 33));  // the signature and the header only
  Sprite::UseFolder((content.Path() / "sprites").string());
  SpriteRef whole, cut;
  ASSERT_TRUE(whole.Assign("whole"));
  ASSERT_TRUE(cut.Assign("cut")) << "the header gives the size";
  EXPECT_EQ(whole->width(), 24);
  EXPECT_EQ(cut->height(), 16);
  EXPECT_EQ(whole->memoryBytes(), 0u) << "nothing decoded while content names it";
  EXPECT_EQ(whole->pixels().size(), 24u * 16u * 4u);
  EXPECT_EQ(whole->memoryBytes(), 24u * 16u * 4u);
  EXPECT_TRUE(cut->pixels().empty());
  EXPECT_TRUE(cut->pixels().empty());
  EXPECT_EQ(log.Count(LogLevel::Error), 1) << "logged once";
  EXPECT_TRUE(log.Contains("Sprite cut could not be decoded"));
}

TEST_F(UiTest, ImageFillIsClampedAndDropdownNotifiesChanges) {
  GameObject* go = world->CreateObject("Gauge");
  auto* image = go->AddComponent<Image>();
  for (auto [in, out] : {std::pair{0.5f, 0.5f}, {1.7f, 1.0f}, {-2.0f, 0.0f}}) {
    image->SetFillAmount(in);
    EXPECT_EQ(image->fillAmount(), out);
  }
  auto* caption = world->CreateObject("Caption")->AddComponent<Text>();
  auto* dd = go->AddComponent<Dropdown>();
  dd->captionText = caption;
  dd->AddOptions({"Low", "High"});
  std::vector<int> seen;
  dd->onValueChanged.Add(go, [&seen](int v) { seen.push_back(v); });
  dd->SetValue(1);
  dd->SetValue(1);
  dd->SetValue(7);  // clamped to the last option: no change
  dd->SetValueWithoutNotify(0);
  EXPECT_EQ(seen, std::vector<int>{1});
  EXPECT_EQ(caption->text(), "Low");
}

}  // namespace
}  // namespace stunt::test
