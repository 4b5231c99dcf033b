// Registry of process-state resets.
#include "platform/core/ProcessStatics.h"

#include <utility>
#include <vector>

namespace platform {
namespace {
struct Entry {
  std::string owner;
  std::function<void()> reset;
};
// Built on the first call, so Register works from other files' static initialisers whatever order
// they run in.
std::vector<Entry>& Entries() {
  static std::vector<Entry> entries;
  return entries;
}
}  // namespace

bool ProcessStatics::Register(std::string owner, std::function<void()> reset) {
  Entries().push_back({std::move(owner), std::move(reset)});
  return true;
}

void ProcessStatics::ResetAll() {
  // A reset must not call Register: growing the vector would invalidate this loop.
  for (auto& e : Entries()) e.reset();
}

}  // namespace platform
