// RichText: the tag parser.
#include "platform/ui/RichText.h"

#include <cstdio>

namespace platform {
namespace {

// Parses label text in one pass. Characters collect in a pending string, and each line break or
// style change flushes it into a run with the style in force until then. Colours are a stack over
// the base colour, while bold and italic are plain flags. Text that is not a recognised tag stays
// in the output, and Plain rebuilds the lines from the runs' line numbers.
struct NamedColor {
  std::string_view name;
  Color color;
};

constexpr NamedColor kNamed[] = {
    {"black", {0, 0, 0, 1}},
    {"white", {1, 1, 1, 1}},
    {"red", {1, 0, 0, 1}},
    {"green", {0, 0.5f, 0, 1}},
    {"lime", {0, 1, 0, 1}},
    {"blue", {0, 0, 1, 1}},
    {"yellow", {1, 1, 0, 1}},
    {"cyan", {0, 1, 1, 1}},
    {"aqua", {0, 1, 1, 1}},
    {"magenta", {1, 0, 1, 1}},
    {"fuchsia", {1, 0, 1, 1}},
    {"orange", {1, 0.647f, 0, 1}},
    {"purple", {0.5f, 0, 0.5f, 1}},
    {"brown", {0.647f, 0.165f, 0.165f, 1}},
    {"grey", {0.5f, 0.5f, 0.5f, 1}},
    {"gray", {0.5f, 0.5f, 0.5f, 1}},
    {"silver", {0.753f, 0.753f, 0.753f, 1}},
    {"maroon", {0.5f, 0, 0, 1}},
    {"navy", {0, 0, 0.5f, 1}},
    {"olive", {0.5f, 0.5f, 0, 1}},
    {"teal", {0, 0.5f, 0.5f, 1}},
    {"darkblue", {0, 0, 0.627f, 1}},
    {"lightblue", {0.678f, 0.847f, 0.902f, 1}},
};

// Strips one pair of matching quotes; a lone or mismatched quote stays and makes the colour lookup
// fail.
std::string_view Unquote(std::string_view v) {
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) {
    return v.substr(1, v.size() - 2);
  }
  return v;
}

// Style state carries over line breaks, since Break only flushes and counts.
struct Parser {
  const Color& base;
  std::vector<TextRun>& out;
  std::vector<Color> colors;
  bool bold = false, italic = false;
  int line = 0;
  std::string pending;

  Color current() const { return colors.empty() ? base : colors.back(); }

  void Flush() {
    if (pending.empty()) return;
    Color c = current();
    // Equal neighbours merge: "a<b></b>c" gives the single run "ac", because the empty bold part
    // adds nothing.
    if (!out.empty() && out.back().line == line && out.back().color == c &&
        out.back().bold == bold && out.back().italic == italic) {
      out.back().text += pending;
    } else {
      out.push_back({pending, c, line, bold, italic});
    }
    pending.clear();
  }
  void Break() {
    Flush();
    ++line;
  }
  /// Applies a tag (without brackets); false when it is not one we know.
  bool Tag(std::string_view tag) {
    if (tag == "br" || tag == "br/" || tag == "br /") return Break(), true;
    // The flush must come before the flag changes, or the pending text would take the new style.
    // One closer ends the style however many openers came before.
    if (tag == "b" || tag == "/b") return Flush(), bold = tag == "b", true;
    if (tag == "i" || tag == "/i") return Flush(), italic = tag == "i", true;
    if (tag == "/size" || tag.starts_with("size=")) return true;
    if (tag == "/color") {
      Flush();
      // A closer with no open colour is accepted and dropped.
      if (!colors.empty()) colors.pop_back();
      return true;
    }
    if (tag.starts_with("color=")) {
      Color c;
      // Checked before anything is flushed or pushed, so a tag with an unknown colour leaves the
      // state alone and shows as text.
      if (!RichText::ParseColor(Unquote(tag.substr(6)), c)) return false;
      Flush();
      colors.push_back(c);
      return true;
    }
    return false;
  }
};

}  // namespace

bool RichText::ParseColor(std::string_view text, Color& out) {
  if (!text.empty() && text.front() == '#') {
    std::string s(text);
    unsigned r, g, b, a = 255;
    int n = 0;
    bool ok =
        (s.size() == 7 && std::sscanf(s.c_str(), "#%2x%2x%2x%n", &r, &g, &b, &n) == 3 && n == 7) ||
        (s.size() == 9 && std::sscanf(s.c_str(), "#%2x%2x%2x%2x%n", &r, &g, &b, &a, &n) == 4 &&
         n == 9);
    if (!ok) return false;
    out = {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    return true;
  }
  for (const NamedColor& nc : kNamed) {
    if (nc.name == text) {
      out = nc.color;
      return true;
    }
  }
  return false;
}

int RichText::Parse(std::string_view text, const Color& base, bool rich,
                    std::vector<TextRun>& out) {
  out.clear();
  Parser p{base, out, {}, false, false, 0, {}};
  for (size_t i = 0; i < text.size(); ++i) {
    char ch = text[i];
    if (ch == '\n') {
      p.Break();
      continue;
    }
    if (rich && ch == '<') {
      size_t close = text.find('>', i + 1);
      // A refused tag costs only its "<" as a literal, and scanning resumes at the next character.
      // In "<<b>" the first bracket is text and "<b>" still applies.
      if (close != std::string_view::npos && p.Tag(text.substr(i + 1, close - i - 1))) {
        i = close;
        continue;
      }
    }
    p.pending += ch;
  }
  p.Flush();
  return p.line + 1;
}

std::string RichText::Plain(const std::vector<TextRun>& runs) {
  std::string s;
  int line = 0;
  for (const TextRun& r : runs) {
    for (; line < r.line; ++line) s += '\n';
    s += r.text;
  }
  return s;
}

}  // namespace platform
