// JsonReader: recursive descent over the text, numbers read as they are scanned.
#include "platform/core/JsonReader.h"

#include "platform/core/JsonCursor.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <string>
#include <vector>

namespace platform {
namespace {

constexpr int kMaxDepth = 256;

/// The bytes that stand for themselves inside a text: printable ASCII but the quote and the
/// backslash.
constexpr auto kPlainInText = [] {
  std::array<bool, 256> plain{};
  for (int c = 0x20; c < 0x80; ++c) plain[size_t(c)] = c != '"' && c != '\\';
  return plain;
}();

class Reader : public JsonCursor {
 public:
  using JsonCursor::JsonCursor;

  bool Document(nlohmann::json& out) { return Value(out, 0) && AtEnd(); }

 private:
  bool Word(std::string_view word) {
    if (size_t(end_ - p_) < word.size() || std::string_view(p_, word.size()) != word) {
      return false;
    }
    p_ += word.size();
    return true;
  }

  bool Value(nlohmann::json& out, int depth) {
    Skip();
    if (p_ == end_) return false;
    switch (*p_) {
      case '{':
        return Object(out, depth + 1);
      case '[':
        return Array(out, depth + 1);
      case '"': {
        std::string s;
        if (!String(s)) return false;
        out = std::move(s);
        return true;
      }
      case 't':
        return Word("true") && (out = true, true);
      case 'f':
        return Word("false") && (out = false, true);
      case 'n':
        return Word("null") && (out = nullptr, true);
      default:
        return Number(out);
    }
  }

  bool Object(nlohmann::json& out, int depth) {
    if (depth > kMaxDepth) return false;
    ++p_;  // '{'
    out = nlohmann::json::object();
    auto& members = out.get_ref<nlohmann::json::object_t&>();
    if (Eat('}')) return true;
    std::string key;
    do {
      Skip();
      key.clear();
      if (p_ == end_ || *p_ != '"' || !String(key) || !Eat(':')) return false;
      // Read straight into the member: a repeated name keeps the last value. The hint finds
      // the place at once for names in order, and costs one comparison otherwise.
      auto member = members.emplace_hint(members.end(), std::move(key), nullptr);
      if (!Value(member->second, depth)) return false;
    } while (Eat(','));
    return Eat('}');
  }

  /// Items are read into a list kept per depth, then moved into an array of their exact
  /// number: one allocation per array instead of one per doubling.
  bool Array(nlohmann::json& out, int depth) {
    if (depth > kMaxDepth) return false;
    ++p_;  // '['
    if (Eat(']')) {
      out = nlohmann::json::array();
      return true;
    }
    const size_t level = size_t(depth);
    if (items_.size() <= level) items_.resize(level + 1);
    items_[level].clear();
    do {
      // Indexed each time: a nested array may grow the list of levels.
      if (!Value(items_[level].emplace_back(), depth)) return false;
    } while (Eat(','));
    if (!Eat(']')) return false;
    std::vector<nlohmann::json>& items = items_[level];
    out = nlohmann::json::array_t(std::make_move_iterator(items.begin()),
                                  std::make_move_iterator(items.end()));
    items.clear();
    return true;
  }

  /// Bytes of one UTF-8 sequence starting at `p`, or 0 when it is not a well-formed one.
  size_t Utf8Length(const unsigned char* p, size_t left) const {
    const unsigned char c = p[0];
    auto cont = [&](size_t i, unsigned char lo = 0x80, unsigned char hi = 0xBF) {
      return i < left && p[i] >= lo && p[i] <= hi;
    };
    if (c >= 0xC2 && c <= 0xDF) return cont(1) ? 2 : 0;
    if (c == 0xE0) return cont(1, 0xA0) && cont(2) ? 3 : 0;
    if ((c >= 0xE1 && c <= 0xEC) || c == 0xEE || c == 0xEF) return cont(1) && cont(2) ? 3 : 0;
    if (c == 0xED) return cont(1, 0x80, 0x9F) && cont(2) ? 3 : 0;
    if (c == 0xF0) return cont(1, 0x90) && cont(2) && cont(3) ? 4 : 0;
    if (c >= 0xF1 && c <= 0xF3) return cont(1) && cont(2) && cont(3) ? 4 : 0;
    if (c == 0xF4) return cont(1, 0x80, 0x8F) && cont(2) && cont(3) ? 4 : 0;
    return 0;
  }

