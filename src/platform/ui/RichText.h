// RichText: splits a label's text into runs of one colour and style, with line numbers, for the
// renderer and for tests. Tags: <color=name> / <color=#RRGGBB[AA]> ... </color> (nested tags
// stack), <b>, <i> and their closers, <size=...> (accepted and ignored), <br> and "\n" for line
// breaks. Anything else in angle brackets is plain text.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace platform {

struct TextRun {
  std::string text;
  Color color;
  int line = 0;
  bool bold = false;
  bool italic = false;
  bool operator==(const TextRun&) const = default;
};

class RichText {
 public:
  /// Parses `text` drawn in `base`; `rich` false takes every character literally (line breaks
  /// still split lines). Returns the number of lines (at least 1).
  static int Parse(std::string_view text, const Color& base, bool rich, std::vector<TextRun>& out);
  /// A colour by name ("yellow", "green" ...) or "#RRGGBB" / "#RRGGBBAA".
  static bool ParseColor(std::string_view text, Color& out);
  /// The text without tags, lines joined by "\n".
  static std::string Plain(const std::vector<TextRun>& runs);
};

}  // namespace platform
