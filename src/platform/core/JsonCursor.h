// JsonCursor: the scanning steps the quick JSON readers share (content documents, models):
// white space, single characters and the JSON number grammar, over text in memory.
#pragma once

#include <string_view>

namespace platform {

class JsonCursor {
 public:
  explicit JsonCursor(std::string_view text) : p_(text.data()), end_(text.data() + text.size()) {}

  /// Steps over white space, then over `c` when it comes next.
  bool Eat(char c);
  /// Only white space is left.
  bool AtEnd();

 protected:
  void Skip();
  bool Digits();
  /// Steps over one number: -? (0 | [1-9][0-9]*) (. [0-9]+)? ([eE] [+-]? [0-9]+)?. `whole`:
  /// it has neither fraction nor exponent; `negative`: it starts with a minus.
  bool ScanNumber(bool& whole, bool& negative);

  const char* p_;
  const char* end_;
};

}  // namespace platform
