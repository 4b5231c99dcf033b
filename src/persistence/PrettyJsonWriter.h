// PrettyJsonWriter: writes a record's JSON straight into text, byte for byte as Json::Pretty
// prints the same value (four-space indent, one member or element per line, "{}" and "[]" when
// empty), so that a save is printed without building a JSON tree first. The record calls it in
// its members' order: Key before each member's value, Begin/End around objects and arrays.
#pragma once

#include <array>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/Log.h"
#include "platform/services/Json.h"

class PrettyJsonWriter {
 public:
  explicit PrettyJsonWriter(std::string& out) : out_(out) {}

  void BeginObject() { Open('{'); }
  void EndObject() { Close('}'); }
  void BeginArray() { Open('['); }
  void EndArray() { Close(']'); }
  /// The next member of the open object; its value follows.
  void Key(std::string_view key) {
    StartValue();
    Text(key);
    out_ += ": ";
    afterKey_ = true;
  }
  void Value(int32_t value) {
    StartValue();
    std::array<char, 12> digits{};
    const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), value).ptr;
    out_.append(digits.data(), end);
  }
  void Value(bool value) {
    StartValue();
    out_ += value ? "true" : "false";
  }
  void Value(std::string_view text) {
    StartValue();
    Text(text);
  }

 private:
  /// Containers nest no deeper than this in a record.
  static constexpr size_t kMostDepth = 8;

  /// Before a value: the separator and the new line, unless it is a member's value.
  void StartValue() {
    if (afterKey_) {
      afterKey_ = false;
      return;
    }
    if (depth_ == 0) return;
    if (filled_[depth_ - 1]) out_ += ',';
    filled_[depth_ - 1] = true;
    NewLine();
  }
  void NewLine() {
    out_ += '\n';
    out_.append(depth_ * platform::Json::kIndent, ' ');
  }
  void Open(char bracket) {
    StartValue();
    out_ += bracket;
    if (depth_ == kMostDepth) {
      platform::Log::Error("PrettyJsonWriter: records nest no deeper than ", kMostDepth);
      return;
    }
    filled_[depth_++] = false;
  }
  void Close(char bracket) {
    if (depth_ > 0 && filled_[--depth_]) NewLine();
    out_ += bracket;
  }
  /// The text quoted and escaped.
  void Text(std::string_view text) {
    // Printable ASCII but the quote and the backslash stands as it is; anything else (escapes,
    // other languages' letters, bytes that are not UTF-8) is printed by the JSON library.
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

  std::string& out_;
  std::array<bool, kMostDepth> filled_{};  // whether each open container has an item yet
  size_t depth_ = 0;
  bool afterKey_ = false;
};
