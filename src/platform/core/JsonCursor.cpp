// JsonCursor: byte by byte, no allocation.
#include "platform/core/JsonCursor.h"

namespace platform {

void JsonCursor::Skip() {
  while (p_ != end_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t')) ++p_;
}

bool JsonCursor::Eat(char c) {
  Skip();
  if (p_ == end_ || *p_ != c) return false;
  ++p_;
  return true;
}

bool JsonCursor::AtEnd() {
  Skip();
  return p_ == end_;
}

bool JsonCursor::Digits() {
  const char* start = p_;
  while (p_ != end_ && *p_ >= '0' && *p_ <= '9') ++p_;
  return p_ != start;
}

bool JsonCursor::ScanNumber(bool& whole, bool& negative) {
  negative = p_ != end_ && *p_ == '-';
  if (negative) ++p_;
  if (p_ == end_) return false;
  if (*p_ == '0') {
    ++p_;
  } else if (!Digits()) {
    return false;
  }
  whole = true;
  if (p_ != end_ && *p_ == '.') {
    whole = false;
    ++p_;
    if (!Digits()) return false;
  }
  if (p_ != end_ && (*p_ == 'e' || *p_ == 'E')) {
    whole = false;
    ++p_;
    if (p_ != end_ && (*p_ == '+' || *p_ == '-')) ++p_;
    if (!Digits()) return false;
  }
  return true;
}

}  // namespace platform