  bool String(std::string& out) {
    ++p_;  // '"'
    const char* run = p_;
    while (p_ != end_) {
      // Runs of plain characters, one table look-up each.
      while (p_ != end_ && kPlainInText[static_cast<unsigned char>(*p_)]) ++p_;
      if (p_ == end_) break;
      const auto c = static_cast<unsigned char>(*p_);
      if (c == '"') {
        out.append(run, size_t(p_ - run));
        ++p_;
        return true;
      }
      if (c < 0x20) return false;
      if (c >= 0x80) {
        const size_t n = Utf8Length(reinterpret_cast<const unsigned char*>(p_), size_t(end_ - p_));
        if (n == 0) return false;
        p_ += n;
        continue;
      }
      if (c != '\\') {
        ++p_;
        continue;
      }
      out.append(run, size_t(p_ - run));
      if (++p_ == end_) return false;
      switch (*p_) {
        case '"':
          out += '"';
          break;
        case '\\':
          out += '\\';
          break;
        case '/':
          out += '/';
          break;
        case 'b':
          out += '\b';
          break;
        case 'f':
          out += '\f';
          break;
        case 'n':
          out += '\n';
          break;
        case 'r':
          out += '\r';
          break;
        case 't':
          out += '\t';
          break;
        default:
          return false;  // \u and anything else: the library's parser decides
      }
      run = ++p_;
    }
    return false;
  }

  /// A number typed as the library types it: an unsigned or signed integer without fraction or
  /// exponent, else a double.
  bool Number(nlohmann::json& out) {
    JsonCursor::Number n;
    if (!ScanNumber(n)) return false;
    constexpr uint64_t kLowest = uint64_t(1) << 63;  // the magnitude of INT64_MIN
    if (n.whole && n.count <= 19 && (!n.negative || n.digits <= kLowest)) {
      if (n.negative) {
        out = n.digits == kLowest ? INT64_MIN : -int64_t(n.digits);
      } else {
        out = n.digits;
      }
    } else if (n.whole && n.negative) {
      int64_t v = 0;
      if (std::from_chars(n.begin, n.end, v).ec != std::errc()) return false;
      out = v;
    } else if (n.whole) {
      uint64_t v = 0;
      if (std::from_chars(n.begin, n.end, v).ec != std::errc()) return false;
      out = v;
    } else {
      double v = 0;
      if (!DoubleOf(n, v)) return false;
      out = v;
    }
    return true;
  }

  std::vector<std::vector<nlohmann::json>> items_;  // the items of the open arrays, by depth
};

/// Empties the containers below `node`, then `node` itself. Deeper than the reader reads (a
/// document the library parsed), the rest is left to the library's teardown.
void DiscardBelow(nlohmann::json& node, int depth) {
  if (depth > kMaxDepth) return;
  if (node.is_object()) {
    auto& members = node.get_ref<nlohmann::json::object_t&>();
    for (auto& member : members) {
      if (member.second.is_structured()) DiscardBelow(member.second, depth + 1);
    }
    members.clear();
  } else if (node.is_array()) {
    auto& items = node.get_ref<nlohmann::json::array_t&>();
    for (auto& item : items) {
      if (item.is_structured()) DiscardBelow(item, depth + 1);
    }
    items.clear();
  }
}

}  // namespace

void JsonReader::Discard(nlohmann::json& doc) {
  DiscardBelow(doc, 0);
  doc = nullptr;
}

std::optional<nlohmann::json> JsonReader::Read(std::string_view text) {
  nlohmann::json doc;
  if (!Reader(text).Document(doc)) return std::nullopt;
  return doc;
}

}  // namespace platform
