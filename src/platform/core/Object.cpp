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
  std::vector<Slot> slots;  // slot 0 is never used: the null handle
  std::vector<uint32_t> free;
};

// Constant-initialised: a look-up is a plain load (no guard of a function's static, as weak
// refs resolve millions of times a run), the table exists before any object does, and it goes
// only after every other static.
constinit HandleTable g_handleTable;

HandleTable& Table() {
  return g_handleTable;
}

}  // namespace

Object::Object() {
  HandleTable& t = Table();
  if (t.slots.empty()) t.slots.push_back(Slot{});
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
