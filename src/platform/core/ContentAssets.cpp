// ContentAssets: the list of content-folder hooks.
#include "platform/core/ContentAssets.h"

#include <vector>

namespace platform {
namespace {
// Runs registered hooks in registration order; the list is a function-local static, so
// initialisers in other files can add to it.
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

bool ContentAssets::SafeName(std::string_view name) {
  // "a/b" passes, while "a..b" is refused, since two adjacent dots count anywhere.
  return !name.empty() && name.front() != '/' && name.find('\\') == std::string_view::npos &&
         name.find("..") == std::string_view::npos;
}

}  // namespace platform
