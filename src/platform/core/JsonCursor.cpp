// JsonCursor: byte by byte, no allocation.
#include "platform/core/JsonCursor.h"

#include <charconv>

namespace platform {
namespace {

// Casting the difference to unsigned char makes characters below '0' wrap, so one comparison
// covers both ends: '/' gives 255 and ':' gives 10, and both fail.
bool IsDigitOfJson(char c) {
  return static_cast<unsigned char>(c - '0') < 10;
}

}  // namespace

bool JsonCursor::ScanNumber(Number& n) {
  n = Number{};
  n.begin = p_;
  n.negative = p_ != end_ && *p_ == '-';
  if (n.negative) ++p_;
  if (p_ == end_) return false;
  uint64_t digits = 0;
  const char* start = p_;
  // A leading zero ends the whole part: "012" scans as 0 and leaves "12" unread for the caller's
  // next step.
  if (*p_ == '0') {
    ++p_;
  } else {
    while (p_ != end_ && IsDigitOfJson(*p_)) digits = digits * 10 + uint64_t(*p_++ - '0');
    if (p_ == start) return false;
  }
  int count = int(p_ - start);
  if (p_ != end_ && *p_ == '.') {
    n.whole = false;
    const char* fraction = ++p_;
    while (p_ != end_ && IsDigitOfJson(*p_)) digits = digits * 10 + uint64_t(*p_++ - '0');
    if (p_ == fraction) return false;
    count += int(p_ - fraction);
    // "12.50" gives digits 1250, count 4 and exponent -2; a following "e3" raises the exponent to
    // 1.
    n.exponent = -int(p_ - fraction);
  }
  if (p_ != end_ && (*p_ == 'e' || *p_ == 'E')) {
    n.whole = false;
    ++p_;
    const bool down = p_ != end_ && *p_ == '-';
    if (p_ != end_ && (*p_ == '+' || *p_ == '-')) ++p_;
    const char* written = p_;
    int power = 0;
    for (; p_ != end_ && IsDigitOfJson(*p_); ++p_) {
      // The cap keeps `power` from overflowing while the remaining digits are still stepped over;
      // a capped exponent is marked not plain, which sends DoubleOf to from_chars.
      if (power < 100000) power = power * 10 + (*p_ - '0');
    }
    if (p_ == written) return false;
    n.plainExponent = power < 100000;
    n.exponent += down ? -power : power;
  }
  n.digits = digits;
  n.count = count;
  n.end = p_;
  return true;
}

bool JsonCursor::DoubleOf(const Number& n, double& out) {
  static constexpr double kExactPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                            1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                            1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  constexpr uint64_t kExactMantissa = uint64_t(1) << 53;
  if (n.count <= 19 && n.plainExponent && n.digits <= kExactMantissa && n.exponent >= -22 &&
      n.exponent <= 22) {
    const double m = double(n.digits);
    // Negative exponents divide because 0.01 has no exact double while 100 has: "12.50" becomes
    // 1250 / 100. Negating afterwards keeps the sign of "-0.0".
    const double v = n.exponent < 0 ? m / kExactPowers[-n.exponent] : m * kExactPowers[n.exponent];
    out = n.negative ? -v : v;
    return true;
  }
  const auto result = std::from_chars(n.begin, n.end, out);
  return result.ec == std::errc() && result.ptr == n.end;
}

}  // namespace platform
