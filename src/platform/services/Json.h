// Json: the one pretty-printed form of records (the same text is hashed and written) and
// helpers that overwrite a record's fields from the members present in a JSON object.
#pragma once

#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

/// A record that reads itself from a JSON object, overwriting only the members present.
template <class T>
concept JsonReadable = requires(T& record, const nlohmann::ordered_json& json) {
  record.ReadJson(json);
};

class Json {
 public:
  /// Four spaces per level, one member per line, "\n" line ends, no final newline, texts in
  /// UTF-8 as they are. Bytes that are not valid UTF-8 become U+FFFD rather than an error, so
  /// serialising never fails.
  static constexpr int kIndent = 4;
  static std::string Pretty(const nlohmann::ordered_json& value);
  /// One line, no spaces; for line-per-record files.
  static std::string Compact(const nlohmann::ordered_json& value);
  /// No value for text that is not one complete JSON document; `error` (when given) receives
  /// the parser's message for the caller's log line.
  static std::optional<nlohmann::ordered_json> Parse(std::string_view text,
                                                     std::string* error = nullptr);

  // ReadValue: true when `json` has the type of `out` and `out` was replaced; false (and `out`
  // untouched) otherwise. Integers must be whole numbers in range; floating fields take any
  // number; arrays are replaced whole, and only if every element reads.
  static bool ReadValue(const nlohmann::ordered_json& json, bool& out);
  static bool ReadValue(const nlohmann::ordered_json& json, int32_t& out);
  static bool ReadValue(const nlohmann::ordered_json& json, int64_t& out);
  static bool ReadValue(const nlohmann::ordered_json& json, float& out);
  static bool ReadValue(const nlohmann::ordered_json& json, double& out);
  static bool ReadValue(const nlohmann::ordered_json& json, std::string& out);
  template <JsonReadable T>
  static bool ReadValue(const nlohmann::ordered_json& json, T& out) {
    if (!json.is_object()) return false;
    out.ReadJson(json);
    return true;
  }
  template <class T>
  static bool ReadValue(const nlohmann::ordered_json& json, std::vector<T>& out) {
    if (!json.is_array()) return false;
    std::vector<T> values(json.size());
    for (size_t i = 0; i < values.size(); ++i) {
      if (!ReadValue(json[i], values[i])) return false;
    }
    out = std::move(values);
    return true;
  }

  /// Overwrites `out` from the member `name` of `object` when it is present. A missing member
  /// (or an `object` that is not an object) leaves `out` as it is and returns false; a member
  /// of the wrong type does too, with a warning naming it. Unknown members are never looked at.
  template <class T>
  static bool ReadMember(const nlohmann::ordered_json& object, std::string_view name, T& out) {
    if (!object.is_object()) return false;
    const auto member = object.find(name);
    if (member == object.end()) return false;
    if (ReadValue(*member, out)) return true;
    WarnWrongType(name, *member);
    return false;
  }

 private:
  static void WarnWrongType(std::string_view name, const nlohmann::ordered_json& member);
};

}  // namespace platform
