// EnabledList: the components of one class that are enabled on active objects, kept up to date
// as they enable and disable, so that a front end can walk them every frame instead of searching
// the scenes. The component adds itself in OnEnable and removes itself in OnDisable, handing
// over the Slot it keeps: a removal is then a look at one entry, not a search of the list (a
// level hides a few of its two thousand meshes in one frame). A removed entry leaves a hole
// that the next walk closes up, or the next removal once holes outnumber the items, so the
// items keep their enable order.
#pragma once

#include <cstddef>
#include <limits>
#include <vector>

namespace platform {

template <class T>
class EnabledList {
 public:
  /// Where an item stands in the list; each item holds one. A copy stands nowhere.
  class Slot {
   public:
    Slot() = default;
    Slot(const Slot&) {}
    Slot& operator=(const Slot&) { return *this; }
    /// An item that goes without disabling first leaves no entry behind.
    ~Slot() { Remove(*this); }

   private:
    friend class EnabledList;
    static constexpr size_t kNowhere = std::numeric_limits<size_t>::max();
    size_t index_ = kNowhere;
  };

  /// In enable order.
  static const std::vector<T*>& Items() {
    if (holes_ > 0) CloseHoles();
    return items_;
  }
  /// Appends the item; one already in the list stays where it is.
  static void Add(T* item, Slot& slot) {
    if (slot.index_ != Slot::kNowhere) return;
    slot.index_ = items_.size();
    items_.push_back(item);
    slots_.push_back(&slot);
  }
  /// Takes out the item that holds `slot`; nothing when it is not in the list.
  static void Remove(Slot& slot) {
    const size_t index = slot.index_;
    if (index == Slot::kNowhere) return;
    slot.index_ = Slot::kNowhere;
    if (index + 1 == items_.size()) {
      items_.pop_back();
      slots_.pop_back();
    } else {
      items_[index] = nullptr;
      slots_[index] = nullptr;
      ++holes_;
    }
    if (holes_ * 2 > items_.size()) CloseHoles();
  }

 private:
  static void CloseHoles() {
    size_t kept = 0;
    for (size_t i = 0; i < items_.size(); ++i) {
      if (items_[i] == nullptr) continue;
      items_[kept] = items_[i];
      slots_[kept] = slots_[i];
      slots_[kept]->index_ = kept;
      ++kept;
    }
    items_.resize(kept);
    slots_.resize(kept);
    holes_ = 0;
  }

  static inline std::vector<T*> items_;
  static inline std::vector<Slot*> slots_;
  static inline size_t holes_ = 0;
};

}  // namespace platform
