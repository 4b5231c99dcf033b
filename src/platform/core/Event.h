// Event<Args...>: a multicast list of handlers. Add appends (duplicates allowed), Remove drops
// the last matching entry, Invoke calls a snapshot of the list in order and skips handlers whose
// owner has been destroyed.
#pragma once

#include <array>
#include <cstring>
#include <functional>
#include <typeinfo>
#include <vector>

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
    entries_.push_back(std::move(e));
  }
  /// Adds a free function (never skipped).
  void Add(void (*fn)(Args...)) {
    Entry e;
    e.key = KeyOf(fn);
    e.call = [fn](Object*, Args... args) { fn(args...); };
    entries_.push_back(std::move(e));
  }

  /// Adds a callable (a lambda that binds arguments, say) that is skipped once `owner` is
  /// destroyed. Remove cannot name it; Clear drops it with the rest.
  void Add(Object* owner, std::function<void(Args...)> handler) {
    Entry e;
    e.owner = owner->handle();
    e.hasOwner = true;
    e.key.type = &typeid(std::function<void(Args...)>);
    e.call = [handler = std::move(handler)](Object*, Args... args) { handler(args...); };
    entries_.push_back(std::move(e));
  }

  template <class C>
  void Remove(C* owner, void (C::*method)(Args...)) {
    RemoveLast(static_cast<Object*>(owner)->handle(), true, KeyOf(method));
  }
  void Remove(void (*fn)(Args...)) { RemoveLast({}, false, KeyOf(fn)); }

  void Invoke(Args... args) const {
    std::vector<Entry> snapshot = entries_;
    for (const Entry& e : snapshot) {
      Object* o = nullptr;
      if (e.hasOwner) {
        o = Object::Resolve(e.owner);
        if (!o) continue;
      }
      e.call(o, args...);
    }
  }

  /// Handlers currently listed (including those of destroyed owners not yet removed).
  size_t size() const { return entries_.size(); }
  void Clear() { entries_.clear(); }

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
      if (it->hasOwner == hasOwner && it->owner == owner && it->key == key) {
        entries_.erase(std::next(it).base());
        return;
      }
    }
  }

  std::vector<Entry> entries_;
};

}  // namespace platform
