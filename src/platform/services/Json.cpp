// Json: serialising, parsing without exceptions escaping, and typed member reads.
#include "platform/services/Json.h"

#include <cmath>
#include <utility>

#include "platform/core/Log.h"

namespace platform {

using nlohmann::ordered_json;

// Converts between JSON text and values, and reads single values into typed variables. Both
// writers replace invalid UTF-8, because the library's default handler would throw on it. Each
// ReadValue tests the JSON type first and assigns last, so a refused value leaves the target
// untouched; the two integer overloads share ReadInteger. WarnWrongType reports a member that was
// present but refused.
std::string Json::Pretty(const ordered_json& value) {
  return value.dump(kIndent, ' ', false, ordered_json::error_handler_t::replace);
}

std::string Json::Compact(const ordered_json& value) {
  return value.dump(-1, ' ', false, ordered_json::error_handler_t::replace);
}

std::optional<ordered_json> Json::Parse(std::string_view text, std::string* error) {
  // The parser reports through exceptions; they stop here.
  try {
    // The whole range must be one document; text left over after it is a parse error too.
    return ordered_json::parse(text.begin(), text.end());
  } catch (const ordered_json::exception& e) {
    if (error != nullptr) *error = e.what();
    return std::nullopt;
  }
}

bool Json::ReadValue(const ordered_json& json, bool& out) {
  if (!json.is_boolean()) return false;
  out = json.get<bool>();
  return true;
}

namespace {
template <class Int>
bool ReadInteger(const ordered_json& json, Int& out) {
  // Unsigned goes first because is_number_integer is also true for it, and reading
  // 18446744073709551615 as int64_t would wrap to -1.
  if (json.is_number_unsigned()) {
    const auto value = json.get<uint64_t>();
    // For int32_t, 3000000000 is refused here instead of being cut to a negative number.
    if (!std::in_range<Int>(value)) return false;
    out = static_cast<Int>(value);
    return true;
  }
  // A number written as 1.0 is stored as floating point, so it is refused even though it is whole.
  if (!json.is_number_integer()) return false;
  const auto value = json.get<int64_t>();
  if (!std::in_range<Int>(value)) return false;
  out = static_cast<Int>(value);
  return true;
}
}  // namespace

bool Json::ReadValue(const ordered_json& json, int32_t& out) {
  return ReadInteger(json, out);
}
bool Json::ReadValue(const ordered_json& json, int64_t& out) {
  return ReadInteger(json, out);
}

bool Json::ReadValue(const ordered_json& json, float& out) {
  if (!json.is_number()) return false;
  const double value = json.get<double>();
  // Past the float range the conversion is undefined; such a member is as wrong as a text.
  if (std::fabs(value) > std::numeric_limits<float>::max()) return false;
  out = static_cast<float>(value);
  return true;
}

bool Json::ReadValue(const ordered_json& json, double& out) {
  // Integers pass as well: 3 reads as 3.0.
  if (!json.is_number()) return false;
  out = json.get<double>();
  return true;
}

bool Json::ReadValue(const ordered_json& json, std::string& out) {
  if (!json.is_string()) return false;
  out = json.get<std::string>();
  return true;
}

void Json::WarnWrongType(std::string_view name, const ordered_json& member) {
  Log::Warning("JSON member \"", name, "\" has the wrong type (", member.type_name(),
               "); keeping its value");
}

}  // namespace platform
