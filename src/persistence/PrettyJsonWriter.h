// PrettyJsonWriter: writes a record's JSON straight into text, byte for byte as Json::Pretty
// prints the same value (four-space indent, one member or element per line, "{}" and "[]" when
// empty), so that a save is printed without building a JSON tree first. The record calls it in
// its members' order: Key before each member's value, Begin/End around objects and arrays.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

class PrettyJsonWriter {
 public:
  explicit PrettyJsonWriter(std::string& out) : out_(out) {}

  void BeginObject() { Open('{'); }
  void EndObject() { Close('}'); }
  void BeginArray() { Open('['); }
  void EndArray() { Close(']'); }
  /// The next member of the open object; its value follows.
  void Key(std::string_view key);
  void Value(int32_t value);
  void Value(bool value);
  void Value(std::string_view text);

 private:
  /// Containers nest no deeper than this in a record.
  static constexpr size_t kMostDepth = 8;
  /// Before a value: the separator and the new line, unless it is a member's value.
  void StartValue();
  void NewLine();
  /// The text quoted and escaped.
  void Text(std::string_view text);
  void Open(char bracket);
  void Close(char bracket);

  std::string& out_;
  std::array<bool, kMostDepth> filled_{};  // whether each open container has an item yet
  size_t depth_ = 0;
  bool afterKey_ = false;
};
