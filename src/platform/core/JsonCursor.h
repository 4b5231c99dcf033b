// JsonCursor: the scanning steps the quick JSON readers share (content documents, models):
// white space, single characters and the JSON number grammar and value, over text in memory.
#pragma once

#include <cstdint>
#include <string_view>

namespace platform {

class JsonCursor {
 public:
  explicit JsonCursor(std::string_view text) : p_(text.data()), end_(text.data() + text.size()) {}

  /// Steps over white space, then over `c` when it comes next.
  bool Eat(char c) {
    Skip();
    if (p_ == end_ || *p_ != c) return false;
    ++p_;
    return true;
  }
  /// Only white space is left.
  bool AtEnd() {
    Skip();
    return p_ == end_;
  }

 protected:
  /// One number as scanned: its text, and its digits when there are at most 19 of them.
  struct Number {
    const char* begin = nullptr;
    const char* end = nullptr;
    bool whole = true;          // neither fraction nor exponent
    bool negative = false;      // starts with a minus
    uint64_t digits = 0;        // the digits without the point, valid when `count` <= 19
    int count = 0;              // digits read into `digits`
    int exponent = 0;           // the power of ten `digits` is scaled by
    bool plainExponent = true;  // the written exponent is small enough to be in `exponent`
  };

  // Inline: the readers call these between every two tokens.
  void Skip() {
    while (p_ != end_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t')) ++p_;
  }
  /// Steps over one number: -? (0 | [1-9][0-9]*) (. [0-9]+)? ([eE] [+-]? [0-9]+)?, and reads its
  /// digits on the way.
  bool ScanNumber(Number& n);
  /// The value of a scanned number, the very double std::from_chars gives: worked out directly
  /// when its digits fit in 53 bits and its power of ten in 22 (two exact doubles and one
  /// rounding), else by from_chars. False when it is out of the double's range.
  static bool DoubleOf(const Number& n, double& out);

  const char* p_;
  const char* end_;
};

}  // namespace platform
