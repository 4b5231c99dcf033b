// JsonReader: a quick reader for the JSON the content tools write, building the same document
// the JSON library's parser builds, two to three times faster (no token buffer, numbers read
// in place, members moved into place). It takes well-formed text in plain form only: it gives
// no value for text with \u escapes, numbers beyond 64-bit integers or doubles, nesting deeper
// than 256, or any error, and the library's parser then reads the text and judges it.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>

namespace platform {

class JsonReader {
 public:
  /// The document, or no value when the text is not in the plain form this reader takes.
  static std::optional<nlohmann::json> Read(std::string_view text);
  /// Empties `doc` leaves first. The library's own teardown moves the items of every container
  /// onto a list it allocates before it frees them, which for a scene file read once and thrown
  /// away costs a good part of reading it.
  static void Discard(nlohmann::json& doc);
};

}  // namespace platform
