// Multicast events: order, duplicates, removal of the last match, snapshots, dead owners.
#include <gtest/gtest.h>

#include "platform/core/Event.h"
#include "platform/core/World.h"
#include "support/TestProbe.h"
#include "support/WorldTest.h"

namespace stunt::test {
namespace {

// Checks the order, removal and owner lifetime rules of an event by letting components record what
// they are called with. Handlers are pairs of owner and method, and some change the event from
// inside Invoke to show which list a running call uses. Such components reach the event through a
// raw pointer that the test must set before invoking.
class Listener : public platform::Component {
  STUNT_COMPONENT(Listener, platform::Component)
  void OnPaid(int amount) { received.push_back(amount); }
  // Doubling tells the two handlers apart in one list of received amounts.
  void OnPaidTwice(int amount) { received.push_back(amount * 2); }
  void Unsubscribe(int) { event->Remove(this, &Listener::OnPaid); }
  std::vector<int> received;
  platform::Event<int>* event = nullptr;
};
STUNT_REGISTER_COMPONENT(Listener, "Listener")

class EventTest : public WorldTest {};

// With 1 paid, dropping the last OnPaid leaves {1, 2}; dropping the first would have given {2, 1}.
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

// Unsubscribe runs first and removes OnPaid, yet the snapshot still delivers 3. On the second call
// Unsubscribe finds no OnPaid left to remove, which must do no harm, and a's list stays as it was.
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

// Adds one more Count entry on every call it receives. Count stores the amount negated, so the
// sign shows which handler ran.
class Adder : public platform::Component {
  STUNT_COMPONENT(Adder, platform::Component)
  void AddAnother(int amount) {
    calls.push_back(amount);
    event->Add(this, &Adder::Count);
  }
  void Count(int amount) { calls.push_back(-amount); }
  std::vector<int> calls;
  platform::Event<int>* event = nullptr;
};
STUNT_REGISTER_COMPONENT(Adder, "Adder")

TEST_F(EventTest, HandlersAddedDuringACallWaitForTheNextOne) {
  auto* a = world->CreateObject("A")->AddComponent<Adder>();
  platform::Event<int> paid;
  a->event = &paid;
  paid.Add(a, &Adder::AddAnother);
  paid.Invoke(1);
  EXPECT_EQ(a->calls, (std::vector<int>{1}));
  // AddAnother records 2 and adds a second Count; only the Count from the first call runs now, so
  // there is a single -2.
  paid.Invoke(2);
  EXPECT_EQ(a->calls, (std::vector<int>{1, 2, -2}));
}

TEST_F(EventTest, EntriesOfDestroyedOwnersAreDropped) {
  platform::Event<int> paid;
  auto* a = world->CreateObject("A")->AddComponent<Listener>();
  for (int i = 0; i < 3; ++i) {
    auto* gone = world->CreateObject("Gone")->AddComponent<Listener>();
    paid.Add(gone, &Listener::OnPaid);
    world->Destroy(&gone->gameObject());
    Frames(1);
  }
  // Nothing was invoked in the loop, so dead entries must leave the count without the help of a
  // call.
  EXPECT_EQ(paid.size(), 0u);
  paid.Add(a, &Listener::OnPaid);
  EXPECT_EQ(paid.size(), 1u);
  paid.Invoke(7);
  EXPECT_EQ(a->received, (std::vector<int>{7}));
  paid.Remove(a, &Listener::OnPaid);
  EXPECT_EQ(paid.size(), 0u);
}

}  // namespace
}  // namespace stunt::test
