// Event<Args...>: a multicast list of handlers. Add appends (duplicates allowed), Remove drops
// the last matching entry, Invoke calls the handlers listed when it began, in order, and skips
// handlers whose owner has been destroyed; their entries are dropped.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <deque>
#include <functional>
#include <typeinfo>

#include "platform/core/Object.h"

namespace platform {

template <class... Args>
class Event {
 public:
  /// Adds `owner->method` as a handler; it is skipped once `owner` is destroyed.
  template <class C>
  void Add(C* owner, void (C::*method)(Args...)) {
    Entry e;
    e.owner = static_cast<Object*>(owner)->handle();
    e.hasOwner = true;
    e.key = KeyOf(method);
    e.call = [method](Object* o, Args... args) { (static_cast<C*>(o)->*method)(args...); };
    Append(std::move(e));
  }
  /// Adds a free function (never skipped).
  void Add(void (*fn)(Args...)) {
    Entry e;
    e.key = KeyOf(fn);
    e.call = [fn](Object*, Args... args) { fn(args...); };
    Append(std::move(e));
  }

  /// Adds a callable (a lambda that binds arguments, say) that is skipped once `owner` is
  /// destroyed. Remove cannot name it; Clear drops it with the rest.
  void Add(Object* owner, std::function<void(Args...)> handler) {
    Entry e;
    e.owner = owner->handle();
    e.hasOwner = true;
    e.key.type = &typeid(std::function<void(Args...)>);
    e.call = [handler = std::move(handler)](Object*, Args... args) { handler(args...); };
    Append(std::move(e));
  }

  template <class C>
  void Remove(C* owner, void (C::*method)(Args...)) {
    RemoveLast(static_cast<Object*>(owner)->handle(), true, KeyOf(method));
  }
  void Remove(void (*fn)(Args...)) { RemoveLast({}, false, KeyOf(fn)); }

  /// Calls the handlers listed when the call began: one added meanwhile waits for the next call,
  /// one removed meanwhile is still called. No copy of the list is made.
  void Invoke(Args... args) const {
    const size_t count = entries_.size();
    const uint64_t removalsBefore = removals_;
    ++invoking_;
    for (size_t i = 0; i < count; ++i) {
      Entry& e = entries_[i];  // a deque keeps it in place while handlers add more
      if (e.removedAt != 0 && e.removedAt <= removalsBefore) continue;
      Object* o = nullptr;
      if (e.hasOwner) {
        o = Object::Resolve(e.owner);
        if (!o) {
          if (e.removedAt == 0) e.removedAt = ++removals_;
          continue;
        }
      }
      e.call(o, args...);
    }
    if (--invoking_ == 0) Compact();
  }

  /// Handlers currently listed whose owner still exists.
  size_t size() const {
    return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) {
      return e.removedAt == 0 && (!e.hasOwner || Object::Resolve(e.owner));
    }));
  }
  void Clear() {
    for (Entry& e : entries_) {
      if (e.removedAt == 0) e.removedAt = ++removals_;
    }
    Compact();
  }

 private:
  struct Key {
    const std::type_info* type = nullptr;
    std::array<unsigned char, 2 * sizeof(void*)> bytes{};
    bool operator==(const Key& o) const { return *type == *o.type && bytes == o.bytes; }
  };
  struct Entry {
    Handle owner;
    bool hasOwner = false;
    Key key;
    std::function<void(Object*, Args...)> call;
    uint64_t removedAt = 0;  // 0 while listed, else the removal's number
  };

  template <class F>
  static Key KeyOf(F f) {
    static_assert(sizeof(F) <= 2 * sizeof(void*));
    Key k;
    k.type = &typeid(F);
    std::memcpy(k.bytes.data(), &f, sizeof(F));
    return k;
  }

  void RemoveLast(Handle owner, bool hasOwner, const Key& key) {
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
      if (it->removedAt == 0 && it->hasOwner == hasOwner && it->owner == owner && it->key == key) {
        it->removedAt = ++removals_;
        Compact();
        return;
      }
    }
  }

  void Append(Entry e) {
    // Entries of destroyed owners go as soon as the list is not being walked.
    for (Entry& old : entries_) {
      if (old.removedAt == 0 && old.hasOwner && !Object::Resolve(old.owner)) {
        old.removedAt = ++removals_;
      }
    }
    Compact();
    entries_.push_back(std::move(e));
  }

  /// Drops removed entries, never while a call walks the list.
  void Compact() const {
    if (invoking_ > 0) return;
    std::erase_if(entries_, [](const Entry& e) { return e.removedAt != 0; });
  }

  mutable std::deque<Entry> entries_;
  mutable uint64_t removals_ = 0;
  mutable int invoking_ = 0;
};

}  // namespace platform
