// EnabledList: enable order through removals anywhere in the list, re-enabling, holes closed up
// by a walk or by many removals, and items that go without disabling.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

#include "platform/core/EnabledList.h"

namespace {

struct Listed {
  int id = 0;
  platform::EnabledList<Listed>::Slot slot;
};
using List = platform::EnabledList<Listed>;

std::vector<int> Ids() {
  std::vector<int> ids;
  for (const Listed* item : List::Items()) ids.push_back(item->id);
  return ids;
}

class EnabledListTest : public ::testing::Test {
 protected:
  EnabledListTest() {
    for (int i = 0; i < static_cast<int>(items.size()); ++i) items[i].id = i;
  }
  ~EnabledListTest() override {
    for (Listed& item : items) List::Remove(item.slot);
  }
  void Enable(int i) { List::Add(&items[size_t(i)], items[size_t(i)].slot); }
  void Disable(int i) { List::Remove(items[size_t(i)].slot); }

  std::array<Listed, 8> items;
};

TEST_F(EnabledListTest, RemovalsAnywhereKeepTheEnableOrderAndReEnablingGoesToTheEnd) {
  for (int i : {3, 1, 4, 0, 5, 2}) Enable(i);
  EXPECT_EQ(Ids(), (std::vector<int>{3, 1, 4, 0, 5, 2}));
  Disable(4);  // in the middle
  Disable(2);  // the last
  Disable(3);  // the first
  EXPECT_EQ(Ids(), (std::vector<int>{1, 0, 5}));
  Enable(4);
  Enable(1);  // already in: stays where it is, once
  EXPECT_EQ(Ids(), (std::vector<int>{1, 0, 5, 4}));
  Disable(7);  // never enabled
  Disable(4);
  Disable(4);  // twice
  EXPECT_EQ(Ids(), (std::vector<int>{1, 0, 5}));
  // After the walk closed the holes, removals and additions still find the right entries.
  Disable(0);
  Enable(6);
  Enable(2);
  Disable(5);
  EXPECT_EQ(Ids(), (std::vector<int>{1, 6, 2}));
}

TEST_F(EnabledListTest, ManyRemovalsAndItemsDestroyedWithoutDisablingKeepTheOrder) {
  std::vector<std::unique_ptr<Listed>> many;
  for (int i = 0; i < 1000; ++i) {
    many.push_back(std::make_unique<Listed>());
    many.back()->id = i;
    List::Add(many.back().get(), many.back()->slot);
  }
  // Remove all but every tenth, from the front, as a level hides its pieces.
  for (int i = 0; i < 1000; ++i) {
    if (i % 10 != 0) List::Remove(many[size_t(i)]->slot);
  }
  std::vector<int> expected;
  for (int i = 0; i < 1000; i += 10) expected.push_back(i);
  EXPECT_EQ(Ids(), expected);
  // An item destroyed without disabling first leaves no entry behind.
  many[10].reset();
  many[500].reset();
  expected.erase(std::find(expected.begin(), expected.end(), 500));
  expected.erase(std::find(expected.begin(), expected.end(), 10));
  EXPECT_EQ(Ids(), expected);
  many.clear();
  EXPECT_TRUE(List::Items().empty());
}

}  // namespace
