// PrettyJsonWriter: the layout of Json::Pretty, and texts escaped as it escapes them.
#include "persistence/PrettyJsonWriter.h"

#include <charconv>

#include "platform/core/Log.h"
#include "platform/services/Json.h"

void PrettyJsonWriter::NewLine() {
  out_ += '\n';
  out_.append(depth_ * platform::Json::kIndent, ' ');
}

void PrettyJsonWriter::StartValue() {
  if (afterKey_) {
    afterKey_ = false;
    return;
  }
  if (depth_ == 0) return;
  if (filled_[depth_ - 1]) out_ += ',';
  filled_[depth_ - 1] = true;
  NewLine();
}

void PrettyJsonWriter::Key(std::string_view key) {
  StartValue();
  Text(key);
  out_ += ": ";
  afterKey_ = true;
}

void PrettyJsonWriter::Open(char bracket) {
  StartValue();
  out_ += bracket;
  if (depth_ == kMostDepth) {
    platform::Log::Error("PrettyJsonWriter: records nest no deeper than ", kMostDepth);
    return;
  }
  filled_[depth_++] = false;
}

void PrettyJsonWriter::Close(char bracket) {
  if (depth_ > 0 && filled_[--depth_]) NewLine();
  out_ += bracket;
}

void PrettyJsonWriter::Value(int32_t value) {
  StartValue();
  std::array<char, 12> digits{};
  const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), value).ptr;
  out_.append(digits.data(), end);
}

void PrettyJsonWriter::Value(bool value) {
  StartValue();
  out_ += value ? "true" : "false";
}

void PrettyJsonWriter::Value(std::string_view text) {
  StartValue();
  Text(text);
}

void PrettyJsonWriter::Text(std::string_view text) {
  // Printable ASCII but the quote and the backslash stands as it is; anything else (escapes,
  // other languages' letters, bytes that are not UTF-8) is printed by the JSON library itself.
  for (const char c : text) {
    if (c < 0x20 || c > 0x7E || c == '"' || c == '\\') {
      out_ += platform::Json::Compact(nlohmann::ordered_json(std::string(text)));
      return;
    }
  }
  out_ += '"';
  out_ += text;
  out_ += '"';
}
