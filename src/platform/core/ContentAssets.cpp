// ContentAssets: the list of content-folder hooks.
#include "platform/core/ContentAssets.h"

#include <vector>

namespace platform {
namespace {
std::vector<ContentAssets::Hook>& Hooks() {
  static std::vector<ContentAssets::Hook> hooks;
  return hooks;
}
}  // namespace

bool ContentAssets::Register(Hook hook) {
  Hooks().push_back(hook);
  return true;
}

void ContentAssets::UseContent(const std::string& contentDir) {
  for (Hook hook : Hooks()) hook(contentDir);
}

}  // namespace platform
