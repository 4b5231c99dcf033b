// Multicast events: order, duplicates, removal of the last match, snapshots, dead owners.
#include <gtest/gtest.h>

#include "platform/core/Event.h"
#include "platform/core/World.h"
#include "support/TestProbe.h"
#include "support/WorldTest.h"

namespace stunt::test {
namespace {

class Listener : public platform::Component {
  STUNT_COMPONENT(Listener, platform::Component)
  void OnPaid(int amount) { received.push_back(amount); }
  void OnPaidTwice(int amount) { received.push_back(amount * 2); }
  void Unsubscribe(int) { event->Remove(this, &Listener::OnPaid); }
  std::vector<int> received;
  platform::Event<int>* event = nullptr;
};
STUNT_REGISTER_COMPONENT(Listener, "Listener")

class EventTest : public WorldTest {};

TEST_F(EventTest, HandlersRunInOrderAndRemoveDropsTheLastMatch) {
  auto* a = world->CreateObject("A")->AddComponent<Listener>();
  platform::Event<int> paid;
  paid.Add(a, &Listener::OnPaid);
  paid.Add(a, &Listener::OnPaidTwice);
  paid.Add(a, &Listener::OnPaid);
  paid.Invoke(5);
  EXPECT_EQ(a->received, (std::vector<int>{5, 10, 5}));
  paid.Remove(a, &Listener::OnPaid);
  a->received.clear();
  paid.Invoke(1);
  EXPECT_EQ(a->received, (std::vector<int>{1, 2}));
}

TEST_F(EventTest, InvokeUsesASnapshotAndSkipsDestroyedOwners) {
  auto* a = world->CreateObject("A")->AddComponent<Listener>();
  auto* b = world->CreateObject("B")->AddComponent<Listener>();
  platform::Event<int> paid;
  a->event = &paid;
  paid.Add(a, &Listener::Unsubscribe);
  paid.Add(a, &Listener::OnPaid);
  paid.Add(b, &Listener::OnPaid);
  paid.Invoke(3);
  EXPECT_EQ(a->received, (std::vector<int>{3})) << "removed during the call, still called";
  world->Destroy(&b->gameObject());
  Frames(1);
  paid.Invoke(4);
  EXPECT_EQ(a->received, (std::vector<int>{3}));
}

}  // namespace
}  // namespace stunt::test
