// EnabledList: the components of one class that are enabled on active objects, kept up to date
// as they enable and disable, so that a front end can walk them every frame instead of searching
// the scenes. The component adds itself in OnEnable and removes itself in OnDisable.
#pragma once

#include <algorithm>
#include <vector>

namespace platform {

template <class T>
class EnabledList {
 public:
  /// In enable order.
  static const std::vector<T*>& Items() { return List(); }
  static void Add(T* item) { List().push_back(item); }
  static void Remove(T* item) {
    auto& list = List();
    auto it = std::find(list.begin(), list.end(), item);
    if (it != list.end()) list.erase(it);
  }

 private:
  static std::vector<T*>& List() {
    static std::vector<T*> list;
    return list;
  }
};

}  // namespace platform
