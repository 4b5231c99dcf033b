// Any bytes as a content file: the quick reader either declines or builds exactly the document
// the JSON library's parser builds from the same text; it never takes text the library refuses.
#include "FuzzSetup.h"
#include "platform/core/JsonReader.h"

#include <nlohmann/json.hpp>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text = stunt::fuzz::Text(data, size);
  const std::optional<nlohmann::json> quick = platform::JsonReader::Read(text);
  if (!quick) return 0;
  const nlohmann::json full = nlohmann::json::parse(text, nullptr, false);
  stunt::fuzz::Require(!full.is_discarded(), "the quick reader takes only text the library takes");
  stunt::fuzz::Require(*quick == full, "the quick reader builds the library's document");
  return 0;
}
