// The handle table: a slot array with generations and a free list. Main thread only.
#include "platform/core/Object.h"

#include <vector>

namespace platform {
namespace {

struct Slot {
  Object* object = nullptr;
  uint32_t generation = 1;
};

struct HandleTable {
  std::vector<Slot> slots{Slot{}};  // slot 0 is never used: the null handle
  std::vector<uint32_t> free;
};

HandleTable& Table() {
  static HandleTable table;
  return table;
}

}  // namespace

Object::Object() {
  HandleTable& t = Table();
  uint32_t index;
  if (!t.free.empty()) {
    index = t.free.back();
    t.free.pop_back();
  } else {
    index = static_cast<uint32_t>(t.slots.size());
    t.slots.push_back(Slot{});
  }
  t.slots[index].object = this;
  handle_ = {index, t.slots[index].generation};
}

Object::~Object() {
  HandleTable& t = Table();
  Slot& slot = t.slots[handle_.index];
  slot.object = nullptr;
  if (++slot.generation == 0) slot.generation = 1;  // never hand out the null generation
  t.free.push_back(handle_.index);
}

Object* Object::Resolve(Handle h) {
  if (!h) return nullptr;
  HandleTable& t = Table();
  if (h.index >= t.slots.size()) return nullptr;
  const Slot& slot = t.slots[h.index];
  return slot.generation == h.generation ? slot.object : nullptr;
}

}  // namespace platform
